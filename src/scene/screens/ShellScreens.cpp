/*
 * Builds the parts of the game that frame its play: the home view, the tab pages, the daily task
 * panel, the bars at the top and bottom and the notice about saving. A builder creates its view on
 * the canvas, lays out the elements, writes their addresses into the view's fields and ties
 * presses to the view's methods. Views made with a scene context are then published in
 * `context.screens`, where other code can reach them. Data flows back through signals: the daily
 * panel and the top bar subscribe to the player data, and the top bar also to the game manager.
 * `context.data` and `context.game` must therefore be set before those builders run.
 */
#include "battle/GameManager.h"
#include "config/SceneSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"
#include "scene/ui/Widgets.h"
#include "ui/common/UIManager.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"
#include "ui/home/SaveWarningView.h"
#include "ui/home/TopView.h"
#include "ui/settings/SettingView.h"

namespace screens {
namespace {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;

}  // namespace

// The press handler captures `home` by reference. That refers to the component on the canvas and
// not to a local, so it stays valid after the builder returns.
void BuildHome(RectTransform& canvas, SceneContext& context) {
  HomeView& home = AddView<HomeView>(canvas, "HomeView", context);
  RectTransform& root = Rect(home);
  // High enough that the tutorial arrow over the battle button, at the top of its bounce,
  // stays below it.
  home.stageTxt = &Label(root, "Stage", "", 54, {kCenter, {0, 320}, {1200, 90}}, TextAlign::MiddleCenter, kWhite, true);
  // The big round battle button, a little below the middle of the battlefield.
  engine::Image& face = Picture(root, "BattleButton", "ui/button/battle", {kCenter, {0, -40}, {480, 220}});
  // The picture's own rectangle becomes the button. The caption and the tutorial arrow are then
  // placed relative to the button, so moving it takes them along.
  engine::Button& battle = Pressable(face.rectTransform(), [&home] { home.GoBattle(); });
  Label(Rect(battle), "Caption", "BATTLE", 64, {kBottom, {0, -64}, {480, 80}}, TextAlign::MiddleCenter, kWhite, true);
  home.arrowObj = TutorialArrow(Rect(battle), 20);
  context.screens.homeView = &home;
}

// Three pages come from their own builders and the settings page is laid out here. The call order
// is also the stacking order on the canvas, so the settings page lies above the other three.
void BuildTabPages(RectTransform& canvas, SceneContext& context, const SceneSettings& settings,
                   HelperFuncs& helperFuncs) {
  UIManager& ui = context.screens;
  BuildUpgrade(canvas, context);
  BuildCardCollection(canvas, context);
  BuildShop(canvas, context, settings, helperFuncs);

  SettingView& setting = AddView<SettingView>(canvas, "SettingView", context);
  RectTransform& page = TabPage(setting, "Settings");
  // One switch of the settings page. `on` and `off` are addresses of the view's fields, which lets
  // the loop below store the pictures it creates, and `toggle` is the method a press runs.
  struct Row {
    const char* name;
    const char* caption;
    engine::GameObject** on;
    engine::GameObject** off;
    void (SettingView::*toggle)();
  };
  const Row rows[] = {
      {"Music", "Music", &setting.musicOn, &setting.musicOff, &SettingView::ToggleMusic},
      {"Sound", "Sound effects", &setting.soundOn, &setting.soundOff, &SettingView::ToggleSound},
      {"Vibration", "Vibration", &setting.vibrationOn, &setting.vibrationOff, &SettingView::ToggleHaptic},
  };
  // The rows are centred at 170, 30 and -110 from the page's middle. The last one ends at -165,
  // while the buttons at the foot of the 760 high page reach up to -200. A fourth row would be
  // centred at -250 and lie over those buttons, so adding one needs a new layout.
  float y = 170;
  for (const Row& row : rows) {
    RectTransform& line = Node(page, row.name, {kCenter, {0, y}, {900, 110}});
    Panel(line, "Back", "ui/rounded", {kCenter, {0, 0}, {900, 110}}, {0.2f, 0.22f, 0.3f, 0.12f});
    Label(line, "Caption", row.caption, 46, {kLeft, {40, 0}, {560, 100}}, TextAlign::MiddleLeft, kInk, true);
    RectTransform& toggle = Node(line, "Switch", {kRight, {-30, 0}, {200, 96}, {1, 0.5f}});
    // Almost invisible, but it gives the switch a face of the full 200 by 96. The two pictures
    // above it ignore presses, so a press lands on the same target whichever of them is showing.
    Picture(toggle, "Back", "ui/rounded", {kCenter, {0, 0}, {200, 96}}, {1, 1, 1, 0.01f});
    *row.on = &Picture(toggle, "On", "ui/toggle/on", {kCenter, {0, 0}, {190, 90}}).gameObject();
    *row.off = &Picture(toggle, "Off", "ui/toggle/off", {kCenter, {0, 0}, {190, 90}}).gameObject();
    (*row.on)->GetComponent<engine::Image>()->SetRaycastTarget(false);
    (*row.off)->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The method pointer is copied because `row` refers to a local table that is gone when the
    // builder returns. A handler that captured `row` itself would read dead memory at the first
    // press.
    auto toggleFn = row.toggle;
    Pressable(toggle, [&setting, toggleFn] { (setting.*toggleFn)(); });
    y -= 140;
  }
  // The three buttons are 380 wide and 440 apart, which leaves 60 between neighbours.
  TextButton(page, "Privacy", "ui/button/secondary", "Privacy", 40, {kBottom, {-440, 70}, {380, 110}, {0.5f, 0}},
             [&setting] { setting.Privacy(); });
  TextButton(page, "Community", "ui/button/secondary", "Community", 40, {kBottom, {0, 70}, {380, 110}, {0.5f, 0}},
             [&setting] { setting.JoinReddit(); });
  TextButton(page, "Contact", "ui/button/primary", "Contact us", 40, {kBottom, {440, 70}, {380, 110}, {0.5f, 0}},
             [&setting] { setting.RateUs(); });
  // The view gets its addresses from the scene's settings, so changing a link needs no change to
  // this layout.
  const SettingViewSettings& links = settings.settingView;
  setting.androidGameUrl = links.androidGameUrl;
  setting.iosGameUrl = links.iosGameUrl;
  setting.termUrl = links.termUrl;
  setting.privacyUrl = links.privacyUrl;
  setting.contactUrl = links.contactUrl;
  setting.redditUrl = links.redditUrl;
  ui.settingView = &setting;
}

// The task and reward texts start empty. The builder only places them; what they say comes from
// the view, whose `Refresh` is tied to the data's signal at the end.
void BuildDailyTask(RectTransform& canvas, SceneContext& context) {
  DailyTaskView& daily = AddView<DailyTaskView>(canvas, "DailyTaskView", context);
  RectTransform& root = Rect(daily);
  // Bottom right, above the tab bar at home and above the unit buttons in battle (which it
  // would otherwise cover), and clear of both bases. Three rows: the header, the task on a
  // line of its own (the longest name with its progress fits), and the reward beside the
  // claim button, so that no text reaches the button.
  RectTransform& card = Node(root, "Card", {kBottomRight, {-30, kDailyPanelBottom}, {560, 216}, {1, 0}});
  Panel(card, "Panel", "ui/panel/dark", {kCenter, {0, 0}, {560, 216}});
  daily.dailyTaskProgressTxt = &Label(card, "Header", "Mission ", 38, {kTopLeft, {28, -12}, {300, 56}, {0, 1}},
                                      TextAlign::MiddleLeft, kGold, true);
  daily.taskProgressTxt =
      &Label(card, "Task", "", 32, {kTopLeft, {28, -68}, {504, 46}, {0, 1}}, TextAlign::MiddleLeft, kWhite);
  Picture(card, "Gem", "ui/icon/gem", {kBottomLeft, {55, 51}, {54, 54}, kCenter});
  // The reward text runs from 92 to 252 across the card and the claim button starts at 560 - 24 -
  // 200 = 336. Downwards, the task line ends at 114 and the button starts at 216 - 18 - 78 = 120,
  // so a taller task line would touch it.
  daily.rewardTxt =
      &Label(card, "Reward", "", 36, {kBottomLeft, {92, 24}, {160, 54}, {0, 0}}, TextAlign::MiddleLeft, kWhite, true);
  daily.claimBtn = &TextButton(card, "Claim", "ui/button/primary", "Claim", 36,
                               {kBottomRight, {-24, 18}, {200, 78}, {1, 0}}, [&daily] { daily.ClaimRWTask(); });
  // A claim that is not due yet shows greyed out and faded, caption and all.
  daily.claimBtn->SetTransition(engine::Selectable::Transition::ColorTint);
  // The group sits on the button's own object, so one alpha value fades the face and the caption
  // together.
  daily.claimGroup = &daily.claimBtn->gameObject().AddComponent<engine::CanvasGroup>();
  context.screens.dailyTaskView = &daily;
  // Subscribed last, when the fields that a refresh may write to have been filled.
  context.data->dailyTaskChanged.Subscribe(&daily, &DailyTaskView::Refresh);
}

// The order inside matters: the counters come first because the flight targets are copied from
// them, and the subscriptions come last so that a signal finds the view's fields filled.
void BuildTopBar(RectTransform& canvas, SceneContext& context) {
  TopView& top = AddView<TopView>(canvas, "TopView", context);
  RectTransform& root = Rect(top);
  // Across the whole screen: the title at its left end, the counters at its right.
  RectTransform& bar = Band(root, "Bar", kTop, kTopBarHeight);
  Backdrop(bar, "Back", "ui/panel/dark");
  top.titleTxt =
      &Label(bar, "Title", "", 56, {kLeft, {56, 0}, {700, 100}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);

  // One balance counter. `x` is its right edge measured from the right end of the bar, and the two
  // addresses are fields of the view that the loop fills.
  struct Counter {
    const char* name;
    const char* icon;
    float x, width;
    engine::Text** text;
    engine::Transform** image;
  };
  // Each counter holds the widest balance text, "2147.48 m" at the largest balance.
  const Counter counters[] = {
      {"Gems", "ui/icon/gem", -460, 400, &top.gemCacheTxt, &top.gemImage},
      {"Coins", "ui/icon/coin", -40, 400, &top.coinCacheTxt, &top.coinImage},
  };
  for (const Counter& c : counters) {
    // Measured from the right end of the bar, the coins take 40 to 440 and the gems 460 to 860, 20
    // apart. Inside a pill the icon covers 12 to 88 and the value 100 to 380 of the 400.
    RectTransform& pill = Node(bar, c.name, {kRight, {c.x, 0}, {c.width, 84}, {1, 0.5f}});
    Panel(pill, "Back", "ui/rounded", {kCenter, {0, 0}, {c.width, 84}}, {0, 0, 0, 0.45f});
    engine::Image& icon = Picture(pill, "Icon", c.icon, {kLeft, {50, 0}, {76, 76}, kCenter});
    *c.image = &icon.transform();
    *c.text = &Label(pill, "Value", "0", 44, {kLeft, {100, 0}, {c.width - 120, 80}, {0, 0.5f}}, TextAlign::MiddleLeft,
                     kWhite, true);
  }
  // In the bar, just left of the gem counter.
  top.gemCreditTxt =
      &Label(bar, "GemCredit", "", 40, {kRight, {-876, 0}, {280, 80}, {1, 0.5f}}, TextAlign::MiddleRight, kGold, true);
  // The text lies in the bar from 876 to 1156 from the right, 16 clear of the gem counter. It
  // takes no presses and stays hidden until a credited deposit calls `ShowGemCredit`.
  top.gemCreditTxt->SetRaycastTarget(false);
  top.gemCreditTxt->gameObject().SetActive(false);
  // Copied after the loop above, which is what fills `coinImage` and `gemImage`. Moved before it,
  // these lines would copy the fields' earlier values instead of the icons.
  top.targetTrs = top.coinImage;
  top.targetGemTrs = top.gemImage;

  // The icons of the arrival effects rest around the middle of the screen, hidden.
  const Vec2 coinRests[] = {{-80, 40}, {0, 90}, {80, 40}, {-40, -30}, {40, -30}};
  // The view's array sets the number of icons, so `coinRests` must hold at least as many places as
  // `coinVfx` has slots. If the array grows, the table has to grow with it, or the loop reads past
  // its end.
  for (size_t i = 0; i < top.coinVfx.size(); ++i) {
    // The parent is the full-screen root and not the bar, so the rest places count from the middle
    // of the screen.
    engine::Image& icon = Picture(root, "CoinVfx", "ui/icon/coin", {kCenter, coinRests[i], {72, 72}});
    icon.SetRaycastTarget(false);
    icon.gameObject().SetActive(false);
    top.coinVfx[i] = &icon.transform();
  }
  const Vec2 gemRests[] = {{-30, 20}, {30, -20}};
  // The same rule holds here: `gemRests` needs a place for each slot of `gemVfx`.
  for (size_t i = 0; i < top.gemVfx.size(); ++i) {
    engine::Image& icon = Picture(root, "GemVfx", "ui/icon/gem", {kCenter, gemRests[i], {72, 72}});
    icon.SetRaycastTarget(false);
    icon.gameObject().SetActive(false);
    top.gemVfx[i] = &icon.transform();
  }
  context.screens.topView = &top;
  DataManager& data = *context.data;
  // A gain and a plain change take different paths: the gained signals go to the methods with the
  // effects, the changed ones to those for the text.
  data.coinsGained.Subscribe(&top, &TopView::UpdateCoinPanelVfx);
  data.coinsChanged.Subscribe(&top, &TopView::UpdateCoinTxt);
  data.gemsGained.Subscribe(&top, &TopView::UpdateGemPanelVfx);
  data.gemsChanged.Subscribe(&top, &TopView::UpdateGemTxt);
  context.game->depositCredited.Subscribe(&top, &TopView::ShowGemCredit);
}

// The tabs come from one table. A press goes to the bar's view, which does the switching, while a
// `BottomTabItem` holds the parts of its own tab.
void BuildBottomBar(RectTransform& canvas, SceneContext& context) {
  BottomView& bottom = AddView<BottomView>(canvas, "BottomView", context);
  RectTransform& root = Rect(bottom);
  // Across the whole screen, with the tabs in a row in the middle.
  RectTransform& bar = Band(root, "Bar", kBottom, kBottomBarHeight);
  Backdrop(bar, "Back", "ui/panel/dark");

  // One tab. `item` is the view's field that receives it, `show` the method a press runs, and
  // `arrow` tells whether it gets a tutorial arrow.
  struct Tab {
    const char* name;
    const char* caption;
    const char* icon;
    BottomTabItem** item;
    void (BottomView::*show)();
    bool arrow;
  };
  const Tab tabs[] = {
      {"SettingTab", "Settings", "ui/tab/settings", &bottom.settingTab, &BottomView::ShowSetting, false},
      {"UpgradeTab", "Upgrade", "ui/tab/upgrade", &bottom.upgradeTab, &BottomView::ShowUpgrade, true},
      {"BattleTab", "Battle", "ui/tab/battle", &bottom.battleTab, &BottomView::ShowBattle, true},
      {"CardTab", "Cards", "ui/tab/cards", &bottom.cardTab, &BottomView::ShowCardCollection, false},
      {"StoreTab", "Shop", "ui/tab/shop", &bottom.storeTab, &BottomView::ShowShop, false},
  };
  // 1920 / 5 = 384 for a tab, so the centres are -768, -384, 0, 384 and 768. The slots are 24
  // narrower, which leaves a gap between them, and the outer ones end at 948, inside the half
  // width of 960. The 5 and the -2 both depend on the number of table rows and must change with
  // it.
  constexpr float kTabWidth = 1920.0f / 5;
  float x = -2 * kTabWidth;
  for (const Tab& tab : tabs) {
    // Anchored at its foot, so that the highlight stretches it upwards.
    RectTransform& slot = Node(bar, tab.name, {kBottom, {x, 10}, {kTabWidth - 24, 130}, {0.5f, 0}});
    BottomTabItem& item = slot.gameObject().AddComponent<BottomTabItem>();
    item.context = bottom.context;
    item.rectFill = &Panel(slot, "Fill", "ui/tab/back", {kBottom, {0, 0}, {kTabWidth - 24, 130}, {0.5f, 0}});
    engine::Image& icon = Picture(slot, "Icon", tab.icon, {kCenter, {0, 16}, {84, 84}});
    icon.SetRaycastTarget(false);
    item.mainIconObj = &icon.gameObject();
    // Centred where the icon is, and hidden at first. The item holds both objects and can swap one
    // for the other.
    engine::Image& lock = Picture(slot, "Lock", "ui/icon/lock", {kCenter, {0, 16}, {72, 72}});
    lock.SetRaycastTarget(false);
    lock.gameObject().SetActive(false);
    item.lockObj = &lock.gameObject();
    Label(slot, "Caption", tab.caption, 30, {kBottom, {0, 8}, {kTabWidth - 40, 40}, {0.5f, 0}}, TextAlign::MiddleCenter,
          kWhite, true);
    // Beside the icon, in the bar: above it the arrow would cover the open page's texts.
    if (tab.arrow) item.arrowObj = TutorialArrowPointingLeft(slot, {56, 24}, 80);
    // Copied for the same reason as the switch methods: the table does not outlive the builder.
    auto show = tab.show;
    Pressable(slot, [&bottom, show] { (bottom.*show)(); });
    *tab.item = &item;
    x += kTabWidth;
  }
  context.screens.bottomView = &bottom;
}

}  // namespace screens

namespace screens {

// This builder takes no scene context and publishes nothing, so the view is added directly to a
// filling root. The component sits on the root and gets the panel as a separate object, so the
// panel can be switched off while the component's own object stays active.
void BuildSaveWarning(RectTransform& canvas) {
  // In the top bar, between the screen's title and the counters, where it covers nothing.
  RectTransform& root = Fill(canvas, "SaveWarning");
  SaveWarningView& warning = root.gameObject().AddComponent<SaveWarningView>();
  // It hangs 12 below the top edge and is 96 high, which leaves 12 free at the foot of the 120
  // high bar.
  RectTransform& panel = Node(root, "Panel", {kTopLeft, {400, -12}, {640, 96}, {0, 1}});
  // Neither the back nor the message catches presses, so whatever lies under the notice can still
  // be pressed.
  Panel(panel, "Back", "ui/rounded", {kCenter, {0, 0}, {640, 96}}, {0.62f, 0.13f, 0.1f, 0.95f}).SetRaycastTarget(false);
  warning.messageTxt = &Label(panel, "Message", SaveWarningView::NoticeFor({}), 27, {kCenter, {0, 0}, {600, 88}},
                              TextAlign::MiddleCenter, kWhite, true);
  warning.messageTxt->SetWrap(true);
  warning.messageTxt->SetRaycastTarget(false);
  warning.panel = &panel.gameObject();
}

}  // namespace screens
