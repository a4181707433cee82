// The Upgrade tab: the upgrades page (food production, stronghold health, one tile per unit
// slot) and the evolution page (this age, the next, the price), the page buttons and the
// power bar.

#include <string>

#include "battle/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"
#include "ui/common/UIManager.h"
#include "ui/upgrade/EvolveConfirmView.h"
#include "ui/upgrade/UnlockUnitView.h"
#include "ui/upgrade/UpgradeView.h"

namespace screens {
namespace {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;

// Shared by the upgrade rows and the age columns.
constexpr engine::Color kRowTint{0.2f, 0.22f, 0.3f, 0.12f};
// The two upgrade rows side by side across the page, 40 apart.
constexpr float kRowWidth = 840;

// A page button in its two looks, at one place: the page shown, and the one to press.
void PageButton(RectTransform& header, const char* name, const char* caption, float x, engine::GameObject** active,
                engine::GameObject** inactive, std::function<void()> select) {
  // Both looks use this one place, so the button does not seem to move when the page changes. Both
  // also run the same `select`. The buttons at 30 and 350 are 300 wide, which leaves 20 between
  // them.
  const Place place{kTopLeft, {x, -20}, {300, 96}, {0, 1}};
  engine::Button& on =
      TextButton(header, (std::string(name) + "Active").c_str(), "ui/button/warning", caption, 40, place, select);
  engine::Button& off = TextButton(header, name, "ui/button/secondary", caption, 40, place, select);
  *active = &on.gameObject();
  *inactive = &off.gameObject();
}

// A row of the upgrades page: what it raises, its value now and the button that buys the next level.
struct UpgradeRow {
  // The `x` of a row is its centre, measured from the middle of the page.
  const char* name;
  const char* caption;
  const char* icon;
  float x;
};

// Creates one row and stores its parts through the addresses it is given, which are fields of the
// view. The value label must exist before the button, because its rectangle is handed over as the
// thing that pops on a purchase. The button's rectangle is returned so that a caller can hang the
// tutorial arrow on it.
RectTransform& BuildRow(RectTransform& page, const UpgradeRow& row, engine::Text** value, engine::Text** price,
                        engine::Image** button, std::function<bool()> buy) {
  // The caption and the value end before the button starts (at 516).
  RectTransform& line = Node(page, row.name, {kTop, {row.x, -10}, {kRowWidth, 170}, {0.5f, 1}});
  Panel(line, "Back", "ui/rounded", {kCenter, {0, 0}, {kRowWidth, 170}}, kRowTint);
  Picture(line, "Icon", row.icon, {kLeft, {80, 0}, {110, 110}, kCenter});
  Label(line, "Caption", row.caption, 32, {kLeft, {150, 30}, {350, 56}, {0, 0.5f}}, TextAlign::MiddleLeft, kInk, true);
  *value = &Label(line, "Value", "", 52, {kLeft, {150, -30}, {350, 70}, {0, 0.5f}}, TextAlign::MiddleLeft, kInk, true);
  // The new level's value pops.
  *button = &PriceButton(line, "Button", "ui/icon/coin", {kRight, {-24, 0}, {300, 124}, {1, 0.5f}}, price,
                         &(*value)->rectTransform(), std::move(buy));
  return (*button)->rectTransform();
}

// A unit slot's tile: the picture, under a lock until bought; name and base stats once it is.
void BuildSlot(RectTransform& page, UpgradeView& upgrade, int index, int slots) {
  constexpr float kWidth = 400, kGap = 30;
  // Three slots are centred at -430, 0 and 430. Four take 4 * 400 + 3 * 30 = 1690 of the 1760 wide
  // page, but five would need 2120 and run over its sides.
  const float x = (static_cast<float>(index) - static_cast<float>(slots - 1) / 2) * (kWidth + kGap);
  const std::string name = "Slot" + std::to_string(index);
  // The page is 630 high, so a tile starts 630 - 30 - 400 = 200 below its top, 20 under the
  // upgrade rows, which end at 180.
  RectTransform& tile = Node(page, name.c_str(), {kBottom, {x, 30}, {kWidth, 400}, {0.5f, 0}});
  UnlockUnitView& slot = tile.gameObject().AddComponent<UnlockUnitView>();
  slot.context = upgrade.context;
  // The slot's way back to its page: it redoes the upgrade rows and the unit tiles together, not
  // just the tile that was pressed.
  slot.unlocked = [&upgrade] {
    upgrade.RefreshUpgrade();
    upgrade.RefreshUnitView();
  };
  slot.unitIndex = index;
  Panel(tile, "Back", "ui/panel/dark", {kCenter, {0, 0}, {kWidth, 400}});
  // Lies 12 inside the tile's edges and is added before the picture and the texts, so its tint
  // stays behind them.
  slot.unlockFrame =
      &Panel(tile, "Owned", "ui/rounded", {kCenter, {0, 0}, {kWidth - 24, 376}}, {0.3f, 0.78f, 0.36f, 0.18f})
           .gameObject();
  slot.unitIcon = &Picture(tile, "Icon", "", {kTop, {0, -24}, {200, 200}, {0.5f, 1}});
  // The same place and size as the picture, and added after it, so the shade and the lock cover
  // it. Both hang on one object and are switched together.
  RectTransform& locked = Node(tile, "Locked", {kTop, {0, -24}, {200, 200}, {0.5f, 1}});
  Panel(locked, "Shade", "ui/rounded", {kCenter, {0, 0}, {200, 200}}, {0.05f, 0.05f, 0.1f, 0.55f});
  Picture(locked, "Lock", "ui/icon/lock", {kCenter, {0, 0}, {110, 110}});
  slot.lockFrame = &locked.gameObject();
  slot.unitName = &Label(tile, "Name", "", 38, {kBottom, {0, 106}, {kWidth - 30, 56}, {0.5f, 0}},
                         TextAlign::MiddleCenter, kWhite, true);
  struct Stat {
    const char* name;
    const char* icon;
    float x;
    engine::Text** text;
  };
  // The two groups are 170 wide and centred at -92 and 92, which leaves 14 between them.
  for (const Stat& stat :
       {Stat{"Damage", "icon/damage", -92, &slot.damageTxt}, Stat{"Health", "icon/health", 92, &slot.hpTxt}}) {
    RectTransform& group = Node(tile, stat.name, {kBottom, {stat.x, 30}, {170, 64}, {0.5f, 0}});
    Picture(group, "Icon", stat.icon, {kLeft, {28, 0}, {52, 52}, kCenter});
    *stat.text =
        &Label(group, "Value", "", 36, {kLeft, {60, 0}, {110, 60}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  }
  // The button covers 40 to 156 above the tile's foot, where the stats (30 to 94) and the name
  // (106 to 162) also lie, so it and they must not show at the same time. The whole tile pops on a
  // purchase.
  slot.unlockBtn = &PriceButton(tile, "Unlock", "ui/icon/coin", {kBottom, {0, 40}, {300, 116}, {0.5f, 0}},
                                &slot.unlockPrice, &tile, [&slot] { return slot.UnlockItem(); });
  // Slots are built in rising order, so the position in this list equals `unitIndex`.
  upgrade.unitViewArr.push_back(&slot);
}

// The page gets its own canvas group, through which the view can show or hide all of it at once.
// With no slots just the two rows are built.
void BuildUpgradesPage(RectTransform& area, UpgradeView& upgrade, int slots) {
  RectTransform& page = Fill(area, "Upgrades");
  upgrade.upgradesTab = &page.gameObject().AddComponent<engine::CanvasGroup>();
  // The centre is -(840 + 40) / 2 = -440, so this row spans -860 to -20 and its neighbour 20 to
  // 860, inside the page's half width of 880. The returned button is kept because the tutorial
  // arrow points at it.
  RectTransform& food = BuildRow(page, {"Food", "Food production", "ui/icon/food", -(kRowWidth + 40) / 2},
                                 &upgrade.foodProductionSpeedTxt, &upgrade.foodProductionUpgradePriceTxt,
                                 &upgrade.foodProductionBtn, [&upgrade] { return upgrade.UpgradeFoodProduction(); });
  upgrade.arrowObj = TutorialArrow(food, 25);
  BuildRow(page, {"Stronghold", "Stronghold health", "icon/health", (kRowWidth + 40) / 2}, &upgrade.baseHealthSpeedTxt,
           &upgrade.baseHealthUpgradePriceTxt, &upgrade.baseHealthBtn,
           [&upgrade] { return upgrade.UpgradeBaseHealth(); });
  for (int i = 0; i < slots; ++i) BuildSlot(page, upgrade, i, slots);
}

// This age, the next one and the price of moving on, with what moving on costs besides.
void BuildEvolutionPage(RectTransform& area, UpgradeView& upgrade) {
  RectTransform& page = Fill(area, "Evolution");
  upgrade.evolutionTab = &page.gameObject().AddComponent<engine::CanvasGroup>();
  struct Age {
    const char* name;
    const char* caption;
    float x;
    engine::Image** icon;
    engine::Text** title;
  };
  // The columns span -740 to -180 and 180 to 740. The arrow sign between them is 300 wide and
  // keeps 30 clear on both sides.
  for (const Age& age : {Age{"Current", "Your age", -460, &upgrade.currentAgeIcon, &upgrade.currentAgeName},
                         Age{"Next", "Next age", 460, &upgrade.nextAgeIcon, &upgrade.nextAgeName}}) {
    RectTransform& column = Node(page, age.name, {kCenter, {age.x, 110}, {560, 390}});
    Panel(column, "Back", "ui/rounded", {kCenter, {0, 0}, {560, 390}}, kRowTint);
    Label(column, "Caption", age.caption, 36, {kTop, {0, -32}, {500, 50}}, TextAlign::MiddleCenter, kInk, true);
    *age.icon = &Picture(column, "Icon", "", {kCenter, {0, 0}, {200, 200}});
    *age.title =
        &Label(column, "Name", "", 50, {kBottom, {0, 12}, {520, 64}, {0.5f, 0}}, TextAlign::MiddleCenter, kInk, true);
  }
  Label(page, "Towards", "\u2192", 150, {kCenter, {0, 110}, {300, 200}}, TextAlign::MiddleCenter, kInk, true);

  // Wide enough for "Evolve" and a price of eight characters ("100.00 k").
  engine::Button& evolve = TextButton(page, "Evolve", "ui/button/primary", "", 0,
                                      {kBottom, {0, 95}, {600, 130}, {0.5f, 0}}, [&upgrade] { upgrade.AskToEvolve(); });
  // Greyed out while the coins do not cover it.
  evolve.SetTransition(engine::Selectable::Transition::ColorTint);
  // The button's own caption is left empty, since a coin has to stand between the word and the
  // price. The coin covers 230 to 294 and the price 302 to 582 of the 600 wide face.
  RectTransform& face = Rect(evolve);
  Label(face, "Word", "Evolve", 48, {kLeft, {40, 4}, {200, 90}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  Picture(face, "Coin", "ui/icon/coin", {kLeft, {262, 4}, {64, 64}, kCenter}).SetRaycastTarget(false);
  upgrade.priceUpgradeAgeTxt =
      &Label(face, "Price", "", 46, {kLeft, {302, 4}, {280, 90}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  // Kept as a button and not as a picture, unlike the buttons of the upgrade rows.
  upgrade.evolutionBtn = &evolve;
  engine::Text& note =
      Label(page, "Note",
            "Evolving starts the next age afresh: coins, upgrades and unit unlocks are reset. Cards and gems stay.", 28,
            {kBottom, {0, 30}, {1640, 50}, {0.5f, 0}}, TextAlign::MiddleCenter, kInk);
  note.SetWrap(true);

  // The welcome to the new age, for a moment after evolving, over the evolution button (which
  // the wiped coins switch off) and below the ages, whose new picture pops.
  engine::Image& banner = Panel(page, "Welcome", "ui/panel/dark", {kCenter, {0, -140}, {1200, 170}});
  banner.SetRaycastTarget(false);
  upgrade.evolvedBanner = &banner.gameObject().AddComponent<engine::CanvasGroup>();
  // The group's setting also covers the caption, which the switch on the picture does not reach. A
  // press therefore goes through the banner to what is under it.
  upgrade.evolvedBanner->SetBlocksRaycasts(false);
  upgrade.evolvedTxt = &Label(banner.rectTransform(), "Caption", "", 64, {kCenter, {0, 0}, {1140, 150}},
                              TextAlign::MiddleCenter, kGold, true);
  // Hidden once its parts are in place, so the page opens without it.
  banner.gameObject().SetActive(false);
}

}  // namespace

// The header and the two pages share the page area. The pages lie on top of each other in the same
// rectangle, and the view's selection decides which one is seen.
void BuildUpgrade(RectTransform& canvas, SceneContext& context) {
  UpgradeView& upgrade = AddView<UpgradeView>(canvas, "UpgradeView", context);
  RectTransform& area = PageArea(upgrade);
  RectTransform& header = Node(area, "Header", {kTop, {0, 0}, {kPageSize.x, 130}, {0.5f, 1}});
  PageButton(header, "UpgradesButton", "Upgrades", 30, &upgrade.upgradesActiveBtn, &upgrade.upgradesInactiveBtn,
             [&upgrade] { upgrade.SelectUpgradeTab(); });
  PageButton(header, "EvolutionButton", "Evolution", 350, &upgrade.evolutionActiveBtn, &upgrade.evolutionInactiveBtn,
             [&upgrade] { upgrade.SelectEvolutionTab(); });
  PowerBar(header, &upgrade.damageValueTxt, &upgrade.healthValueTxt);

  // The header takes 130 of the 760, which leaves 630 for the pages.
  RectTransform& pages = Node(area, "Pages", {kBottom, {0, 0}, {kPageSize.x, kPageSize.y - 130}, {0.5f, 0}});
  // The number of slots is read from the player data once, here, so that data must be loaded
  // before the build, and later growth of the list adds no tile.
  BuildUpgradesPage(pages, upgrade, static_cast<int>(context.data->unlockUnit().size()));
  BuildEvolutionPage(pages, upgrade);
  // Must follow the page buttons and both pages, since it selects among them. The presses use
  // `SelectUpgradeTab` instead of this variant.
  upgrade.SelectUpgradeTabNoSound();
  // Either coin signal refreshes the prices, so the buttons follow the balance whether coins come
  // in or go out.
  context.data->coinsGained.Subscribe(&upgrade, &UpgradeView::RefreshPrices);
  context.data->coinsChanged.Subscribe(&upgrade, &UpgradeView::RefreshPrices);
  context.screens.upgradeView = &upgrade;
}

// The evolution page's button runs `AskToEvolve`, and the answer is given here: both buttons hand
// over to the view, and nothing is spent in this builder.
void BuildEvolveConfirm(RectTransform& canvas, SceneContext& context) {
  EvolveConfirmView& confirm = AddView<EvolveConfirmView>(canvas, "EvolveConfirmView", context);
  // The dialog's title starts empty and its label becomes `questionTxt`, so the question stands
  // where other dialogs have a fixed title.
  RectTransform& box = Dialog(confirm, {1180, 760}, "", &confirm.questionTxt);
  Label(box, "Note", "Your coins, upgrades and unit unlocks start again from nothing. Cards and gems stay.", 38,
        {kCenter, {0, 150}, {1000, 120}}, TextAlign::MiddleCenter, kInk)
      .SetWrap(true);
  confirm.lossTxt = &Label(box, "Loss", "", 38, {kCenter, {0, 55}, {1000, 60}}, TextAlign::MiddleCenter, kInk, true);
  confirm.cycleTxt = &Label(box, "Cycle", "", 34, {kCenter, {0, -30}, {1000, 100}}, TextAlign::MiddleCenter, kInk);
  confirm.cycleTxt->SetWrap(true);
  RectTransform& price = Node(box, "Price", {kCenter, {0, -130}, {420, 90}});
  Picture(price, "Coin", "ui/icon/coin", {kLeft, {50, 0}, {80, 80}, kCenter});
  confirm.priceTxt =
      &Label(price, "Value", "", 60, {kLeft, {110, 0}, {300, 90}, {0, 0.5f}}, TextAlign::MiddleLeft, kInk, true);
  // The buttons reach from -340 to -210, 35 below the price. They are 400 wide around -240 and
  // 240, which leaves 80 between refusing and agreeing.
  TextButton(box, "Cancel", "ui/button/secondary", "Not yet", 46, {kBottom, {-240, 40}, {400, 130}, {0.5f, 0}},
             [&confirm] { confirm.Cancel(); });
  TextButton(box, "Evolve", "ui/button/primary", "Evolve", 48, {kBottom, {240, 40}, {400, 130}, {0.5f, 0}},
             [&confirm] { confirm.Confirm(); });
  context.screens.evolveConfirmView = &confirm;
}

}  // namespace screens
