/*
 * Shows one card in full and lets the player raise its level. The card is chosen by cardIndex, set
 * either through InitView or directly by the opener, and Refresh then reads everything anew from
 * the player's data. The index must be valid by then, as it is used unchecked. A level-up changes
 * the data first and afterwards refreshes this dialog, the card's tile and the power bars, since
 * all of them show numbers that depend on it.
 */
#include "ui/cards/CardDetailsView.h"

#include "battle/GameManager.h"
#include "config/CardDataConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/cards/CardCollectionView.h"
#include "ui/cards/CardLook.h"
#include "ui/cards/CardView.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"
#include "ui/common/ValueText.h"
#include "ui/upgrade/UpgradeView.h"

void CardDetailsView::InitView(int cardViewIndex) {
  cardIndex = cardViewIndex;
  Refresh();
}

void CardDetailsView::Refresh() {
  const DataManager& data = *context->data;
  const CardDataItem& item = data.cardDataCollection()[static_cast<size_t>(cardIndex)];
  const CardDataConfig& card = *item.cardData;
  const card_look::Standing standing = card_look::StandingOf(data, cardIndex);

  if (cardIcon) cardIcon->SetSprite(card.cardIcon.name);
  if (rarityFrame) rarityFrame->SetColor(card_look::RarityColor(card.cardRarity));
  if (cardLevelTxt) cardLevelTxt->SetText(standing.levelText);
  if (cardProgressTxt) cardProgressTxt->SetText(standing.progressText);
  if (cardProgressBar) cardProgressBar->SetFillAmount(standing.fill);
  if (upgradeArrow) upgradeArrow->SetActive(standing.levelUpDue);
  // The button follows the same condition as the arrow, so it takes presses only while a level-up
  // is due.
  if (upgradeBtn) upgradeBtn->SetInteractable(standing.levelUpDue);

  if (cardNameTxt) cardNameTxt->SetText(card.cardName);
  if (cardDescriptionTxt) cardDescriptionTxt->SetText(card.cardDescription);
  if (cardRareTxt) cardRareTxt->SetText(card_look::RarityName(card.cardRarity));
  // Every stat shows its name and icon, display-only ones too (left as they were, they
  // showed a blank square and no name), and says so where a lower factor is the better one.
  const card_look::StatLook stat = card_look::StatLookOf(card.statType, data.iconConfig());
  if (cardFactorDescriotionTxt) cardFactorDescriotionTxt->SetText(stat.description);
  if (cardFactorIcon) cardFactorIcon->SetSprite(stat.icon);
  if (factorHintTxt) factorHintTxt->SetText(stat.lowerIsBetter ? card_look::kLowerIsBetter : "");

  // Levels count from 1 and the factor list from 0, so level 3 has its current factor at index 2
  // and its next at index 3.
  const auto& factors = card.upgradeFactorDataList;
  const size_t level = static_cast<size_t>(item.cardLevel);
  // A level of 0 or one past the end of the list has no factor to show, and the text then keeps
  // what it held.
  if (currentFactor && level >= 1 && level <= factors.size()) currentFactor->SetText(ValueText(factors[level - 1]));
  // The last level has no next factor: the dialog says the card is at the top instead.
  const bool hasNext = !standing.maxLevel && level < factors.size();
  // With five factors, a card at level 5 would look for index 5, so hasNext is false, the text is
  // emptied and its row hidden.
  if (nextFactor) nextFactor->SetText(hasNext ? ValueText(factors[level]) : "");
  if (nextFactorRow) nextFactorRow->SetActive(hasNext);
  if (maxLevelBadge) maxLevelBadge->SetActive(standing.maxLevel);
}

void CardDetailsView::HideView() {
  BasePopup::HideView();
  PlaySound(&AudioManager::PlayBtnDown);
}

bool CardDetailsView::NextLevelCard() {
  PlaySound(&AudioManager::PlayUpgradeCard);
  GameManager& game = *context->game;
  // The level is noted before the data changes, because the return value comes from comparing it
  // with the level afterwards.
  const int level = game.dataManager->cardDataCollection()[static_cast<size_t>(cardIndex)].cardLevel;
  game.dataManager->NextLevelCard(cardIndex);
  CardCollectionView& collection = *context->screens.cardCollectionView;
  // The tile and this dialog read the stored card, so they are refreshed only after the level-up
  // has been applied.
  collection.RefreshTile(cardIndex);
  Refresh();
  collection.UpdatePowerBar();
  if (context->screens.upgradeView) context->screens.upgradeView->UpdatePowerBar();
  return game.dataManager->cardDataCollection()[static_cast<size_t>(cardIndex)].cardLevel > level;
}
