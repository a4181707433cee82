// Every screen of the game drawn for real at the phone and tablet shapes it must fit, with
// the one check a picture allows to be exact: no text runs into another. With
// WARLANES_SCREENSHOTS set to a folder, each screen is also saved there as a PNG to look at.

#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
    for (const std::string& pair : OverlappingTexts(screen.texts())) ADD_FAILURE() << "texts run into each other: " << pair;
  }

  // Follows the tutorial arrow through one bounce and checks that it never lies on a text.
  void LookAtTheArrow(const std::string& name) {
    SCOPED_TRACE(name + " at " + GetParam().name);
    constexpr int kSamples = 8;
    for (int sample = 0; sample < kSamples; ++sample) {
      Seconds(2 * TutorialAnimation::kHalfPeriod / kSamples);
      Draw(name);
      const auto arrows = screen.SpritesNamed("ui/icon/arrow-down");
      ASSERT_FALSE(arrows.empty()) << "the arrow is up";
      for (const engine::ScreenRect& arrow : arrows) {
        for (const DrawnScreen::TextBox& text : screen.texts()) {
          const engine::ScreenRect shared = engine::Intersect(arrow, text.box);
          EXPECT_FALSE(shared.w > 3 && shared.h > 3) << "the arrow covers \"" << text.text << "\"";
        }
      }
    }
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
  checkout.javascripts = {{"/checkout/", engine::crypto::Base64Encode(std::string_view(
                                             "function all(){document.title='sandbox checkout';}"))}};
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

  OpenTab("BattleTab");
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
  Look("battle");
  ASSERT_TRUE(Click("Canvas/BattleView/Pause"));
  Seconds(0.3);
  Look("pause");
  ASSERT_TRUE(Click("Canvas/PauseView/Box/Resume"));
  Seconds(0.3);

  CollectCoins(1234);
  game().Win();
  Seconds(2);
  Look("battle-end");
}

TEST_P(ScreenLayout, TutorialArrowsCoverNoText) {
  devices.render = &screen;
  devices.atlas = &DrawnScreen::Atlas();
  LaunchToHome();  // a new player: the arrow on the battle button
  scene().SetScreenSize(GetParam().size);
  main().renderer()->SetEnabled(false);
  Seconds(0.3);
  LookAtTheArrow("tutorial-battle-button");

  BottomView& bar = *ui().bottomView;
  ui().homeView->HideArrow();
  bar.TutorialStep2();
  LookAtTheArrow("tutorial-upgrade-tab");
  bar.upgradeTab->HideArrow();
  bar.TutorialStep3();
  LookAtTheArrow("tutorial-battle-tab");
  bar.battleTab->HideArrow();

  OpenTab("UpgradeTab");
  ui().upgradeView->ShowArrow();
  LookAtTheArrow("tutorial-food-production");
  ui().upgradeView->HideArrow();

  OpenTab("BattleTab");
  ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
  Seconds(0.3);
  SetFood(3);
  ui().battleView->ShowArrow();
  LookAtTheArrow("tutorial-unit-button");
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
