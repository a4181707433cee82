/*
 * Fills one result entry in two steps: the card's look, which needs the context set beforehand,
 * and the number of times it was drawn, which changes with each draw.
 */
#include "ui/cards/CardOpenView.h"

#include <string>

#include "battle/GameManager.h"
#include "config/CardDataConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/cards/CardLook.h"

void CardOpenView::ShowCard(int cardIndex) {
  // The index is used unchecked and must lie within the collection.
  const CardDataConfig& card = *context->data->cardDataCollection()[static_cast<size_t>(cardIndex)].cardData;
  if (cardIcon) cardIcon->SetSprite(card.cardIcon.name);
  if (nameTxt) nameTxt->SetText(card.cardName);
  if (rarityFrame) rarityFrame->SetColor(card_look::RarityColor(card.cardRarity));
}

void CardOpenView::ShowTotal(int cardTotal) {
  if (totalTxt) totalTxt->SetText(std::string("X").append(std::to_string(cardTotal)));
}
