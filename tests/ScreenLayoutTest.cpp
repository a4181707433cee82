// Every screen of the game drawn for real at the phone and tablet shapes it must fit, with
// the one check a picture allows to be exact: no text runs into another. With
// WARLANES_SCREENSHOTS set to a folder, each screen is also saved there as a PNG to look at.

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/PoolManager.h"
#include "battle/TowerController.h"
#include "monetisation/CreditCardUI.h"
#include "monetisation/WebViewCanvas.h"
#include "monetisation/WebViewParams.h"
#include "platform/crypto/Crypto.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "support/DrawnScreen.h"
#include "support/ShellFixture.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/UnitGameView.h"
#include "ui/cards/CardCollectionView.h"
#include "ui/cards/CardDetailsView.h"
#include "ui/cards/CardView.h"
#include "ui/common/TutorialAnimation.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"
#include "ui/upgrade/UpgradeView.h"

namespace {

struct ScreenShape {
  const char* name;
  engine::Vec2 size;
};

const ScreenShape kShapes[] = {{"1920x1080", {1920, 1080}}, {"1280x720", {1280, 720}}, {"2400x1080", {2400, 1080}},
                               {"2340x1080", {2340, 1080}}, {"1600x720", {1600, 720}}, {"1024x768", {1024, 768}}};

}  // namespace

class ScreenLayout : public ShellFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  // A player well into the game: the last age with its longest mission done and unclaimed,
  // every card owned at some level, long balances.
  void LaunchAPlayerWithEverything() {
    store().SetInt("Tutorial", 5);
    store().SetInt(assets.gameConfig.playerStageDataTag, 4);
    store().SetInt("CurrentDailyTask", 1);
    store().SetInt("TaskProgress13", assets.dailyTaskConfig.dailyTaskList[13].taskTotal);
    for (int card = 0; card < static_cast<int>(assets.cardData.size()); ++card) {
      const std::string index = std::to_string(card);
      store().SetInt("UnlockCard" + index, 1);
      store().SetInt("CardLevel" + index, 1 + card % 4);
      store().SetInt("CardProgress" + index, card % 3);
    }
    devices.render = &screen;
    devices.atlas = &DrawnScreen::Atlas();
    LaunchToHome();
    scene().SetScreenSize(GetParam().size);
    main().renderer()->SetEnabled(false);  // only the frames looked at are drawn
    data().AddMoreCoin(987654);
    data().AddMoreGems(99999);
    Seconds(2);
  }

  // Draws the next frame, and saves it when asked to.
  void Draw(const std::string& name) {
    main().renderer()->SetEnabled(true);
    screen.Clear();
    Frames(1);
    main().renderer()->SetEnabled(false);
    if (const char* folder = std::getenv("WARLANES_SCREENSHOTS")) {
      std::string error;
      EXPECT_TRUE(screen.SavePng(std::string(folder) + "/" + name + "-" + GetParam().name + ".png", error)) << error;
    }
  }

  // Draws the screen as it stands and checks that its texts stand apart.
  void Look(const std::string& name) {
    SCOPED_TRACE(name + " at " + GetParam().name);
    Draw(name);
    for (const std::string& pair : OverlappingTexts(screen.texts())) {
      ADD_FAILURE() << "texts run into each other: " << pair;
    }
  }

  // Every tutorial arrow in sight, through one bounce, must lie on no text. The frames of the
  // bounce run undrawn while each arrow's place on every one of them is gathered into the space
  // it sweeps; then one drawn frame tells which arrows are in sight and where the texts are.
  // Answers how many arrows are in sight.
  int LookAtTheArrows(const std::string& name) {
    SCOPED_TRACE(name + " at " + GetParam().name);
    const auto arrows = scene().Find("Canvas")->GetComponentsInChildren<TutorialAnimation>();
    std::vector<engine::ScreenRect> swept;
    for (TutorialAnimation* arrow : arrows) swept.push_back(WorldBox(arrow->gameObject()));
    const int frames = static_cast<int>(2 * TutorialAnimation::kHalfPeriod * 60);
    for (int frame = 0; frame < frames; ++frame) {
      Frames(1);
      for (size_t i = 0; i < arrows.size(); ++i) swept[i] = Hull(swept[i], WorldBox(arrows[i]->gameObject()));
    }
    Draw(name);
    const auto drawn = screen.SpritesNamed("ui/icon/arrow-down");
    int inSight = 0;
    for (const engine::ScreenRect& sweep : swept) {
      if (std::none_of(drawn.begin(), drawn.end(),
                       [&](const engine::ScreenRect& arrow) { return engine::Overlaps(arrow, sweep); })) {
        continue;  // under a dialog's shade, or on a page that is not up
      }
      ++inSight;
      for (const DrawnScreen::TextBox& text : screen.texts()) {
        const engine::ScreenRect shared = engine::Intersect(sweep, text.box);
        EXPECT_FALSE(shared.w > 3 && shared.h > 3) << "the arrow covers \"" << text.text << "\"";
      }
    }
    return inSight;
  }

  static engine::ScreenRect WorldBox(const engine::GameObject& object) {
    engine::Vec3 corners[4];
    engine::RectTransform::Of(object)->GetWorldCorners(corners);
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const engine::Vec3& corner : corners) {
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      bottom = std::min(bottom, corner.y);
      top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
  }

  static engine::ScreenRect Hull(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - bottom};
  }

  // Runs game time until `done`, for at most `limit` seconds.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit && !done(); t += 0.1) Seconds(0.1);
    return done();
  }

  DrawnScreen screen{GetParam().size};
};

TEST_P(ScreenLayout, NoTextRunsIntoAnotherOnAnyScreen) {
  LaunchAPlayerWithEverything();
  for (int age = 0; age <= data().LastAge(); ++age) {
    if (age == 0) data().ResetEnemyStage();
    else data().NextEnemyStage();
    game().RefreshMap();
    ui().homeView->InitView();
    Frames(1);
    Look("home-age" + std::to_string(age));
  }
  // The longest mission line stays clear of the claim button beside it.
  engine::Vec3 corners[4];
  engine::RectTransform::Of(*scene().Find("Canvas/DailyTaskView/Card/Claim"))->GetWorldCorners(corners);
  const engine::ScreenRect claim{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  const std::string& mission = ui().dailyTaskView->taskProgressTxt->text();
  int drawn = 0;
  for (const DrawnScreen::TextBox& text : screen.texts()) {
    if (text.text != mission) continue;
    ++drawn;
    EXPECT_FALSE(engine::Overlaps(text.box, claim)) << mission << " runs into Claim";
  }
  EXPECT_EQ(drawn, 1);

  OpenTab("UpgradeTab");
  Look("upgrades");
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Header/EvolutionButton"));
  Seconds(0.3);
  Look("evolution");
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Pages/Evolution/Evolve"));
  Seconds(0.3);
  Look("evolve-question");
  ASSERT_TRUE(Click("Canvas/EvolveConfirmView/Box/Cancel"));
  Seconds(0.3);

  OpenTab("CardTab");
  Look("cards");
  ui().cardCollectionView->availableCardList[3]->ShowDetailCard();  // a stat that changes no battle number
  Seconds(0.4);
  Look("card-details");
  ui().cardDetailsView->HideView();
  Seconds(0.4);
  ui().cardCollectionView->availableCardList[2]->ShowDetailCard();  // a factor where lower is better
  Seconds(0.4);
  Look("card-details-food");
  ui().cardDetailsView->HideView();
  Seconds(0.4);
  ASSERT_TRUE(Click("Canvas/CardCollectionView/Page/Header/DrawTen"));
  Seconds(0.3);
  Look("cards-drawn");
  ASSERT_TRUE(Click("Canvas/CardOpenListView/Box/Close"));
  Seconds(0.3);

  OpenTab("SettingTab");
  Look("settings");
  OpenTab("StoreTab");
  Look("shop");
  game().BuySuccesss(3);  // a credited deposit's word under the gem counter
  Frames(1);
  Look("shop-gem-credit");
  game().BuyProduct(7);
  Seconds(0.3);
  ASSERT_TRUE(Click("Canvas/DepositInfoUI/No_Main/Info/Channels/credit_card"));
  Seconds(0.3);
  // A form half filled in: right marks, wrong ones with their messages, the CVC help open.
  CreditCardUI& card = *CreditCardUI::Instance(scene());
  card.if_cardnumber->SetValue("4111111111111111");
  card.if_carddate->SetValue("12/2");
  card.if_cardcvc->SetValue("9");
  card.if_firstname->SetValue("Maximiliana");
  card.if_email->SetValue("maximiliana.vandenberg@example.com");
  ASSERT_TRUE(Click("Canvas/CreditCardUI/No_Main/ScrollView/Content/InputField_CVC/Title/HelpBtn"));
  Seconds(0.4);
  Look("card-form");
  Seconds(2.5);  // the help closes itself
  ASSERT_TRUE(Click("Canvas/CreditCardUI/No_Main/_OnClose_"));
  Seconds(0.3);
  Look("deposit");
  // The checkout's developer panel over the deposit dialog, with a page script to show.
  WebViewParams checkout;
  checkout.order_no = "PCpaypal_17982307872";
  checkout.order_id = "2026-12-25-1798230787922-512790-45994";
  checkout.url = "http://127.0.0.1:1/checkout/PCpaypal_17982307872";
  checkout.sub_string = {"sandbox_pay_done", "sandbox_pay_cancel"};
  checkout.javascripts = {{"/checkout/", engine::crypto::Base64Encode(
                                             std::string_view("function all(){document.title='sandbox checkout';}"))}};
  WebViewCanvas::Instance(scene())->Show(card.commodity, checkout);
  Seconds(0.3);
  Look("checkout");
  for (const DrawnScreen::TextBox& text : screen.texts()) {
    EXPECT_NE(text.text, "Buy gems") << "the checkout's shade dims the deposit dialog under it";
  }
  WebViewCanvas::Instance(scene())->buyStatus = 3;  // as after its answer: closing asks nothing
  ASSERT_TRUE(Click("Canvas/WebViewCanvas/Editor/Close"));
  Seconds(0.3);
  ASSERT_TRUE(Click("Canvas/DepositInfoUI/No_Main/OnClose"));
  Seconds(0.3);
}

TEST_P(ScreenLayout, NoTextRunsIntoAnotherInBattle) {
  LaunchAPlayerWithEverything();
  // Each age's strongholds with their health numbers.
  for (int age = 0; age <= data().LastAge(); ++age) {
    if (age == 0) data().ResetEnemyStage();
    else data().NextEnemyStage();
    ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
    Seconds(0.5);
    Look("battle-age" + std::to_string(age));
    game().BackToHome();
    Seconds(0.5);
  }
  ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
  Seconds(20);
  for (UnitGameView* button : ui().battleView->unitGameViewArr) {
    if (button->gameObject().activeSelf()) engine::ui::Click(button->gameObject());
  }
  Seconds(8);
  ui().battleView->foodRewardBtn->SetActive(true);
  Look("battle");
  ASSERT_TRUE(Click("Canvas/BattleView/FoodBonus"));
  Look("battle-food-bonus");
  ASSERT_TRUE(Click("Canvas/BattleView/FoodBonusQuestion/No"));
  CollectCoins(1234);
  ASSERT_TRUE(Click("Canvas/BattleView/Pause"));
  Seconds(0.3);
  Look("pause");
  ASSERT_TRUE(Click("Canvas/PauseView/Box/Leave"));
  Look("pause-leave");
  ASSERT_TRUE(Click("Canvas/PauseView/Box/Question/Stay"));
  ASSERT_TRUE(Click("Canvas/PauseView/Box/Resume"));
  Seconds(0.3);

  game().Win();
  Seconds(2);
  Look("battle-end");
}

// Every arrow the tutorial shows, over every screen the player can reach while it is up: a new
// player goes through the tutorial for real, and at each step every tab it leaves open is looked
// at with its pages and dialogs.
TEST_P(ScreenLayout, TutorialArrowsCoverNoTextOnAnyScreenTheyShowOver) {
  devices.render = &screen;
  devices.atlas = &DrawnScreen::Atlas();
  LaunchToHome();  // a new player: every tab but Battle is locked
  scene().SetScreenSize(GetParam().size);
  main().renderer()->SetEnabled(false);
  Seconds(0.3);
  EXPECT_EQ(LookAtTheArrows("tutorial-battle-button"), 1);

  // The first battle: the arrow on the first unit button comes with the food, under the first
  // wave's banner.
  ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
  ASSERT_TRUE(RunUntil([&] { return ui().battleView->arrowObj->activeInHierarchy(); }, 30));
  EXPECT_EQ(LookAtTheArrows("tutorial-unit-button"), 1);
  SetFood(data().PlayerAge().unitData[0].foodGenerator);
  ASSERT_TRUE(Click("Canvas/BattleView/UnitButton0"));

  // The battle is lost with coins: the Defeat screen says what to do next, and home the arrow
  // is on the Upgrade tab.
  CollectCoins(150);
  game().poolManager->towerList[0]->Damage(1e9f);
  ASSERT_TRUE(RunUntil([&] { return ui().battleRewardView->isShow; }, 3));
  Look("tutorial-defeat");
  EXPECT_TRUE(ui().battleRewardView->hintTxt->gameObject().activeInHierarchy());
  ASSERT_TRUE(Click("Canvas/BattleRewardView/Box/Collect"));
  Seconds(2.5);
  EXPECT_EQ(LookAtTheArrows("tutorial-upgrade-tab"), 1);

  // The Upgrade tab: the arrow on food production, which goes with its page.
  OpenTab("UpgradeTab");
  EXPECT_EQ(LookAtTheArrows("tutorial-food-production"), 1);
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Header/EvolutionButton"));
  Seconds(0.3);
  EXPECT_EQ(LookAtTheArrows("tutorial-food-production-evolution"), 0);
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Header/UpgradesButton"));
  Seconds(0.3);

  // Food production bought: every tab opens, the arrow is on the Battle tab until it is opened.
  data().AddMoreCoin(data().GetFoodProductionUpgradePriceValue() + data().EvolveCost());
  data().AddMoreGems(5000);
  data().NewCard(0);
  Seconds(2);
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Pages/Upgrades/Food/Button"));
  ASSERT_TRUE(ui().bottomView->battleTab->arrowObj->activeInHierarchy());
  EXPECT_EQ(LookAtTheArrows("tutorial-battle-tab-upgrades"), 1);
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Header/EvolutionButton"));
  Seconds(0.3);
  EXPECT_EQ(LookAtTheArrows("tutorial-battle-tab-evolution"), 1);
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Pages/Evolution/Evolve"));
  Seconds(0.3);
  LookAtTheArrows("tutorial-battle-tab-evolve-question");
  ASSERT_TRUE(Click("Canvas/EvolveConfirmView/Box/Cancel"));
  Seconds(0.3);

  OpenTab("CardTab");
  EXPECT_EQ(LookAtTheArrows("tutorial-battle-tab-cards"), 1);
  ui().cardCollectionView->availableCardList[0]->ShowDetailCard();
  Seconds(0.4);
  LookAtTheArrows("tutorial-battle-tab-card-details");
  ui().cardDetailsView->HideView();
  Seconds(0.4);
  ASSERT_TRUE(Click("Canvas/CardCollectionView/Page/Header/DrawTen"));
  Seconds(0.3);
  LookAtTheArrows("tutorial-battle-tab-cards-drawn");
  ASSERT_TRUE(Click("Canvas/CardOpenListView/Box/Close"));
  Seconds(0.3);

  OpenTab("SettingTab");
  EXPECT_EQ(LookAtTheArrows("tutorial-battle-tab-settings"), 1);
  OpenTab("StoreTab");
  EXPECT_EQ(LookAtTheArrows("tutorial-battle-tab-shop"), 1);
  game().BuyProduct(7);
  Seconds(0.3);
  LookAtTheArrows("tutorial-battle-tab-deposit");
  ASSERT_TRUE(Click("Canvas/DepositInfoUI/No_Main/OnClose"));
  Seconds(0.3);

  OpenTab("BattleTab");
  EXPECT_EQ(data().tutorialStep(), 5);
  EXPECT_EQ(LookAtTheArrows("tutorial-done"), 0);
}

// The largest balances the store can hold read in full or abbreviated, and every counter and
// caption that shows one keeps its text inside its own box.
TEST_P(ScreenLayout, BalancesAtTheLargestValueFitTheirBoxes) {
  LaunchAPlayerWithEverything();
  data().AddMoreCoin(std::numeric_limits<int>::max());
  data().AddMoreGems(std::numeric_limits<int>::max());
  Seconds(2);
  ASSERT_EQ(data().coinCache(), std::numeric_limits<int>::max());
  ASSERT_EQ(data().gems(), std::numeric_limits<int>::max());
  const auto lookInside = [&](const std::string& name) {
    Look(name);
    for (const std::string& text : TextsOutOfTheirBoxes(screen.texts())) {
      ADD_FAILURE() << text << " runs out of its box";
    }
  };
  lookInside("balances-home");
  OpenTab("StoreTab");
  lookInside("balances-shop");
  OpenTab("UpgradeTab");
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Header/EvolutionButton"));
  Seconds(0.3);
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Pages/Evolution/Evolve"));
  Seconds(0.3);
  lookInside("balances-evolve-question");
  ASSERT_TRUE(Click("Canvas/EvolveConfirmView/Box/Cancel"));
  Seconds(0.3);
  OpenTab("BattleTab");
  ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
  Seconds(1);
  CollectCoins(std::numeric_limits<int>::max());
  ui().battleView->UpdateCoinTxt();  // as a landing coin does
  lookInside("balances-battle");
  ASSERT_TRUE(Click("Canvas/BattleView/Pause"));
  Seconds(0.3);
  ASSERT_TRUE(Click("Canvas/PauseView/Box/Leave"));
  lookInside("balances-pause-leave");
  ASSERT_TRUE(Click("Canvas/PauseView/Box/Question/Stay"));
  ASSERT_TRUE(Click("Canvas/PauseView/Box/Resume"));
  Seconds(0.3);
  game().Win();
  Seconds(2);
  lookInside("balances-battle-end");
}

// The notice that progress cannot be saved sits in the top bar, over every screen.
TEST_P(ScreenLayout, TheNoticeThatProgressCannotBeSavedStandsClearOfEveryText) {
  LaunchAPlayerWithEverything();
  // Another program holds the store, so the next write is refused and waits.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "prefs.db").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  data().AddMoreCoin(1);
  Seconds(2.1);
  ASSERT_TRUE(scene().Find("Canvas/SaveWarning/Panel")->activeSelf());
  Look("save-warning-home");
  // Nor does it cover a counter of the top bar, icon or balance.
  const engine::ScreenRect notice = WorldBox(*scene().Find("Canvas/SaveWarning/Panel"));
  for (const char* counter : {"Canvas/TopView/Bar/Gems", "Canvas/TopView/Bar/Coins"}) {
    EXPECT_FALSE(engine::Overlaps(notice, WorldBox(*scene().Find(counter)))) << "the notice covers " << counter;
  }
  OpenTab("SettingTab");  // the longest title
  Look("save-warning-settings");
  OpenTab("BattleTab");
  ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
  Seconds(1);
  Look("save-warning-battle");
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}

INSTANTIATE_TEST_SUITE_P(AtEveryShape, ScreenLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                           return std::string("s") + shape.param.name;
                         });
