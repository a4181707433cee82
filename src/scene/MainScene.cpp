/*
 * Puts the running game together: the constructor sets up the scene's systems, then Build makes
 * the objects, components and screens and ties them to each other. Components reach one another
 * through pointers set here and through context_, which fills up as the parts are made. Order
 * therefore counts: systems come before the code that looks them up, and the managers before the
 * screens that are given context_. Many callbacks hold references to components or to this object,
 * so they are good only while those live.
 */
#include "scene/MainScene.h"

#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "battle/PoolManager.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "monetisation/AdsControl.h"
#include "monetisation/CreditCardUI.h"
#include "monetisation/DepositCredit.h"
#include "monetisation/DepositInfoUI.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/DepositRecovery.h"
#include "monetisation/FreeAdsTimer.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WaittingUI.h"
#include "monetisation/WebViewCanvas.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/ads/NoFillAds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PlayWhenMade.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Tween.h"
#include "platform/http/HttpClient.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "progress/DataManager.h"
#include "progress/SaveKeeper.h"
#include "scene/InterfaceLayer.h"
#include "scene/ObjectTemplates.h"
#include "scene/ads/HouseAds.h"
#include "scene/screens/Screens.h"
#include "scene/sound/GameSounds.h"
#include "scene/sound/Music.h"
#include "ui/common/AudioManager.h"
#include "ui/common/GameScreens.h"
#include "util/HelperFuncs.h"

namespace {

// With no parent given, the scene gets a null transform. The check has to stay, since parent is
// null by default and must not be dereferenced then.
engine::GameObject& Object(engine::Scene& scene, const char* name, engine::GameObject* parent = nullptr) {
  return scene.CreateObject(name, parent ? &parent->transform() : nullptr);
}

void ApplySettings(AdsControl& ads, const AdsControlSettings& s) {
  ads.Android_AppID = s.Android_AppID;
  ads.IOS_AppID = s.IOS_AppID;
  ads.Android_Banner_Key = s.Android_Banner_Key;
  ads.Android_Interestital_Key = s.Android_Interestital_Key;
  ads.Android_RW_Key = s.Android_RW_Key;
  ads.IOS_Banner_Key = s.IOS_Banner_Key;
  ads.IOS_Interestital_Key = s.IOS_Interestital_Key;
  ads.IOS_RW_Key = s.IOS_RW_Key;
  ads.androidVideoGameId = s.androidVideoGameId;
  ads.iOSVideoGameId = s.iOSVideoGameId;
  ads.androidVideoAdUnitId = s.androidVideoAdUnitId;
  ads.iOSVideoAdUnitId = s.iOSVideoAdUnitId;
  ads.androidVideoRWAdUnitId = s.androidVideoRWAdUnitId;
  ads.iOSVideoRWAdUnitId = s.iOSVideoRWAdUnitId;
  ads.testMode = s.testMode;
  // The settings hold the type as a plain value and the cast does not check it, so it has to match
  // one of the ADS_TYPE values.
  ads.currentAdsType = static_cast<AdsControl::ADS_TYPE>(s.currentAdsType);
}

void ApplySettings(FunctionDefine& hub, const FunctionDefineSettings& s) {
  hub.payCenterUrl = s.payCenterUrl;
  hub.payCenterAppKey = s.payCenterAppKey;
  hub.payCenterAppSecret = s.payCenterAppSecret;
  hub.isOpenMessageEncrypt = s.isOpenMessageEncrypt;
  hub.messageEncryptKey = s.messageEncryptKey;
  hub.authKey = s.authKey;
  hub.buildCode = s.buildCode;
  hub.isPayCenter = s.isPayCenter;
  hub.serverEmail = s.serverEmail;
}

}  // namespace

MainScene::MainScene(const GameAssets& assets, const SceneSettings& settings, engine::PlayerPrefs& prefs, uint64_t seed,
                     MainSceneDevices devices)
    : assets_(assets),
      serverTime_([this] { return scene_.time().realtimeSinceStartup(); }),
      scene_(seed, &prefs),
      loop_(scene_) {
  scene_.layers() = MakeLayerTable(assets.physicsLayers);
  scene_.AddSystem<engine::Physics2D>(scene_);
  scene_.AddSystem<engine::http::HttpClient>();
  scene_.AddSystem<engine::TweenSystem>(scene_);
  engine::UiSystem& ui = engine::UiSystem::Of(scene_);
  // Drawing needs both a render device and an atlas. With either one absent the scene gets no
  // renderer and no interface layer, while the interface system and all the screens are still
  // built. The pointers are read here, before devices is moved from below.
  if (devices.render && devices.atlas) {
    renderer_ = &scene_.AddSystem<engine::Renderer2D>(scene_, *devices.render, *devices.atlas);
    interface_ = std::make_unique<InterfaceLayer>(ui, *devices.atlas);
    ui.SetSpriteSource(interface_.get());
    renderer_->AddScreenLayer(*interface_);
  }
  // Has to come before the two steps that look up DeviceServices: the HelperFuncs made below and
  // the platform check in Build.
  AddDevices(std::move(devices));
  RegisterObjectTemplates(scene_.templates(), assets);
  // Made before Build, which stores the raw pointer in the payment context and passes the object
  // to the tab pages.
  helperFuncs_ = std::make_unique<HelperFuncs>(scene_.random(), scene_.GetSystem<engine::DeviceServices>());
  Build(settings);
}

MainScene::~MainScene() {
  // The renderer and the interface system hold plain pointers to the layer. This body runs before
  // any member is destroyed, so both are still there to let go of it. The test mirrors the
  // constructor, where the two are made together or not at all.
  if (renderer_ && interface_) renderer_->RemoveScreenLayer(*interface_);
  engine::UiSystem::Of(scene_).SetSpriteSource(nullptr);
}

void MainScene::AddDevices(MainSceneDevices devices) {
  // Build asks for this system to decide whether music is worth making, so leaving it out is what
  // marks a silent run. The sound library below is added either way.
  if (devices.openAudio) {
    engine::AudioDevice::Options audio;
    audio.driver = devices.audioDriver;
    scene_.AddSystem<engine::AudioDevice>(scene_, audio);
  }
  AddGameSounds(scene_.AddSystem<engine::AudioLibrary>(), assets_.soundConfig);
  scene_.AddSystem<engine::Haptics>();
  // There is a DeviceServices in every case, the caller's or the recording one, so Build can use
  // it without a null check. The web view host has no such stand-by, and Build passes on whether
  // one was found.
  if (devices.deviceServices) scene_.AdoptSystem(std::move(devices.deviceServices));
  else scene_.AddSystem<engine::RecordingDeviceServices>();
  if (devices.webViewHost) scene_.AdoptSystem(std::move(devices.webViewHost));
}

void MainScene::AddAds(AdsControl& ads, const AdsControlSettings& settings, HouseAdView& houseAdView) {
  // Only the exact text "house" picks the house ads; any other value, a misspelt one included,
  // gives the backend that fills nothing. In both cases one object serves as mobileAds and
  // videoAds, so the two share its state.
  if (settings.backend == "house") {
    auto& house = scene_.AdoptSystem(std::make_unique<HouseAds>(scene_.time(), houseAdView));
    ads.mobileAds = &house;
    ads.videoAds = &house;
  } else {
    auto& none = scene_.AdoptSystem(std::make_unique<engine::ads::NoFillAds>(scene_.time()));
    ads.mobileAds = &none;
    ads.videoAds = &none;
  }
}

void MainScene::Build(const SceneSettings& settings) {
  engine::Scene& s = scene_;
  s.Build([&] {
    engine::GameObject& cameraObject = Object(s, "Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(assets_.scene.camera.position);
    cameraObject.AddComponent<engine::Camera>().orthographicSize = assets_.scene.camera.orthographicSize;

    engine::GameObject& sound = Object(s, "AudioManager");
    auto& audio = sound.AddComponent<AudioManager>();
    audio.soundConfig = &assets_.soundConfig;
    audio.gameSound = &Object(s, "GameSound", &sound).AddComponent<engine::AudioSource>();
    audio.characterSound = &Object(s, "CharacterSound", &sound).AddComponent<engine::AudioSource>();
    engine::GameObject& musicObject = Object(s, "BackgroundMusic", &sound);
    auto& music = musicObject.AddComponent<engine::AudioSource>();
    music.loop = true;
    music.playOnAwake = true;
    audio.backgroundMusic = &music;
    // The music is made on a worker while the game starts, and plays once it is made; a run
    // that opened no sound device makes none, as nobody would hear it.
    if (s.GetSystem<engine::AudioDevice>()) {
      // The clip is asked for under the same name that the starter below is given, so the two have
      // to stay equal for the music to be found.
      s.GetSystem<engine::AudioLibrary>()->MakeInBackground(kMusicClipName);
      auto& starter = musicObject.AddComponent<engine::PlayWhenMade>();
      starter.source = &music;
      starter.clipName = kMusicClipName;
    }
    // Holds the two effect sources only; the music source is kept apart in backgroundMusic.
    audio.soundList = {audio.gameSound, audio.characterSound};

    FunctionDefine& hub = Object(s, "FunctionDefine").AddComponent<FunctionDefine>(serverTime_);
    ApplySettings(hub, settings.functionDefine);
    AdsControl& ads = Object(s, "AdsControl").AddComponent<AdsControl>();
    ApplySettings(ads, settings.adsControl);
    auto& gameServer = Object(s, "HttpManager").AddComponent<NetWork::HttpManager>();
    auto& payCenter = Object(s, "PayCenterHttpManager").AddComponent<NetWorkPayC::PayCenterHttpManager>();
    // Both servers' managers share one settings hub and one server clock, so a change to either is
    // seen by both.
    gameServer.settings = &hub;
    payCenter.settings = &hub;
    gameServer.serverTime = &serverTime_;
    payCenter.serverTime = &serverTime_;
    // A reference into context_, not a copy. Only part of it is filled here: orders, deposit, card
    // and checkout are set further down as they are made, and whoever holds the address of this
    // context sees them then.
    PaymentContext& payments = context_.payments;
    payments.hub = &hub;
    payments.gameServer = &gameServer;
    payments.payCenter = &payCenter;
    payments.helperFuncs = helperFuncs_.get();

    engine::GameObject& managers = Object(s, "GameManager");
    auto& game = managers.AddComponent<GameManager>();
    auto& data = managers.AddComponent<DataManager>();
    auto& pool = managers.AddComponent<PoolManager>();
    auto& waves = managers.AddComponent<WaveManager>();
    auto& session = managers.AddComponent<BattleSession>();
    waves.waveConfig = assets_.waveConfig;
    session.game = &game;
    session.data = &data;
    session.pool = &pool;
    game.dataManager = &data;
    game.poolManager = &pool;
    game.waveManager = &waves;
    game.session = &session;
    game.devKeys = settings.devKeys;
    game.ads = &ads;
    // Asks at each call instead of keeping the answer, so a change of the sound setting counts
    // from the next call on.
    game.soundOn = [this] { return AudioManager::SoundOn(scene_); };
    game.events.wavesStarted.Subscribe(&audio, &AudioManager::PlayStartBattle);
    game.events.baseHit.Subscribe(&audio, &AudioManager::VibrateOnHit);
    game.events.baseDestroyed.Subscribe(&audio, &AudioManager::PlayExplosion);
    // The screen builders below are given context_, so these four pointers are set before the
    // first of them runs.
    context_.game = &game;
    context_.data = &data;
    context_.audio = &audio;
    context_.ads = &ads;
    auto& gameScreens = managers.AddComponent<GameScreens>();
    gameScreens.context = &context_;
    auto& freeAds = Object(s, "FreeAdsTimer", &managers).AddComponent<FreeAdsTimer>();
    freeAds.DefaultFreeAds = assets_.scene.freeAdsTimer.DefaultFreeAds;
    freeAds.SimpleHourFormat = assets_.scene.freeAdsTimer.SimpleHourFormat;
    game.freeAdsTimer = &freeAds;
    gameManager_ = &game;

    auto& orders = managers.AddComponent<DepositOrders>();
    payments.orders = &orders;
    auto& recovery = managers.AddComponent<DepositRecovery>();
    game.depositOrders = &orders;
    recovery.payments = &payments;
    // Holds a reference to the GameManager, which sits on the same object as the recovery.
    recovery.grant = [&game](int product) { game.BuySuccesss(product); };
    auto& credit = managers.AddComponent<DepositCredit>();
    credit.payments = &payments;
    // The same callback as the recovery's, so a product granted by either path goes through the
    // one call on the GameManager. It has to be copied after recovery.grant is set; earlier it
    // would be an empty function, and calling that throws.
    credit.grant = recovery.grant;
    // A failed charge wakes the recovery through this callback, so the hub needs no pointer to it.
    hub.afterChargeFailed = [&recovery] { recovery.Wake(); };

    data.Configure(assets_);
    managers.AddComponent<SaveKeeper>();
    pool.initAmount = assets_.scene.poolManager.initAmount;
    pool.maxUnitsPerSide = assets_.scene.poolManager.maxUnitsPerSide;
    pool.bloodVfxPrefab = assets_.scene.poolManager.bloodVfxPrefab.name;
    pool.poolParent = &Object(s, "Pool").transform();

    engine::Canvas& canvas = engine::Canvas::Create(s, "Canvas");
    // The whole 1920x1080 layout stays on screen, whatever the screen's shape.
    canvas.SetScaleMode(engine::Canvas::ScaleMode::Expand);
    engine::RectTransform& root = canvas.rectTransform();
    // Screens stack in this order, later ones on top.
    screens::BuildHome(root, context_);
    screens::BuildTabPages(root, context_, settings, *helperFuncs_);
    screens::BuildBattle(root, context_, assets_);
    screens::BuildDailyTask(root, context_);
    screens::BuildTopBar(root, context_);
    screens::BuildBottomBar(root, context_);
    screens::BuildDialogs(root, context_);
    gameScreens.Attach();
    DepositInfoUI& deposit = screens::BuildDeposit(root, settings.testPayments);
    // The dialog and the payment context point at each other: the dialog reaches the servers and
    // orders through payments, and code holding payments reaches the dialog. The card form and the
    // checkout below are tied in the same way.
    deposit.payments = &payments;
    payments.deposit = &deposit;
    game.depositDialog = &deposit;
    deposit.serverTime = &serverTime_;
    CreditCardUI& card = screens::BuildCreditCard(root);
    card.payments = &payments;
    payments.card = &card;
    card.callbackUrl = settings.creditCardUI.callbackUrl;
    // The names are compared exactly, letter case included, so any other platform name passes
    // false as the last argument of BuildCheckout.
    const std::string platform = s.GetSystem<engine::DeviceServices>()->platformName();
    WebViewCanvas& checkout = screens::BuildCheckout(root, s.GetSystem<engine::webview::WebViewHost>() != nullptr,
                                                     platform == "Android" || platform == "iOS");
    // The checkout closes the other two payment dialogs through these callbacks, so both have to
    // be built before it.
    checkout.hideDepositDialog = [&deposit] { deposit.CloseUI(); };
    checkout.closeCardDialog = [&card] { card.CloseUI(); };
    checkout.payments = &payments;
    payments.checkout = &checkout;
    // The dialogs live as long as the scene, as the recovery does.
    recovery.holdQueries = [this, deposit = &deposit, card = &card, checkout = &checkout] {
      // True while any one of the five is up. With only the card form shown, the first two tests
      // fail, the third answers true and the rest are skipped. loadingView_ is read through this
      // at each call because it is set only further down, so nothing may call this before
      // BuildLoading has returned.
      return loadingView_->gameObject().activeSelf() || deposit->IsShown() || card->IsShown() ||
             checkout->IsVisible() || WaittingUI::HasOpenedUI(scene_);
    };
    screens::BuildSaveWarning(root);
    loadingView_ = &screens::BuildLoading(root, settings);
    loadingView_->game = &game;
    // The ads component was made early, so that the GameManager and context_ could point at it,
    // but it gets its backend only here: the house ads need a view on the finished canvas. The
    // view is built whichever backend is chosen.
    AddAds(ads, settings.adsControl, screens::BuildHouseAd(root));
    // Last on the canvas, so its cells cover every screen.
    WaittingUI& waiting = screens::BuildWaitingOverlay(root);
    // Both managers share this one overlay, so requests to either server show the same waiting
    // screen.
    gameServer.overlay = &waiting;
    payCenter.overlay = &waiting;
  });
}
