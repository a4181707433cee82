#include "ui/upgrade/UpgradeView.h"
#include "ui/common/UIManager.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteSource.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/cards/CardLook.h"
#include "ui/common/AffordColor.h"
#include "ui/common/AudioManager.h"
#include "ui/common/Feedback.h"
#include "ui/common/ValueText.h"
#include "ui/common/Visibility.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"
#include "ui/upgrade/EvolveConfirmView.h"
#include "ui/upgrade/UnlockUnitView.h"

namespace {

void ShowPageGroup(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

// An age picture at the size it was painted, when the painter knows it.
void ShowAgePicture(engine::Image* image, const SpriteRef& sprite) {
  if (!image) return;
  image->SetSprite(sprite.name);
  engine::SpriteSource* sprites = engine::UiSystem::Of(image->scene()).spriteSource();
  const engine::Sprite* painted = sprites ? sprites->Find(sprite.name) : nullptr;
  if (painted && painted->valid()) image->rectTransform().SetSizeDelta(painted->size());
}

}  // namespace

void UpgradeView::InitView() {
  RefreshUpgrade();
  RefreshUnitView();
  SelectUpgradeTabNoSound();
  RefreshEvolution();
  RefreshEvolutionBtn();
  UpdatePowerBar();
  if (tutorial::PointsAtFoodProduction(*context->data)) ShowArrow();
}

void UpgradeView::RefreshUpgrade() {
  const DataManager& data = *context->data;
  const int foodPrice = data.GetFoodProductionUpgradePriceValue();
  const int basePrice = data.GetBaseHealthUpgradePriceValue();
  if (foodProductionSpeedTxt) foodProductionSpeedTxt->SetText(ValueText(data.GetFoodProductionSpeedValue()) + "/s");
  if (foodProductionUpgradePriceTxt) foodProductionUpgradePriceTxt->SetText(Common::ConvertPrice(foodPrice));
  if (baseHealthSpeedTxt) baseHealthSpeedTxt->SetText(ValueText(data.GetBaseHealthValue()));
  if (baseHealthUpgradePriceTxt) baseHealthUpgradePriceTxt->SetText(Common::ConvertPrice(basePrice));
  // The buttons stay pressable: the coins are tested again on the press.
  if (foodProductionBtn) foodProductionBtn->SetColor(AffordColor(data, data.coinCache() >= foodPrice));
  if (baseHealthBtn) baseHealthBtn->SetColor(AffordColor(data, data.coinCache() >= basePrice));
}

void UpgradeView::RefreshUnitView() {
  const DataManager& data = *context->data;
  const size_t ageSlots = data.PlayerAge().Units.size();
  for (size_t i = 0; i < unitViewArr.size(); ++i) {
    UnlockUnitView& slot = *unitViewArr[i];
    // An age with fewer unit kinds than the bar has slots shows only its own.
    const bool exists = static_cast<size_t>(slot.unitIndex) < ageSlots;
    slot.gameObject().SetActive(exists);
    if (!exists) continue;
    if (i < data.unlockUnit().size() && data.unlockUnit()[i] == 1) slot.UnlockView();
    else slot.LockView();
  }
}

void UpgradeView::RefreshEvolution() {
  const DataManager& data = *context->data;
  const StageConfig& current = data.PlayerAge();
  const StageConfig& next = data.NextAge();
  ShowAgePicture(currentAgeIcon, current.Icon);
  if (currentAgeName) currentAgeName->SetText(current.Name);
  ShowAgePicture(nextAgeIcon, next.Icon);
  if (nextAgeName) nextAgeName->SetText(next.Name);
  if (priceUpgradeAgeTxt) priceUpgradeAgeTxt->SetText(Common::ConvertPrice(context->data->EvolveCost()));
}

void UpgradeView::RefreshEvolutionBtn() {
  const DataManager& data = *context->data;
  if (evolutionBtn) evolutionBtn->SetInteractable(data.coinCache() >= data.EvolveCost());
}

void UpgradeView::RefreshPrices() {
  RefreshUpgrade();
  RefreshUnitView();
  RefreshEvolutionBtn();
}

void UpgradeView::UpdatePowerBar() { card_look::ShowPowerBar(*context->data, damageValueTxt, healthValueTxt); }

void UpgradeView::ShowPage(bool upgrades) {
  ShowPageGroup(upgradesTab, upgrades);
  ShowPageGroup(evolutionTab, !upgrades);
  ShowElement(upgradesActiveBtn, upgrades);
  ShowElement(upgradesInactiveBtn, !upgrades);
  ShowElement(evolutionActiveBtn, !upgrades);
  ShowElement(evolutionInactiveBtn, upgrades);
}

void UpgradeView::SelectUpgradeTabNoSound() { ShowPage(true); }

void UpgradeView::SelectUpgradeTab() {
  ShowPage(true);
  PlaySound(&AudioManager::PlayBtnDown);
}

void UpgradeView::SelectEvolutionTab() {
  ShowPage(false);
  PlaySound(&AudioManager::PlayBtnDown);
}

bool UpgradeView::BuyLevel(int price, void (DataManager::*nextLevel)()) {
  DataManager& data = *context->data;
  if (data.coinCache() < price) return false;
  PlaySound(&AudioManager::PlayBtnUp);
  data.SubCoin(price);
  (data.*nextLevel)();
  RefreshUpgrade();
  RefreshUnitView();
  RefreshEvolutionBtn();
  return true;
}

bool UpgradeView::UpgradeFoodProduction() {
  DataManager& data = *context->data;
  if (!BuyLevel(data.GetFoodProductionUpgradePriceValue(), &DataManager::NextFoodProduceStage)) return false;
  const TutorialTurn turn = tutorial::Follow(data, TutorialEvent::FoodProductionBought);
  if (turn.hideArrow) HideArrow();
  if (turn.tabs) context->screens.bottomView->ShowTutorialTabs(*turn.tabs);
  return true;
}

bool UpgradeView::UpgradeBaseHealth() {
  return BuyLevel(context->data->GetBaseHealthUpgradePriceValue(), &DataManager::NextBaseHealthStage);
}

bool UpgradeView::AskToEvolve() {
  const DataManager& data = *context->data;
  if (data.coinCache() < data.EvolveCost()) return false;
  PlaySound(&AudioManager::PlayBtnDown);
  EvolveConfirmView& confirm = *context->screens.evolveConfirmView;
  confirm.InitView();
  confirm.ShowView();
  return true;
}

bool UpgradeView::Evolute() {
  GameManager& game = *context->game;
  DataManager& data = *game.dataManager;
  const int cost = data.EvolveCost();
  if (data.coinCache() < cost) return false;
  PlaySound(&AudioManager::PlayEvole);
  data.SubCoin(cost);
  data.NextPlayerStage();
  data.ResetEnemyStage();
  data.ResetFoodProduceStage();
  data.ResetBaseHealthStage();
  data.ResetUnits();
  data.ResetCoin();  // what is left after paying is lost
  RefreshUpgrade();
  RefreshUnitView();
  RefreshEvolution();
  RefreshEvolutionBtn();
  context->screens.dailyTaskView->RefreshRWTask();  // the new age's chain, from its first task
  game.RefreshMap();
  return true;
}

void UpgradeView::Celebrate() {
  if (currentAgeIcon) Feedback::Of(*currentAgeIcon).Pop();
  if (!evolvedBanner) return;
  if (evolvedTxt) evolvedTxt->SetText("Welcome to the " + context->data->PlayerAge().Name + "!");
  engine::TweenSystem& system = tweens();
  system.KillAll(*evolvedBanner);
  evolvedBanner->gameObject().SetActive(true);
  evolvedBanner->SetAlpha(0);
  engine::Sequence show = system.CreateSequence(*evolvedBanner);
  show.Append(engine::FadeGroup(system, *evolvedBanner, 1, kFadeSeconds * 2));
  show.AppendInterval(kBannerSeconds);
  show.Append(engine::FadeGroup(system, *evolvedBanner, 0, kFadeSeconds * 4));
  show.OnComplete([this] { evolvedBanner->gameObject().SetActive(false); });
  Feedback::Of(*evolvedBanner).Pop();
}

void UpgradeView::ShowArrow() { ShowElement(arrowObj, true); }

void UpgradeView::HideArrow() { ShowElement(arrowObj, false); }
