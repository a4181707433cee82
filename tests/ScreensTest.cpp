/*
 * Drives the shell's screens the way a player would and checks what is shown, heard and stored. A
 * test launches the shell, either with the tutorial done or as a new player, then acts by clicking
 * a scene path or calling a view directly. Effects play out over time, so it next advances the run
 * with Seconds or Frames and reads the view's state. Timed effects are sampled just before and
 * just after the expected moment, which makes the order and size of the waits part of each check.
 */
#include <limits>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "scene/ObjectTemplates.h"
#include "support/ShellFixture.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/FlyingCoin.h"
#include "ui/cards/CardCollectionView.h"
#include "ui/cards/CardDetailsView.h"
#include "ui/common/AudioManager.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"
#include "ui/home/TopView.h"
#include "ui/settings/SettingView.h"
#include "ui/shop/ShopView.h"
#include "ui/upgrade/UpgradeView.h"

using Tab = BottomView::TAB_STATE;

class Screens : public ShellFixture {};

// A plain view and a popup differ in when isShow changes. The shop reports it only when its 0.1 s
// fade has ended, while the popup reports it at once and animates its scale from 0.55 to 1.
TEST_F(Screens, ViewsFadeInAndOutInATenthOfASecondAndPopupsPopFromSmall) {
  LaunchWithTutorialDone();
  ShopView& shop = *ui().shopView;
  shop.ShowView();
  EXPECT_EQ(shop.canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(shop.isShow);
  EXPECT_TRUE(shop.canvasGroup->blocksRaycasts()) << "an arriving view covers the screen behind it";
  EXPECT_FALSE(shop.canvasGroup->interactable()) << "and takes presses once it is shown";
  // This is the middle of the fade. The wide bounds of 0.2 to 0.8 tolerate easing and frame
  // rounding, yet fail if the view jumps straight to either end.
  Seconds(0.05);
  EXPECT_GT(shop.canvasGroup->alpha(), 0.2f);
  EXPECT_LT(shop.canvasGroup->alpha(), 0.8f);
  // 0.05 + 0.07 = 0.12 s in total, just past the end of the fade.
  Seconds(0.07);
  EXPECT_TRUE(shop.isShow);
  EXPECT_TRUE(shop.canvasGroup->interactable());
  EXPECT_TRUE(shop.canvasGroup->blocksRaycasts());

  shop.HideView();
  Seconds(0.05);
  EXPECT_FALSE(shop.canvasGroup->interactable()) << "a hiding view takes no input from the start of its fade";
  EXPECT_FALSE(shop.canvasGroup->blocksRaycasts());
  EXPECT_GT(shop.canvasGroup->alpha(), 0.2f);
  Seconds(0.07);
  EXPECT_FALSE(shop.isShow);
  EXPECT_FALSE(shop.canvasGroup->blocksRaycasts());

  CardDetailsView& popup = *ui().cardDetailsView;
  popup.ShowView();
  EXPECT_TRUE(popup.isShow);
  EXPECT_FLOAT_EQ(popup.rootTrans->localScale().x, 0.55f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(popup.rootTrans->localScale().x, 1.0f);
  popup.ShowView();
  EXPECT_FLOAT_EQ(popup.rootTrans->localScale().x, 0.55f) << "shown again, it pops from small again";
  Seconds(0.3);
  popup.HideView();
  EXPECT_FALSE(popup.canvasGroup->interactable()) << "a hiding popup takes no input";
  // The popup takes longer to leave than a view: still shown at 0.1 s, gone by 0.1 + 0.15 = 0.25
  // s.
  Seconds(0.1);
  EXPECT_TRUE(popup.isShow);
  Seconds(0.15);
  EXPECT_FALSE(popup.isShow);
  // Hiding shrinks only to 0.85, so the next showing has to set the starting 0.55 itself.
  EXPECT_FLOAT_EQ(popup.rootTrans->localScale().x, 0.85f);
}

TEST_F(Screens, EachTabShowsItsPageAndTitleAndOnlyBattleShowsTheDailyPanel) {
  LaunchWithTutorialDone();
  struct Case {
    const char* tab;
    Tab state;
    const char* title;
    BaseView* page;
  };
  // Each row names a different tab from the row before it, so every click after the first is a
  // real switch; a click on the current tab would be refused.
  const Case cases[] = {
      {"UpgradeTab", Tab::UPGRADE, "Upgrade", ui().upgradeView},
      {"CardTab", Tab::CARD_COLLECTION, "Card", ui().cardCollectionView},
      {"SettingTab", Tab::SETTING, "Setting", ui().settingView},
      {"StoreTab", Tab::SHOP, "Shop", ui().shopView},
      {"BattleTab", Tab::BATTLE, "Battle", ui().homeView},
  };
  BaseView* pages[] = {ui().homeView, ui().upgradeView, ui().cardCollectionView, ui().settingView, ui().shopView};
  for (const Case& c : cases) {
    ASSERT_TRUE(Click(std::string("Canvas/BottomView/Bar/") + c.tab)) << c.tab;
    // Outlasts the 0.1 s fade, because the page being left keeps isShow true until its fade ends.
    Seconds(0.15);
    EXPECT_EQ(ui().bottomView->currentTab, c.state) << c.tab;
    EXPECT_EQ(ui().topView->titleTxt->text(), c.title);
    // Comparing the two booleans checks both directions: the chosen page is shown and the other
    // four are not.
    for (BaseView* page : pages) EXPECT_EQ(page->isShow, page == c.page) << c.tab;
    EXPECT_EQ(ui().dailyTaskView->isShow, c.state == Tab::BATTLE) << c.tab;
  }
}

// On phone screens wider than 16:9 and on 4:3 tablets the whole layout stays on the screen:
// the bars reach from edge to edge, the tab pages fit between them and a dialog's shade
// covers everything.
TEST_F(Screens, TheLayoutFitsTheScreenAtEveryAspectRatio) {
  LaunchWithTutorialDone();
  // An element's rectangle in screen pixels.
  auto onScreen = [&](const char* path) {
    engine::Rect2D r;
    engine::GameObject* object = scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return r;
    engine::Vec3 corners[4];
    engine::RectTransform::Of(*object)->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, the lower left and the upper right, so their
    // difference gives width and height for an element that is not rotated.
    return engine::Rect2D{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  };
  // Half a pixel absorbs the rounding of scaled layouts.
  constexpr float kSlack = 0.5f;
  // From 4:3 (1024x768) through 16:9 (1920x1080, 1280x720) to 20:9 (2400x1080, 1600x720).
  const engine::Vec2 screens[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {2340, 1080}, {1600, 720}, {1024, 768}};
  for (engine::Vec2 screen : screens) {
    scene().SetScreenSize(screen);
    Frames(2);
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    const engine::Rect2D top = onScreen("Canvas/TopView/Bar"), bottom = onScreen("Canvas/BottomView/Bar");
    for (const engine::Rect2D& bar : {top, bottom}) {
      EXPECT_NEAR(bar.x, 0, kSlack);
      EXPECT_NEAR(bar.width, screen.x, kSlack);
    }
    // Y grows upwards: the top bar ends at the screen's height and the bottom bar starts at 0.
    EXPECT_NEAR(top.max().y, screen.y, kSlack);
    EXPECT_NEAR(bottom.y, 0, kSlack);
    for (const char* path : {"Canvas/UpgradeView/Page", "Canvas/CardCollectionView/Page"}) {
      const engine::Rect2D page = onScreen(path);
      EXPECT_GE(page.x, 0) << path;
      EXPECT_LE(page.max().x, screen.x) << path;
      EXPECT_GE(page.y, bottom.max().y - kSlack) << path;
      EXPECT_LE(page.max().y, top.y + kSlack) << path;
    }
    const engine::Rect2D dim = onScreen("Canvas/CardDetailsView/Dim");
    EXPECT_NEAR(dim.width, screen.x, kSlack);
    EXPECT_NEAR(dim.height, screen.y, kSlack);
  }
}

TEST_F(Screens, RefusedTabSwitchesChangeNothingButStillClick) {
  LaunchToHome();  // a new player: only the Battle tab is open
  BottomView& bar = *ui().bottomView;
  const std::string click = assets.soundConfig.TabButtonDown.name;
  Seconds(0.2);
  // Two reasons for refusal are covered: Upgrade and Store are still locked, and Battle is already
  // the current tab.
  for (const char* refused : {"UpgradeTab", "StoreTab", "BattleTab"}) {
    // Cleared on every pass, so that an earlier click's sound cannot satisfy the check for this
    // one.
    ForgetSound();
    ASSERT_TRUE(Click(std::string("Canvas/BottomView/Bar/") + refused));
    EXPECT_EQ(bar.currentTab, Tab::BATTLE) << refused;
    EXPECT_EQ(LastSound(), click) << refused;
  }
  EXPECT_TRUE(bar.upgradeTab->lockObj->activeSelf());
  EXPECT_FALSE(bar.upgradeTab->mainIconObj->activeSelf());

  // A tab whose animation runs refuses too.
  bar.TutorialStep4();
  bar.ShowUpgradeNoSound();
  EXPECT_TRUE(bar.battleTab->isSliding);
  // Battle was left a moment ago and is still sliding, so this call is dropped, not queued. The
  // same call succeeds once the 0.15 s wait has let the slide finish.
  bar.ShowBattleNoSound();
  EXPECT_EQ(bar.currentTab, Tab::UPGRADE);
  Seconds(0.15);
  bar.ShowBattleNoSound();
  EXPECT_EQ(bar.currentTab, Tab::BATTLE);
}

TEST_F(Screens, TheTopBarShowsANewBalanceWhenItsArrivalEffectEnds) {
  LaunchWithTutorialDone();
  TopView& top = *ui().topView;
  // Both balances grow at the same instant, so all the waits below count from one start: gems are
  // read at 0.6 and 0.7 s, coins at 1.7 and 1.8 s.
  data().AddMoreCoin(1500);
  data().AddMoreGems(7);
  Seconds(0.6);
  EXPECT_EQ(top.gemCacheTxt->text(), "0");
  Seconds(0.1);
  EXPECT_EQ(top.gemCacheTxt->text(), "7") << "gems show 0.65 s after the effect starts";
  Seconds(1.0);
  EXPECT_EQ(top.coinCacheTxt->text(), "0");
  Seconds(0.1);
  EXPECT_EQ(top.coinCacheTxt->text(), "1.50 k") << "coins show 1.75 s after the effect starts";
  for (engine::Transform* icon : top.coinVfx) EXPECT_FALSE(icon->gameObject().activeSelf());
}

// Six digits of gems fit the counter and read in full; from a million on they shorten as
// coins do.
TEST_F(Screens, TheGemCounterShortensFromAMillionGems) {
  LaunchWithTutorialDone();
  TopView& top = *ui().topView;
  const struct {
    int total;
    const char* text;
  } cases[] = {{999999, "999999"}, {1000000, "1.00 m"}, {std::numeric_limits<int>::max(), "2147.48 m"}};
  for (const auto& c : cases) {
    // AddMoreGems takes an increment, so the current balance is subtracted. Ascending totals keep
    // each increment positive and within int: the last is 2147483647 - 1000000 = 2146483647.
    data().AddMoreGems(c.total - data().gems());
    // Writes the text directly instead of waiting for the arrival effect to do it.
    top.UpdateGemTxt();
    EXPECT_EQ(top.gemCacheTxt->text(), c.text) << c.total;
  }
}

TEST_F(Screens, EachGemOfTheArrivalEffectChimesAsItLands) {
  LaunchWithTutorialDone();
  data().AddMoreGems(7);
  Seconds(0.3);  // the first gem landed at 0.25 s
  ForgetSound();
  Seconds(0.1);  // the second lands at 0.4 s, before the counter's pulse settles at 0.65 s
  const std::string heard = Heard();
  bool chimed = false;
  // The chime may be any of the configured clips, so one match is enough.
  for (const auto& clip : assets.soundConfig.CoinCollected) chimed |= heard == clip.name;
  EXPECT_TRUE(chimed) << "heard \"" << heard << "\"";
}

TEST_F(Screens, ADroppedCoinLandsAfterItsDelayAndCountsWhenTheCounterHasPulsed) {
  LaunchWithTutorialDone();
  ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
  BattleView& battle = *ui().battleView;
  engine::GameObject* coin = scene().Instantiate(kFlyingCoinTemplate, {0, 0, 0});
  ASSERT_NE(coin, nullptr);
  coin->transform().SetParent(battle.coinRootPanel, false);
  // Tells whether the object still exists. The raw coin pointer must not be used after the last
  // wait, when the coin has been destroyed and this reference reads false.
  engine::Ref<engine::GameObject> ref(coin);
  std::vector<engine::Vec3> path = {{400, 400, 0}, {700, 900, 0}, battle.targetRoot->localPosition()};
  // The drop is registered before the flight, yet coinInGame stays 0 even after the landing; the
  // 30 appears only once the counter has pulsed.
  session().DropCoin(30);
  FlyingCoin& flying = *coin->GetComponent<FlyingCoin>();
  // The counter and the callback are set before the flight starts, as the end of the flight relies
  // on them.
  flying.counter = battle.coinImage;
  flying.landed = [&battle](int value) { battle.CoinLanded(value); };
  flying.StartFly(path, 30, 1.2f);
  Seconds(1.9);
  EXPECT_TRUE(coin->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(coin->activeSelf()) << "it lands 1.95 s after it starts";
  EXPECT_EQ(session().coinInGame(), 0);
  Seconds(0.25);
  EXPECT_EQ(session().coinInGame(), 30) << "and counts at 2.2 s";
  EXPECT_EQ(battle.coinInGameTxt->text(), "30");
  EXPECT_FALSE(ref);
}

TEST_F(Screens, SwitchesAreStoredAndSoundOffSilencesEverySoundButTheMusic) {
  LaunchWithTutorialDone();
  for (const char* key : {"Music", "Sound", "Haptic"}) EXPECT_EQ(store().GetInt(key), 1) << key;
  SettingView& setting = *ui().settingView;
  setting.InitView();
  EXPECT_TRUE(setting.soundOn->activeSelf());
  EXPECT_FALSE(setting.soundOff->activeSelf());

  setting.ToggleSound();
  AudioManager& audio = *AudioManager::instance(scene());
  EXPECT_EQ(store().GetInt("Sound"), 0);
  EXPECT_FALSE(setting.soundOn->activeSelf());
  for (engine::AudioSource* source : audio.soundList) EXPECT_EQ(source->volume, 0.0f);
  ForgetSound();
  audio.PlayBtnDown();
  audio.PlayCoinCollect();
  // With the switch off a new sound is not even started, beyond the sources' volume being 0.
  EXPECT_FALSE(audio.gameSound->isPlaying());
  EXPECT_TRUE(audio.backgroundMusic->isPlaying());
  EXPECT_FALSE(AudioManager::SoundOn(scene())) << "units and bases ask the same switch";

  // Leaves sound on and music off. The two stored values then differ, so the checks after the
  // restart would notice swapped keys or a return to the defaults of 1.
  setting.ToggleSound();
  setting.ToggleMusic();
  Restart();
  LaunchToHome();
  // The restart replaces the scene, so the manager is looked up again; the references taken above
  // belong to the old one.
  EXPECT_EQ(AudioManager::instance(scene())->musicState, 0);
  EXPECT_EQ(AudioManager::instance(scene())->soundState, 1);
  EXPECT_EQ(AudioManager::instance(scene())->backgroundMusic->volume, 0.0f);
}

TEST_F(Screens, SettingsLinksOpenInTheBrowserAndContactOpensThePrefilledMail) {
  LaunchWithTutorialDone();
  auto& device = *scene().GetSystem<engine::RecordingDeviceServices>();
  SettingView& setting = *ui().settingView;
  setting.Privacy();
  setting.JoinReddit();
  setting.RateUs();
  // Stops the test here if a link is absent, since the entries are indexed below.
  ASSERT_EQ(device.openedUrls.size(), 3u);
  EXPECT_EQ(device.openedUrls[0], settings.settingView.privacyUrl);
  EXPECT_EQ(device.openedUrls[1], settings.settingView.redditUrl);
  const std::string& mail = device.openedUrls[2];
  // Only the fixed start and the closing prompt are compared; the text between them is left open.
  // In the encoded body %20 is a space and %0A a line break.
  EXPECT_TRUE(mail.starts_with("mailto:" + settings.functionDefine.serverEmail + "?subject=Contact%20us&body=ID:"));
  EXPECT_NE(mail.find("%0A------------------------------%0APlease%20tell%20us%20how%20can%20we%20help%20you:%0A"),
            std::string::npos);
}

TEST_F(Screens, DevelopmentKeysReplayTheEffectsWithoutTouchingABalance) {
  // Set before the launch, so the shell starts with the development keys enabled.
  settings.devKeys = true;
  LaunchWithTutorialDone();
  scene().input().PressKey(engine::Key::Space);
  // The key has to stay down for a frame so that an update can see the press.
  Frames(1);
  scene().input().ReleaseKey(engine::Key::Space);
  EXPECT_TRUE(ui().topView->coinVfx[0]->gameObject().activeSelf());
  // The icons fly, but no coins were added: the effect is display only.
  EXPECT_EQ(data().coinCache(), 0);
}
