/*
 * Tests the card draw rules on the player data and the store, without any screen: what a draw
 * costs, when it is refused, how evenly the cards come and how repeats are counted. Gems go into
 * the store before the data is loaded, then the entries a draw returns are compared with the
 * collection and the saved keys. Loops that play several players call NewPlayer after each round,
 * because a later round expects to start without the cards of the one before.
 */
#include <numeric>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "progress/CardDraw.h"
#include "support/ProgressFixture.h"

namespace {

// Adding up cardUnlock gives a count because it is 1 for an owned card and 0 for the others.
int Owned(const DataManager& data) {
  int owned = 0;
  for (const CardDataItem& card : data.cardDataCollection()) owned += card.cardUnlock;
  return owned;
}

// Sums the totals instead of counting entries, since repeats of a card share one entry: ten draws
// may return only three.
int Total(const std::vector<CardOpenViewData>& drawn) {
  return std::accumulate(drawn.begin(), drawn.end(), 0,
                         [](int sum, const CardOpenViewData& d) { return sum + d.cardTotal; });
}

}  // namespace

class CardDraw : public ProgressFixture {
 protected:
  // The fixed seed makes every run draw the same cards, so a failure can be repeated.
  engine::Random random{7};

  void LoadWithGems(int gems) {
    // Must come before Load, which takes the balance from the store.
    store().SetInt(assets.gameConfig.gemTag, gems);
    Load();
  }
};

TEST_F(CardDraw, EachDrawTakesItsPriceOrNothingAndDrawsItsCount) {
  struct Case {
    int gems;
    CardDrawOffer offer;
    int gemsAfter;
  };
  // Each offer is tried one gem short and at its exact price, 100 or 950. The last case checks
  // that the rest is kept: 2000 - 950 = 1050.
  for (const Case& c : {Case{99, card_draw::kX1, 99}, Case{100, card_draw::kX1, 0}, Case{949, card_draw::kX10, 949},
                        Case{950, card_draw::kX10, 0}, Case{2000, card_draw::kX10, 1050}}) {
    SCOPED_TRACE(std::to_string(c.offer.draws) + " with " + std::to_string(c.gems));
    LoadWithGems(c.gems);
    const bool covered = c.gems >= c.offer.gems;
    EXPECT_EQ(card_draw::CanDraw(data(), c.offer), covered);
    const std::vector<CardOpenViewData> drawn = card_draw::Draw(data(), random, c.offer);
    EXPECT_EQ(data().gems(), c.gemsAfter);
    EXPECT_EQ(store().GetInt(assets.gameConfig.gemTag), c.gemsAfter);
    EXPECT_EQ(Total(drawn), covered ? c.offer.draws : 0);
    EXPECT_EQ(Owned(data()) > 0, covered);
    NewPlayer();
  }
}

TEST_F(CardDraw, ASecondDrawTheGemsNoLongerCoverSpendsNothing) {
  LoadWithGems(150);
  ASSERT_EQ(Total(card_draw::Draw(data(), random, card_draw::kX1)), 1);
  // A copy, because the collection itself would change along with a faulty second draw and hide
  // the difference.
  const std::vector<CardDataItem> after(data().cardDataCollection().begin(), data().cardDataCollection().end());
  EXPECT_TRUE(card_draw::Draw(data(), random, card_draw::kX1).empty());
  EXPECT_EQ(data().gems(), 50);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(data().cardDataCollection()[i].cardProgressValue, after[i].cardProgressValue) << "card " << i;
    EXPECT_EQ(data().cardDataCollection()[i].cardUnlock, after[i].cardUnlock) << "card " << i;
  }
}

TEST_F(CardDraw, ACollectionWithoutCardsSellsNoDraw) {
  assets.cardData.clear();
  LoadWithGems(5000);
  EXPECT_FALSE(card_draw::CanDraw(data(), card_draw::kX10));
  EXPECT_TRUE(card_draw::Draw(data(), random, card_draw::kX10).empty());
  EXPECT_EQ(data().gems(), 5000);
}

TEST_F(CardDraw, EveryCardIsEquallyLikelyWhateverItsRarity) {
  LoadWithGems(0);
  const int cards = static_cast<int>(data().cardDataCollection().size());
  std::vector<int> seen(static_cast<size_t>(cards));
  // The average is 100 draws for each card with a standard deviation just under 10, so the limits
  // 55 and 145 lie about 4.5 deviations away.
  for (int i = 0; i < 100 * cards; ++i) {
    data().AddMoreGems(card_draw::kX1.gems);
    for (const CardOpenViewData& d : card_draw::Draw(data(), random, card_draw::kX1)) {
      ++seen[static_cast<size_t>(d.cardIndex)];
    }
  }
  for (int card = 0; card < cards; ++card) {
    EXPECT_GT(seen[static_cast<size_t>(card)], 55) << "card " << card;
    EXPECT_LT(seen[static_cast<size_t>(card)], 145) << "card " << card;
  }
}

// Ten draws over three cards: a card not owned joins with its first draw and takes the
// others as duplicates, which count up to one more than its level.
TEST_F(CardDraw, TenDrawsComeInCardOrderAndANewCardTakesItsRepeatsAsDuplicates) {
  assets.cardData.resize(3);
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    LoadWithGems(card_draw::kX10.gems);
    engine::Random draws{seed};
    const std::vector<CardOpenViewData> drawn = card_draw::Draw(data(), draws, card_draw::kX10);
    EXPECT_EQ(Total(drawn), 10);
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (i > 0) {
        EXPECT_LT(drawn[i - 1].cardIndex, drawn[i].cardIndex) << "each card once, in card order";
      }
      const CardDataItem& card = data().Card(drawn[i].cardIndex);
      EXPECT_EQ(card.cardUnlock, 1);
      EXPECT_EQ(card.cardLevel, 1);
      // A total of 1 gives 0 duplicates; a total of 5 gives min(4, 2) = 2, the cap at level 1.
      EXPECT_EQ(card.cardProgressValue, std::min(drawn[i].cardTotal - 1, 2));
      EXPECT_EQ(store().GetInt("CardProgress" + std::to_string(drawn[i].cardIndex)), card.cardProgressValue);
    }
    NewPlayer();
  }
}
