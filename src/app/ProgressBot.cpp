#include "app/ProgressBot.h"

#include <algorithm>
#include <optional>

#include "app/PressControl.h"
#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/DataManager.h"
#include "ui/common/UIManager.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"
#include "ui/upgrade/EvolveConfirmView.h"
#include "ui/upgrade/UpgradeView.h"

namespace app {
namespace {

using Tab = BottomView::TAB_STATE;

constexpr const char* kUpgradeTab = "Canvas/BottomView/Bar/UpgradeTab";
constexpr const char* kBattleTab = "Canvas/BottomView/Bar/BattleTab";
constexpr const char* kUpgradesPage = "Canvas/UpgradeView/Page/Header/UpgradesButton";
constexpr const char* kEvolutionPage = "Canvas/UpgradeView/Page/Header/EvolutionButton";
constexpr const char* kUpgrades = "Canvas/UpgradeView/Page/Pages/Upgrades/";
constexpr const char* kEvolve = "Canvas/UpgradeView/Page/Pages/Evolution/Evolve";
constexpr const char* kConfirmEvolve = "Canvas/EvolveConfirmView/Box/Evolve";
constexpr const char* kClaim = "Canvas/DailyTaskView/Card/Claim";

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

bool PageShown(const engine::CanvasGroup* page) { return page && page->alpha() > 0; }

// A tab switch is taken once the bar has settled.
bool BarSettled(const BottomView& bar) {
  for (const BottomTabItem* tab : {bar.settingTab, bar.upgradeTab, bar.battleTab, bar.cardTab, bar.storeTab}) {
    if (tab && tab->isSliding) return false;
  }
  return true;
}

}  // namespace

bool ProgressBot::Step(engine::Scene& scene, GameManager& game, const UIManager& ui) {
  BottomView& bar = *ui.bottomView;
  // The bar takes presses once it has faded in and its tabs have settled.
  if (!bar.isShow || !BarSettled(bar)) return false;
  switch (stage_) {
    case Stage::Tutorial:
      // The tutorial's last arrow points at the Battle tab; the bot follows it before anything.
      if (Shown(bar.battleTab->arrowObj) && bar.currentTab != Tab::BATTLE) {
        PressControl(scene, kBattleTab);
        return false;
      }
      stage_ = bar.upgradeTab->isLock ? Stage::Done : Stage::OpenUpgrade;
      return false;
    case Stage::OpenUpgrade:
      if (bar.currentTab != Tab::UPGRADE) {
        if (!PressControl(scene, kUpgradeTab)) stage_ = Stage::Done;
        return false;
      }
      if (ui.upgradeView->isShow) stage_ = Stage::Shop;
      return false;
    case Stage::Shop:
      if (!Shop(scene, game, ui)) stage_ = Stage::Gems;
      return false;
    case Stage::Gems:
      if (gems_.Step(scene, game, ui)) stage_ = Stage::OpenBattle;
      return false;
    case Stage::OpenBattle:
      if (bar.currentTab != Tab::BATTLE) {
        if (!PressControl(scene, kBattleTab)) stage_ = Stage::Done;
        return false;
      }
      if (ui.homeView->isShow && ui.dailyTaskView->isShow) stage_ = Stage::Claim;
      return false;
    case Stage::Claim:
      if (ui.dailyTaskView->claimBtn->IsInteractable() && PressControl(scene, kClaim)) return false;
      stage_ = Stage::Done;
      return false;
    case Stage::Done: return true;
  }
  return true;
}

// One press of the shopping; false once there is nothing more to buy or a press went astray.
bool ProgressBot::Shop(engine::Scene& scene, GameManager& game, const UIManager& screens) {
  const DataManager& data = *game.dataManager;
  const UpgradeView& upgrade = *screens.upgradeView;
  const bool evolve = data.coinCache() >= data.EvolveCost() && !Shown(upgrade.arrowObj);
  if (evolve) {
    if (!PageShown(upgrade.evolutionTab)) return PressControl(scene, kEvolutionPage);
    // The evolution button asks first (the question takes presses once it has faded in);
    // the answer evolves.
    const EvolveConfirmView& question = *screens.evolveConfirmView;
    if (!question.isShow) return question.IsShowing() || PressControl(scene, kEvolve);
    if (!PressControl(scene, kConfirmEvolve) || data.coinCache() != 0) return false;
    fund_ = 0;  // evolving took every coin
    return true;
  }
  if (!PageShown(upgrade.upgradesTab)) return PressControl(scene, kUpgradesPage);
  const std::string purchase = ChoosePurchase(game, screens);
  if (purchase.empty()) return false;
  const int before = data.coinCache();
  // A purchase that took no coins would be pressed for ever; the visit ends instead.
  if (!PressControl(scene, purchase) || data.coinCache() >= before) return false;
  fund_ = std::max(0, fund_ - (before - data.coinCache()));
  return true;
}

std::string ProgressBot::ChoosePurchase(const GameManager& game, const UIManager& screens) const {
  const DataManager& data = *game.dataManager;
  const UpgradeView& upgrade = *screens.upgradeView;
  struct Offer {
    std::string path;
    int price;
  };
  const int food = data.GetFoodProductionUpgradePriceValue();
  // The tutorial's arrow on the food production button: that purchase and no other.
  if (Shown(upgrade.arrowObj)) return data.coinCache() >= food ? std::string(kUpgrades) + "Food/Button" : "";

  // The best buy is the cheapest once each price is weighed by what the purchase is worth to
  // the army: a stronghold level counts as kStrongholdWeight times its price.
  std::optional<Offer> best;
  double bestCost = 0;
  auto consider = [&](std::string path, int price, double weight = 1.0) {
    if (price > data.coinCache() || (!spendAll_ && price > fund_)) return;
    if (!best || price * weight < bestCost) {
      best = Offer{std::move(path), price};
      bestCost = price * weight;
    }
  };
  const auto& slots = data.PlayerAge().unitData;
  for (size_t i = 0; i < slots.size() && i < data.unlockUnit().size(); ++i) {
    if (data.unlockUnit()[i] == 1) continue;
    consider(std::string(kUpgrades) + "Slot" + std::to_string(i) + "/Unlock", slots[i].priceUpgrade);
    break;  // slots are bought in order
  }
  consider(std::string(kUpgrades) + "Food/Button", food);
  consider(std::string(kUpgrades) + "Stronghold/Button", data.GetBaseHealthUpgradePriceValue(), kStrongholdWeight);
  return best ? best->path : "";
}

}  // namespace app
