/*
 * Runs the shop page and the ad layer inside a launched game, pressing buttons by scene path and
 * reading gems, coins, texts, colours and sounds back. Stored values, settings and devices are set
 * before the launch, because the launched game takes them up from there. The shop tests enter
 * through OpenShop, which brings up the Store tab; the two ad tests launch without opening it.
 * Some checks follow a change with no frame between, so the view has to react inside the call that
 * made the change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/Drawing.h"
#include "monetisation/AdsControl.h"
#include "monetisation/DepositInfoUI.h"
#include "monetisation/FreeAdsTimer.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/ads/HouseAdView.h"
#include "support/LogCapture.h"
#include "support/ShellFixture.h"
#include "ui/common/AffordColor.h"
#include "ui/shop/ShopView.h"
#include "ui/upgrade/UpgradeView.h"

namespace {

using ID = Config::IAPPackageID;
const std::string kPage = "Canvas/ShopView/Page/";

class Shop : public ShellFixture {
 protected:
  // Gems and stage are written to the store before the launch, so the game loads them like saved
  // progress. On return the shop is the visible tab, which the clicks on paths under kPage rely
  // on.
  void OpenShop(int gems = 0, int stage = 0) {
    store().SetInt(assets.gameConfig.gemTag, gems);
    store().SetInt(assets.gameConfig.playerStageDataTag, stage);
    LaunchWithTutorialDone();
    ASSERT_TRUE(OpenTab("StoreTab"));
    ASSERT_TRUE(ui().shopView->isShow);
  }
  ShopView& shop() { return *ui().shopView; }
  // A missing object or text gives a marker holding the path instead of a null access, so a
  // renamed node shows up by name in the failed comparison.
  std::string TextAt(const std::string& path) {
    engine::GameObject* object = scene().Find(kPage + path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
};

TEST_F(Shop, CoinPackagesCostTheirGemsGiveTheAgesCoinsAndARefusalIsSilent) {
  // 50 gems cover package 0 exactly and leave package 1 out of reach, so one launch shows both
  // button colours.
  OpenShop(50, 2);
  EXPECT_EQ(TextAt("Packages/Coins0/Amount"), "4.00 k");
  EXPECT_EQ(TextAt("Packages/Coins1/Amount"), "10.00 k");
  EXPECT_EQ(TextAt("Packages/Coins2/Buy/Price"), "200");
  EXPECT_EQ(shop().coinPackageBtn[0]->color(), AffordColor(data(), true));
  EXPECT_EQ(shop().coinPackageBtn[1]->color(), AffordColor(data(), false));

  // Pressed twice and once more a frame later: the 50 gems buy one package.
  ASSERT_TRUE(Click(kPage + "Packages/Coins0/Buy"));
  // Drops the sound of the successful purchase, so the empty Heard() below speaks for the two
  // refused presses alone.
  ForgetSound();
  Click(kPage + "Packages/Coins0/Buy");
  Frames(1);
  Click(kPage + "Packages/Coins0/Buy");
  EXPECT_EQ(data().gems(), 0);
  EXPECT_EQ(data().coinCache(), 4000);
  EXPECT_EQ(Heard(), "") << "a refused purchase is silent";
  EXPECT_EQ(shop().coinPackageBtn[0]->color(), AffordColor(data(), false));

  // These calls bypass the buttons, so PurchaseCoins itself has to refuse: 49 gems are one short
  // of package 0, and the indices 3 and -1 must change neither gems nor coins.
  data().AddMoreGems(49);
  shop().PurchaseCoins(0);
  shop().PurchaseCoins(3);
  shop().PurchaseCoins(-1);
  EXPECT_EQ(data().gems(), 49);
  EXPECT_EQ(data().coinCache(), 4000);
}

TEST_F(Shop, ThePackagesFollowTheGemsTheMomentTheyChangeWithTheTabOpen) {
  OpenShop(0);
  ASSERT_EQ(shop().coinPackageBtn[0]->color(), AffordColor(data(), false));
  // A credit from elsewhere (a deposit, a mission, a development pack) lights what it covers
  // at once, before the top bar shows the new total.
  data().AddMoreGems(100);
  // 100 gems reach packages 0 and 1 but not package 2 at 200. Taking 60 away leaves 40, under the
  // 50 of package 0, so both go dark again. No frame runs in between, so the colours must change
  // within AddMoreGems and SubGems.
  EXPECT_EQ(shop().coinPackageBtn[0]->color(), AffordColor(data(), true));
  EXPECT_EQ(shop().coinPackageBtn[1]->color(), AffordColor(data(), true));
  EXPECT_EQ(shop().coinPackageBtn[2]->color(), AffordColor(data(), false));
  data().SubGems(60);
  EXPECT_EQ(shop().coinPackageBtn[0]->color(), AffordColor(data(), false));
  EXPECT_EQ(shop().coinPackageBtn[1]->color(), AffordColor(data(), false));
}

TEST_F(Shop, TheFreeRewardGivesFiftyGemsPerClaimLeftAndShowsTheCounter) {
  OpenShop();
  // Plain white leaves the button's picture untinted, which is how an available Claim looks.
  const engine::Color lit{1, 1, 1, 1};
  EXPECT_EQ(TextAt("Packages/FreeGems/Left"), "3");
  EXPECT_EQ(TextAt("Packages/FreeGems/Timer"), "FREE");
  EXPECT_EQ(shop().freeAdsClaimBtn->color(), lit);
  ASSERT_TRUE(Click(kPage + "Packages/FreeGems/Claim"));
  EXPECT_EQ(data().gems(), 50);
  EXPECT_EQ(TextAt("Packages/FreeGems/Left"), "2");
  // The countdown text is checked only after a frame has run; by then a little of the half hour is
  // gone, hence 29:59 and not 30:00.
  Frames(1);
  EXPECT_EQ(TextAt("Packages/FreeGems/Timer"), "29:59");
  // The running countdown does not block a claim while some are left: two more presses take the
  // count from 2 to 0 and the gems from 50 to 150.
  Click(kPage + "Packages/FreeGems/Claim");
  Click(kPage + "Packages/FreeGems/Claim");
  EXPECT_EQ(data().gems(), 150);
  EXPECT_EQ(game().freeAdsTimer->freeAdsNumber, 0);
  EXPECT_EQ(TextAt("Packages/FreeGems/Left"), "0");
  EXPECT_EQ(shop().freeAdsClaimBtn->color(), AffordColor(data(), false)) << "no lit Claim with none left";

  // With none left the press only clicks.
  ForgetSound();
  Click(kPage + "Packages/FreeGems/Claim");
  EXPECT_EQ(data().gems(), 150);
  EXPECT_EQ(LastSound(), assets.soundConfig.TabButtonDown.name);
  EXPECT_EQ(store().GetInt(FreeAdsTimer::FREE_ADS_SAVEKEY), 0);

  // A reward coming back lights the Claim again.
  game().freeAdsTimer->GiveOneLife();
  // The count and the colour are read without a frame in between, so GiveOneLife has to reach the
  // open page by itself.
  EXPECT_EQ(TextAt("Packages/FreeGems/Left"), "1");
  EXPECT_EQ(shop().freeAdsClaimBtn->color(), lit);
}

TEST_F(Shop, PackagesGrantTheirGemsOrNothingAndNoAdsRemovesAdsForGood) {
  OpenShop();
  struct Case {
    ID id;
    int gems;
  };
  // Packs 4 to 7 grant nothing, yet their press must still click like the others.
  const Case cases[] = {{ID::gems_pack1, 500}, {ID::gems_pack2, 100}, {ID::gems_pack3, 2000}, {ID::gems_pack4, 0},
                        {ID::gems_pack5, 0},   {ID::gems_pack6, 0},   {ID::gems_pack7, 0}};
  for (const Case& c : cases) {
    // Gems pile up over the loop (500, then 600, then 2600), so each pack is judged by the
    // difference it makes.
    const int before = data().gems();
    ForgetSound();
    shop().BuyIAPPackage(c.id);
    EXPECT_EQ(data().gems() - before, c.gems) << static_cast<int>(c.id);
    EXPECT_EQ(LastSound(), assets.soundConfig.TabButtonDown.name);
  }
  // Every launch has removed ads already, so NoAds shows as owned.
  EXPECT_TRUE(scene().Find(kPage + "Packages/NoAds/Owned")->activeInHierarchy());
  EXPECT_FALSE(scene().Find(kPage + "Packages/NoAds/Buy")->activeInHierarchy());
  // Deleting the key undoes the removal made at launch, and InitView then brings the page in line
  // with the store. Without that call the Buy button would still be hidden and the click could not
  // land.
  store().DeleteKey(AdsControl::kRemoveAdsKey);
  shop().InitView();
  ASSERT_TRUE(Click(kPage + "Packages/NoAds/Buy"));
  EXPECT_EQ(store().GetInt(AdsControl::kRemoveAdsKey), 1);
  EXPECT_TRUE(scene().Find(kPage + "Packages/NoAds/Owned")->activeInHierarchy());
}

TEST_F(Shop, DepositProductsShowTheirGemsAndOpenTheDepositDialogForTheirProduct) {
  OpenShop();
  EXPECT_EQ(TextAt("Products/Product1/Gems"), "500");
  EXPECT_EQ(TextAt("Products/Product7/Gems"), "50000");
  EXPECT_EQ(TextAt("Products/Product7/Buy/Caption"), "$500");
  ASSERT_TRUE(Click(kPage + "Products/Product4/Buy"));
  // The dialog must carry the product that was pressed: Product4 arrives as id 4 with an amount of
  // 50.
  DepositInfoUI& deposit = *DepositInfoUI::Instance(scene());
  EXPECT_TRUE(deposit.IsShown());
  EXPECT_EQ(deposit.commodity.id, 4);
  EXPECT_EQ(deposit.commodity.amount, 50.0);
  EXPECT_EQ(data().gems(), 0) << "gems come only when the charge succeeds";
}

TEST_F(Shop, GemPacksWithoutPaymentAreOfferedOnlyWithDevelopmentKeys) {
  // The flag is set ahead of each launch, since the page already has or lacks the packs when
  // OpenShop returns. NewPlayer separates the two launches.
  settings.devKeys = false;
  OpenShop();
  EXPECT_EQ(scene().Find(kPage + "DevelopmentPacks"), nullptr);
  NewPlayer();
  settings.devKeys = true;
  OpenShop();
  ASSERT_TRUE(Click(kPage + "DevelopmentPacks/Pack1"));
  EXPECT_EQ(data().gems(), 500);
}

// The page drawn with the real fonts at every screen shape of the layout: it stays between
// the bars, every text fits its place, and no text runs into another.
TEST_F(Shop, ThePageFitsEveryScreenAndNoTextOverlapsAnother) {
  // Screen, fonts and atlas are prepared before OpenShop, because the launch picks up the render
  // context and atlas through the pointers in devices.
  std::string error;
  auto screen = engine::SoftwareScreen::Create(1920, 1080, error);
  ASSERT_TRUE(screen) << error;
  app::Drawing drawing;
  ASSERT_TRUE(app::PrepareDrawing(screen->renderer(), drawing, error)) << error;
  devices.render = drawing.context.get();
  devices.atlas = &drawing.atlas;
  settings.devKeys = true;
  // The widest values: a last-age amount and a running countdown.
  OpenShop(0, static_cast<int>(assets.stageConfig.size()) - 1);
  // The loop below only measures boxes, so drawing stays off until the optional picture at the
  // end.
  main().renderer()->SetEnabled(false);
  shop().FreeCoin();

  struct Box {
    std::string path;
    engine::Rect2D rect;
  };
  const engine::Vec2 screens[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {2340, 1080}, {1600, 720}, {1024, 768}};
  for (engine::Vec2 size : screens) {
    scene().SetScreenSize(size);
    // Frames run after the resize so the layout has followed the new size before any corner is
    // read.
    Frames(2);
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    std::vector<Box> texts;
    // Walks the page depth first with its own stack. An inactive object is dropped before its
    // children are pushed, so a hidden branch is left out as a whole.
    std::vector<engine::GameObject*> stack{scene().Find("Canvas/ShopView")};
    while (!stack.empty()) {
      engine::GameObject* object = stack.back();
      stack.pop_back();
      if (!object->activeInHierarchy()) continue;
      for (engine::Transform* child : object->transform().children()) stack.push_back(&child->gameObject());
      engine::Text* text = object->GetComponent<engine::Text>();
      if (!text || text->text().empty()) continue;
      engine::Vec3 corners[4];
      text->rectTransform().GetWorldCorners(corners);
      // Corners 0 and 2 lie diagonally opposite, so their difference is the width and height of
      // the place on the screen.
      const engine::Rect2D place{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
      // Screen size per layout unit. A label 40 units high that shows 30 high has scale 0.75, so a
      // font of 20 counts as 15 and passes the minimum of 14, while one of 18 counts as 13.5 and
      // fails.
      const float scale = place.height / text->rectTransform().rect().height;
      const engine::Vec2 need = text->PreferredSize(*drawing.context);
      const std::string path = object->name() + " \"" + text->text() + "\"";
      // The half unit of slack absorbs rounding in the layout and the text measuring.
      EXPECT_LE(need.x * scale, place.width + 0.5f) << path << " is wider than its place";
      EXPECT_LE(need.y * scale, place.height + 0.5f) << path << " is taller than its place";
      EXPECT_GE(text->fontSize() * scale, 14) << path << " is too small to read";
      EXPECT_GE(place.x, 0) << path;
      EXPECT_LE(place.max().x, size.x) << path;
      // The box the text takes, centred in its place as the labels here are laid out.
      const float x = text->alignment() == engine::TextAlign::MiddleLeft ? place.x
                      : text->alignment() == engine::TextAlign::MiddleRight
                          ? place.max().x - need.x * scale
                          : place.x + (place.width - need.x * scale) / 2;
      texts.push_back({path, {x, place.y + (place.height - need.y * scale) / 2, need.x * scale, need.y * scale}});
    }
    // Guards the checks around it: with few or no texts found, the loops would pass without
    // proving anything.
    EXPECT_GT(texts.size(), 30u);
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const engine::Rect2D &a = texts[i].rect, &b = texts[j].rect;
        // Two boxes are apart when one ends before the other begins on either axis. Touching edges
        // count as apart, and starting j at i + 1 tests each pair once.
        const bool apart = a.max().x <= b.x || b.max().x <= a.x || a.max().y <= b.y || b.max().y <= a.y;
        EXPECT_TRUE(apart) << texts[i].path << " runs into " << texts[j].path;
      }
    }
  }
  // The picture is written only when the variable is set, and its value goes to SavePng as the
  // target. The renderer must be on again and a frame run after Clear, or the image would stay
  // empty.
  if (const char* folder = std::getenv("WARLANES_SHOP_PICTURE")) {
    scene().SetScreenSize({1920, 1080});
    main().renderer()->SetEnabled(true);
    screen->Clear();
    Frames(1);
    ASSERT_TRUE(screen->SavePng(folder, error)) << error;
  }
}

// The house ads fill after a short delay, show full screen with a countdown, raise the
// events of a device SDK and hand the reward over when the ad is watched and closed.
TEST_F(Shop, AHouseRewardedAdShowsCountsDownAndRewardsOnClose) {
  LaunchWithTutorialDone();
  AdsControl& ads = *AdsControl::Instance(scene());
  // Waits out the fill delay; before it no ad is ready to show.
  Seconds(1.1);
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());
  auto* view = scene().Find("Canvas/HouseAd")->GetComponent<HouseAdView>();
  LogCapture log;
  int rewards = 0;
  // The callback counts instead of setting a flag, so a reward handed over twice would fail the
  // check for exactly one.
  ads.ShowRewardAd([&](const engine::ads::Reward&) { ++rewards; });
  EXPECT_TRUE(view->IsShowing());
  for (const char* line :
       {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.", "Rewarded ad paid 0 USD."}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_EQ(view->countdownTxt->text(), "Close in 5");
  EXPECT_FALSE(Click("Canvas/HouseAd/FullScreen/Close")) << "no close before the countdown ends";
  ASSERT_TRUE(Click("Canvas/HouseAd/FullScreen/Panel"));
  EXPECT_TRUE(log.Contains("Rewarded ad was clicked."));
  // Just past the five seconds of the countdown, after which Close accepts the press it refused
  // above.
  Seconds(5.1);
  ASSERT_TRUE(Click("Canvas/HouseAd/FullScreen/Close"));
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(view->IsShowing());
  EXPECT_TRUE(log.Contains("Rewarded ad full screen content closed."));
  // The watched ad is used up, so availability drops until the load started by the close has
  // waited its own delay.
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  Seconds(1.1);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "closing loaded the next";
}

TEST_F(Shop, TheNoFillBackendFailsEveryLoadWithAClearError) {
  settings.adsControl.backend = "none";
  // Capturing starts before the launch because the ads load during it, and the failure is logged
  // there.
  LogCapture log;
  LaunchWithTutorialDone();
  Frames(2);
  // Exactly one error: the failed load is not repeated within these frames.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Rewarded ad failed to load an ad with error : no fill"), 1);
  EXPECT_FALSE(AdsControl::Instance(scene())->IsRewardedVideoAvailable());
  // With nothing loaded the callback must not run, so it fails the test if it does; the one "not
  // ready" error is the whole answer.
  AdsControl::Instance(scene())->ShowRewardAd([](const engine::ads::Reward&) { FAIL(); });
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Rewarded ad is not ready yet."), 1);
}

}  // namespace
