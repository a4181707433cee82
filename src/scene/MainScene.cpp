#include "scene/MainScene.h"

#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "battle/PoolManager.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "monetisation/AdsControl.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WaittingUI.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/engine/Camera.h"
#include "platform/http/HttpClient.h"
#include "platform/physics/Physics2D.h"
#include "progress/DataManager.h"
#include "scene/ObjectTemplates.h"
#include "ui/BattleRewardView.h"
#include "ui/BattleView.h"
#include "ui/BottomTabItem.h"
#include "ui/BottomView.h"
#include "ui/CardCollectionView.h"
#include "ui/CardDetailsView.h"
#include "ui/CardOpenListView.h"
#include "ui/DailyTaskView.h"
#include "ui/HomeView.h"
#include "ui/PauseView.h"
#include "ui/SettingView.h"
#include "ui/ShopView.h"
#include "ui/TopView.h"
#include "ui/UpgradeView.h"
#include "util/ServerTimeTool.h"

namespace {

engine::GameObject& Object(engine::Scene& scene, const char* name, engine::GameObject* parent = nullptr) {
  return scene.CreateObject(name, parent ? &parent->transform() : nullptr);
}

// A marker that starts hidden, such as a tutorial arrow.
engine::GameObject* Hidden(engine::Scene& scene, const char* name, engine::GameObject& parent) {
  engine::GameObject& object = Object(scene, name, &parent);
  object.SetActive(false);
  return &object;
}

template <class View>
View& AddView(engine::Scene& scene, const char* name, engine::GameObject& canvas) {
  return Object(scene, name, &canvas).AddComponent<View>();
}

BottomTabItem* AddTab(engine::Scene& scene, const char* name, engine::GameObject& bar, bool withArrow) {
  engine::GameObject& tab = Object(scene, name, &bar);
  auto& item = tab.AddComponent<BottomTabItem>();
  item.lockObj = Hidden(scene, "Lock", tab);
  item.mainIconObj = &Object(scene, "Icon", &tab);
  if (withArrow) item.arrowObj = Hidden(scene, "Arrow", tab);
  return &item;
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

MainScene::MainScene(const GameAssets& assets, const SceneSettings& settings, engine::PlayerPrefs& prefs,
                     uint64_t seed)
    : assets_(assets), scene_(seed, &prefs), loop_(scene_) {
  scene_.layers() = MakeLayerTable(assets.physicsLayers);
  scene_.AddSystem<engine::Physics2D>(scene_);
  scene_.AddSystem<engine::http::HttpClient>();
  RegisterObjectTemplates(scene_.templates(), assets);
  ServerTimeTool::SetRealtimeSource([this] { return scene_.time().realtimeSinceStartup(); });
  Build(settings);
}

MainScene::~MainScene() { ServerTimeTool::SetRealtimeSource(nullptr); }

void MainScene::Build(const SceneSettings& settings) {
  engine::Scene& s = scene_;
  s.Build([&] {
    engine::GameObject& cameraObject = Object(s, "Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(assets_.scene.camera.position);
    cameraObject.AddComponent<engine::Camera>().orthographicSize = assets_.scene.camera.orthographicSize;

    ApplySettings(Object(s, "FunctionDefine").AddComponent<FunctionDefine>(), settings.functionDefine);
    Object(s, "AdsControl").AddComponent<AdsControl>();
    Object(s, "HttpManager").AddComponent<NetWork::HttpManager>();
    Object(s, "PayCenterHttpManager").AddComponent<NetWorkPayC::PayCenterHttpManager>();

    engine::GameObject& managers = Object(s, "GameManager");
    auto& game = managers.AddComponent<GameManager>();
    auto& data = managers.AddComponent<DataManager>();
    auto& pool = managers.AddComponent<PoolManager>();
    auto& waves = managers.AddComponent<WaveManager>();
    data.Configure(assets_);
    waves.waveConfig = assets_.waveConfig;
    game.dataManager = &data;
    game.poolManager = &pool;
    game.waveManager = &waves;
    game.devKeys = settings.devKeys;
    gameManager_ = &game;

    engine::GameObject& canvas = Object(s, "Canvas");
    UIManager& ui = game.uiManager;
    ui.homeView = &AddView<HomeView>(s, "HomeView", canvas);
    ui.homeView->arrowObj = Hidden(s, "Arrow", ui.homeView->gameObject());
    ui.bottomView = &AddView<BottomView>(s, "BottomView", canvas);
    engine::GameObject& bar = ui.bottomView->gameObject();
    ui.bottomView->settingTab = AddTab(s, "SettingTab", bar, false);
    ui.bottomView->upgradeTab = AddTab(s, "UpgradeTab", bar, true);
    ui.bottomView->battleTab = AddTab(s, "BattleTab", bar, true);
    ui.bottomView->cardTab = AddTab(s, "CardTab", bar, false);
    ui.bottomView->storeTab = AddTab(s, "StoreTab", bar, false);
    ui.topView = &AddView<TopView>(s, "TopView", canvas);
    ui.dailyTaskView = &AddView<DailyTaskView>(s, "DailyTaskView", canvas);
    ui.battleView = &AddView<BattleView>(s, "BattleView", canvas);
    ui.battleView->arrowObj = Hidden(s, "Arrow", ui.battleView->gameObject());
    ui.battleRewardView = &AddView<BattleRewardView>(s, "BattleRewardView", canvas);
    ui.upgradeView = &AddView<UpgradeView>(s, "UpgradeView", canvas);
    ui.cardCollectionView = &AddView<CardCollectionView>(s, "CardCollectionView", canvas);
    ui.cardDetailsView = &AddView<CardDetailsView>(s, "CardDetailsView", canvas);
    ui.cardOpenListView = &AddView<CardOpenListView>(s, "CardOpenListView", canvas);
    ui.shopView = &AddView<ShopView>(s, "ShopView", canvas);
    ui.settingView = &AddView<SettingView>(s, "SettingView", canvas);
    ui.pauseView = &AddView<PauseView>(s, "PauseView", canvas);
    data.topView = ui.topView;

    loadingView_ = &AddView<LoadingView>(s, "LoadingView", canvas);
    loadingView_->timeLoading = settings.loadingView.timeLoading;

    // Last on the canvas, so its cells cover every screen.
    AddView<WaittingUI>(s, "WaittingUI", canvas);
  });
}
