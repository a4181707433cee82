/*
 * Shows one card as a tile and opens its details when pressed. ShowView ties the tile to a card
 * index, and Refresh redraws it from the player's data, so it must be called again whenever that
 * card changes. The context must be set before either runs.
 */
#include "ui/cards/CardView.h"

#include "battle/GameManager.h"
#include "config/CardDataConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/cards/CardDetailsView.h"
#include "ui/cards/CardLook.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"

void CardView::ShowView(int cardIndex) {
  cardViewIndex = cardIndex;
  Refresh();
}

void CardView::Refresh() {
  const DataManager& data = *context->data;
  const CardDataConfig& card = *data.cardDataCollection()[static_cast<size_t>(cardViewIndex)].cardData;
  const card_look::Standing standing = card_look::StandingOf(data, cardViewIndex);
  if (cardIcon) cardIcon->SetSprite(card.cardIcon.name);
  if (rarityFrame) rarityFrame->SetColor(card_look::RarityColor(card.cardRarity));
  if (cardName) cardName->SetText(card.cardName);
  if (cardLevel) cardLevel->SetText(standing.levelText);
  if (cardProgressText) cardProgressText->SetText(standing.progressText);
  if (cardProgressImage) cardProgressImage->SetFillAmount(standing.fill);
  if (upgradeArrow) upgradeArrow->SetActive(standing.levelUpDue);
}

void CardView::ShowDetailCard() {
  CardDetailsView& details = *context->screens.cardDetailsView;
  // There is one details dialog for all tiles, so it is pointed at this card and refreshed before
  // it appears; otherwise it would open on the card shown last.
  details.cardIndex = cardViewIndex;
  details.Refresh();
  details.ShowView();
  PlaySound(&AudioManager::PlayBtnDown);
}
