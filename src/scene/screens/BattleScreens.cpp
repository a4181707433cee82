#include <string>

#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/ObjectTemplates.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"
#include "scene/ui/Widgets.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/PauseView.h"
#include "ui/battle/UnitGameView.h"
#include "ui/common/UIManager.h"

namespace screens {
namespace {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;

void BuildUnitButtons(RectTransform& hud, BattleView& battle, BattleSession& session, int slots) {
  constexpr float kWidth = 220, kGap = 24;
  const float total = slots * kWidth + (slots - 1) * kGap;
  float x = -total / 2 + kWidth / 2;
  for (int i = 0; i < slots; ++i) {
    const std::string name = "UnitButton" + std::to_string(i);
    RectTransform& slot = Node(hud, name.c_str(), {kBottom, {x, 30}, {kWidth, 230}, {0.5f, 0}});
    Panel(slot, "Face", "ui/button/secondary", {kCenter, {0, 0}, {kWidth, 230}});
    UnitGameView& button = slot.gameObject().AddComponent<UnitGameView>();
    button.context = battle.context;
    button.unitIndex = i;
    button.session = &session;
    button.unitIcon = &Picture(slot, "Icon", "", {kCenter, {0, 22}, {170, 150}});
    button.unitIcon->SetRaycastTarget(false);
    RectTransform& cost = Node(slot, "Cost", {kBottom, {0, 12}, {170, 52}, {0.5f, 0}});
    Picture(cost, "Food", "ui/icon/food", {kLeft, {40, 0}, {48, 48}, kCenter}).SetRaycastTarget(false);
    button.foodTxt =
        &Label(cost, "Value", "", 42, {kLeft, {72, 0}, {96, 52}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
    engine::Image& mask =
        Panel(slot, "Mask", "ui/rounded", {kCenter, {0, 0}, {kWidth, 230}}, {0.05f, 0.05f, 0.1f, 0.6f});
    mask.SetRaycastTarget(false);
    button.maskItem = &mask.gameObject();
    Pressable(slot, [&button] { button.GenerateUnit(); });
    battle.unitGameViewArr.push_back(&button);
    x += kWidth + kGap;
  }
}

}  // namespace

void BuildBattle(RectTransform& canvas, SceneContext& context, const GameAssets& assets) {
  BattleView& battle = AddView<BattleView>(canvas, "BattleView", context);
  battle.Follow(*context.game->session);
  RectTransform& hud = Rect(battle);
  battle.coinPrefab = kFlyingCoinTemplate;

  // Food: the meter and the count, bottom left.
  RectTransform& food = Node(hud, "Food", {kBottomLeft, {40, 40}, {380, 150}, {0, 0}});
  Panel(food, "Back", "ui/panel/dark", {kCenter, {0, 0}, {380, 150}}, {1, 1, 1, 0.9f});
  Picture(food, "Icon", "ui/icon/food", {kLeft, {80, 18}, {96, 96}, kCenter});
  battle.foodTxt =
      &Label(food, "Value", "0", 64, {kLeft, {145, 18}, {215, 90}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  Panel(food, "MeterBack", "ui/bar/back", {kBottom, {0, 18}, {330, 30}, {0.5f, 0}});
  battle.foodProductionProgress =
      &Panel(food, "Meter", "ui/bar/fill", {kBottom, {0, 18}, {330, 30}, {0.5f, 0}}, {1.0f, 0.72f, 0.3f, 1});
  battle.foodProductionProgress->SetType(engine::Image::Type::Filled);
  battle.foodProductionProgress->SetFillOrigin(engine::FillOrigin::Left);

  BuildUnitButtons(hud, battle, *context.game->session, assets.unitSlotCount);
  // The tutorial points at the first unit button.
  if (!battle.unitGameViewArr.empty()) battle.arrowObj = TutorialArrow(Rect(*battle.unitGameViewArr.front()), 15);

  // The battle's coins, top middle under the top bar; coins fly here.
  // As wide as the top bar's counters, so that any count of coins fits.
  RectTransform& coins = Node(hud, "Coins", {kTop, {0, -190}, {400, 84}});
  Panel(coins, "Back", "ui/rounded", {kCenter, {0, 0}, {400, 84}}, {0, 0, 0, 0.45f});
  engine::Image& coinIcon = Picture(coins, "Icon", "ui/icon/coin", {kLeft, {50, 0}, {76, 76}, kCenter});
  battle.coinImage = &coinIcon.transform();
  battle.coinInGameTxt =
      &Label(coins, "Value", "0", 46, {kLeft, {100, 0}, {290, 80}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  // Flying coins live in a full-screen layer whose local positions are screen pixels, with the
  // counter's landing point in the same frame.
  RectTransform& flight = Fill(hud, "CoinFlight");
  flight.SetPivot({0, 0});
  battle.coinRootPanel = &flight.transform();
  RectTransform& landing = Node(flight, "Landing", {kBottomLeft, {0, 0}, {10, 10}});
  landing.transform().SetPosition(coinIcon.transform().position());
  battle.targetRoot = &landing.transform();

  // Pause, beside the battle's coins, clear of both bases' health bars.
  engine::Button& pause = TextButton(hud, "Pause", "ui/button/secondary", "", 0, {kTop, {280, -190}, {100, 100}},
                                     [&battle] { battle.PauseGame(); });
  Picture(Rect(pause), "Icon", "ui/icon/pause", {kCenter, {0, 0}, {64, 64}}).SetRaycastTarget(false);

  // The food bonus, above the food meter: beside it, it would cover the first unit button.
  // Its press asks first; the question's Buy spends the gems.
  engine::Button& bonus =
      TextButton(hud, "FoodBonus", "ui/button/warning", "", 0, {kBottomLeft, {40, 210}, {250, 150}, {0, 0}},
                 [&battle] { battle.AskFoodBonus(); });
  RectTransform& bonusFace = Rect(bonus);
  Label(bonusFace, "Title", "Food bonus", 34, {kTop, {0, 6}, {300, 50}, {0.5f, 0}}, TextAlign::MiddleCenter, kWhite,
        true)
      .SetRaycastTarget(false);
  Picture(bonusFace, "Food", "ui/icon/food", {kLeft, {60, 22}, {70, 70}, kCenter}).SetRaycastTarget(false);
  battle.foodRewardTxt =
      &Label(bonusFace, "Value", "", 50, {kLeft, {96, 22}, {140, 70}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  Picture(bonusFace, "Gem", "ui/icon/gem", {kLeft, {70, -38}, {44, 44}, kCenter}).SetRaycastTarget(false);
  Label(bonusFace, "Price", std::to_string(BattleView::kFoodBonusGems), 34, {kLeft, {96, -38}, {120, 50}, {0, 0.5f}},
        TextAlign::MiddleLeft, kWhite, true);
  battle.foodRewardBtn = &bonus.gameObject();
  // The question above the button and its caption, so that a second press on the button
  // cannot answer it.
  RectTransform& ask = Node(hud, "FoodBonusQuestion", {kBottomLeft, {40, 420}, {600, 220}, {0, 0}});
  Panel(ask, "Back", "ui/panel/dark", {kCenter, {0, 0}, {600, 220}});
  battle.foodBonusQuestionTxt =
      &Label(ask, "Caption", "", 36, {kTop, {0, -16}, {560, 70}, {0.5f, 1}}, TextAlign::MiddleCenter, kWhite, true);
  TextButton(ask, "No", "ui/button/secondary", "No", 40, {kBottomLeft, {24, 24}, {240, 100}, {0, 0}},
             [&battle] { battle.CancelFoodBonus(); });
  engine::Button& buy =
      TextButton(ask, "Buy", "ui/button/primary", "Buy", 40, {kBottomRight, {-24, 24}, {240, 100}, {1, 0}}, nullptr);
  // The food counter pops when the bonus lands; a press the gems do not cover shakes Buy.
  buy.onClick.AddListener(
      Answered(Rect(buy), &battle.foodTxt->rectTransform(), [&battle] { return battle.WatchAds(); }));
  battle.foodBonusQuestion = &ask.gameObject();
  ask.gameObject().SetActive(false);

  // The wave banner across the middle.
  battle.wavePanel = &Panel(hud, "WavePanel", "ui/rounded", {kCenter, {0, 180}, {760, 130}});
  battle.wavePanel->SetRaycastTarget(false);
  battle.wavePanel->gameObject().SetActive(false);
  battle.waveTxt =
      &Label(hud, "WaveText", "", 76, {kCenter, {0, 180}, {760, 130}}, TextAlign::MiddleCenter, kWhite, true);
  battle.waveTxt->gameObject().SetActive(false);
  // The outcome of a battle that pays nothing, under the wave banner's place.
  // Narrow enough to stay clear of the mission panel at the right.
  RectTransform& outcome = Node(hud, "Outcome", {kCenter, {0, -10}, {700, 170}});
  Panel(outcome, "Back", "ui/rounded", {kCenter, {0, 0}, {700, 170}}, {0, 0, 0, 0.55f}).SetRaycastTarget(false);
  battle.outcomeTxt =
      &Label(outcome, "Caption", "", 110, {kCenter, {0, 0}, {660, 160}}, TextAlign::MiddleCenter, kGold, true);
  battle.outcomeTxt->SetRaycastTarget(false);
  battle.outcomePanel = &outcome.gameObject();
  outcome.gameObject().SetActive(false);
  context.screens.battleView = &battle;
}

void BuildDialogs(RectTransform& canvas, SceneContext& context) {
  UIManager& ui = context.screens;

  BuildCardDialogs(canvas, context);
  BuildEvolveConfirm(canvas, context);

  BattleRewardView& reward = AddView<BattleRewardView>(canvas, "BattleRewardView", context);
  reward.session = context.game->session;
  RectTransform& box = Dialog(reward, {980, 660}, "Victory!", &reward.titleTxt);
  RectTransform& coins = Node(box, "Coins", {kCenter, {0, 40}, {520, 130}});
  Picture(coins, "Icon", "ui/icon/coin", {kLeft, {70, 0}, {110, 110}, kCenter});
  // The amount may reach past the group towards the dialog's edge: the largest one is that wide.
  reward.rewardTxt =
      &Label(coins, "Value", "0", 84, {kLeft, {150, 0}, {530, 120}, {0, 0.5f}}, TextAlign::MiddleLeft, kInk, true);
  // Between the coins and the buttons, after the loss that leads the tutorial on.
  reward.hintTxt = &Label(box, "Hint", "Tip: upgrade food production on the Upgrade tab", 36,
                          {kCenter, {0, -70}, {900, 60}}, TextAlign::MiddleCenter, kInk);
  reward.hintTxt->gameObject().SetActive(false);
  TextButton(box, "Collect", "ui/button/secondary", "Collect", 48, {kBottom, {-220, 60}, {380, 130}, {0.5f, 0}},
             [&reward] { reward.Close(); });
  TextButton(box, "CollectDouble", "ui/button/primary", "Collect x2", 48, {kBottom, {220, 60}, {380, 130}, {0.5f, 0}},
             [&reward] { reward.WatchAds(); });
  ui.battleRewardView = &reward;

  PauseView& pause = AddView<PauseView>(canvas, "PauseView", context);
  pause.session = context.game->session;
  RectTransform& pauseBox = Dialog(pause, {1000, 620}, "Paused");
  engine::Button& resume = TextButton(pauseBox, "Resume", "ui/button/primary", "Resume", 50,
                                      {kCenter, {0, 20}, {460, 130}}, [&pause] { pause.Close(); });
  engine::Button& leave = TextButton(pauseBox, "Leave", "ui/button/warning", "Leave battle", 44,
                                     {kCenter, {0, -150}, {460, 120}}, [&pause] { pause.SureBtn(); });
  pause.choice = {&resume.gameObject(), &leave.gameObject()};
  // The question in the choice's place. Where Leave battle was there is no answer, so that a
  // second press meant for it answers nothing; Leave lies clear of the home screen's battle
  // button too, which a third press would otherwise start a battle with.
  RectTransform& question = Node(pauseBox, "Question", {kCenter, {0, 0}, {1000, 620}});
  pause.leaveTxt = &Label(question, "Caption", "", 40, {kCenter, {0, 85}, {760, 110}}, TextAlign::MiddleCenter, kInk);
  pause.leaveTxt->SetWrap(true);
  TextButton(question, "Stay", "ui/button/primary", "Stay", 46, {kCenter, {-250, -130}, {340, 120}},
             [&pause] { pause.CancelLeave(); });
  TextButton(question, "Leave", "ui/button/warning", "Leave", 46, {kCenter, {290, -130}, {300, 120}},
             [&pause] { pause.ConfirmLeave(); });
  pause.leavePanel = &question.gameObject();
  question.gameObject().SetActive(false);
  ui.pauseView = &pause;
}

LoadingView& BuildLoading(RectTransform& canvas, const SceneSettings& settings) {
  RectTransform& root = Fill(canvas, "LoadingView");
  auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
  auto& loading = root.gameObject().AddComponent<LoadingView>();
  loading.canvasGroup = &group;
  loading.timeLoading = settings.loadingView.timeLoading;
  Backdrop(root, "Back", "ui/rounded", {0.09f, 0.1f, 0.16f, 1});
  Label(root, "Title", "WARLANES", 170, {kCenter, {0, 120}, {1600, 220}}, TextAlign::MiddleCenter, kGold, true);
  Label(root, "Tagline", "Hold the lane through five ages", 48, {kCenter, {0, -10}, {1400, 80}},
        TextAlign::MiddleCenter, kWhite);
  Panel(root, "BarBack", "ui/bar/back", {kCenter, {0, -180}, {900, 44}});
  loading.progressBar = &Panel(root, "Bar", "ui/bar/fill", {kCenter, {0, -180}, {900, 44}}, kGold);
  loading.progressBar->SetType(engine::Image::Type::Filled);
  loading.progressBar->SetFillAmount(0);
  return loading;
}

}  // namespace screens
