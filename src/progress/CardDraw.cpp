/*
 * Sells card draws for gems: the price is taken, random picks are counted per card, and the counts
 * are then applied to the player's collection through DataManager.
 */
#include "progress/CardDraw.h"

#include "platform/engine/Random.h"
#include "progress/DataManager.h"

namespace card_draw {

bool CanDraw(const DataManager& data, const CardDrawOffer& offer) {
  return data.gems() >= offer.gems && !data.cardDataCollection().empty();
}

std::vector<CardOpenViewData> Draw(DataManager& data, engine::Random& random, const CardDrawOffer& offer) {
  if (!CanDraw(data, offer)) return {};
  data.SubGems(offer.gems);
  const int cards = static_cast<int>(data.cardDataCollection().size());
  std::vector<CardOpenViewData> tally;
  for (int i = 0; i < cards; ++i) tally.emplace_back(i, 0);
  // The tally's position is the card index, so a pick counts directly and the result comes out in
  // card order.
  for (int draw = 0; draw < offer.draws; ++draw) ++tally[static_cast<size_t>(random.Range(0, cards))].cardTotal;

  std::vector<CardOpenViewData> drawn;
  for (const CardOpenViewData& record : tally) {
    if (record.cardTotal == 0) continue;
    drawn.push_back(record);
    for (int i = 0; i < record.cardTotal; ++i) {
      // Ownership is read again each pass, because NewCard changes it: three picks of an unowned
      // card make one NewCard and two UpgradeCard calls.
      if (data.Card(record.cardIndex).cardUnlock != 0) data.UpgradeCard(record.cardIndex);
      else data.NewCard(record.cardIndex);
    }
  }
  return drawn;
}

}  // namespace card_draw
