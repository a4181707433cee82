#pragma once

#include <vector>

class DataManager;

namespace engine {
class Random;
}

// One drawn card of a draw: which card, and how many times it came up.
struct CardOpenViewData {
  CardOpenViewData(int cardIndex, int cardTotal) : cardIndex(cardIndex), cardTotal(cardTotal) {}
  int cardIndex;
  int cardTotal;
};

// A draw the Card tab sells for gems.
struct CardDrawOffer {
  int gems;   // its price
  int draws;  // cards it draws
};

// The gem draws of cards. Every card of the collection has the same chance on every draw,
// whatever its rarity: there is no guarantee, no pity count and no duplicate protection.
namespace card_draw {

inline constexpr CardDrawOffer kX1{100, 1};
inline constexpr CardDrawOffer kX10{950, 10};

// The gems cover the offer and there is a card to draw.
bool CanDraw(const DataManager& data, const CardDrawOffer& offer);

// Pays the offer and applies its draws, all of them taken before any is applied. A card not
// owned joins at level 1 with its first draw and takes the others as duplicates; an owned card
// counts a duplicate per draw. Answers the cards drawn, in card order, with their counts;
// nothing, and nothing spent, when CanDraw is false.
std::vector<CardOpenViewData> Draw(DataManager& data, engine::Random& random, const CardDrawOffer& offer);

}  // namespace card_draw
