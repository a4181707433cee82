#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "config/SceneSettings.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WaittingUI.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/http/HttpClient.h"
#include "platform/store/PlayerPrefs.h"
#include "support/RunUntil.h"
#include "support/ShippedAssets.h"
#include "support/TempDir.h"
#include "util/ServerTimeTool.h"

// A small scene with what the clients need: the settings hub (with the shipped keys), both
// HTTP managers, the waiting overlay, the HTTP client and recording device services, on the
// headless backend. Launch points both servers at `root`.
class NetFixture : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<engine::PlayerPrefs> prefs = engine::PlayerPrefs::Open(dir / "prefs.db").prefs;
  engine::Scene scene{99, prefs.get()};
  engine::FrameLoop loop{scene};
  engine::HeadlessBackend backend;
  // What the device says of itself; tests may change it.
  engine::RecordingDeviceServices& device = scene.AddSystem<engine::RecordingDeviceServices>();
  // Its wall clock moves with the frames, so that the tests step the signed time as they step
  // the game clock; moving `wallShift` moves the wall clock alone.
  double wallShift = 0;
  ServerTimeTool serverTime{[this] { return scene.time().realtimeSinceStartup(); },
                            [this] { return 1.0e9 + wallShift + scene.time().realtimeSinceStartup(); }};
  FunctionDefineSettings settings = ShippedSettings().functionDefine;

  FunctionDefine* hub = nullptr;
  NetWork::HttpManager* http = nullptr;
  NetWorkPayC::PayCenterHttpManager* pay = nullptr;
  WaittingUI* overlay = nullptr;

  // A local server stops at once when no connection to it is kept open.
  void TearDown() override { client().CloseIdleConnections(); }

  void Launch(const std::string& root) {
    settings.payCenterUrl = root;
    scene.Build([&] {
      hub = &scene.CreateObject("FunctionDefine").AddComponent<FunctionDefine>(serverTime);
      hub->payCenterUrl = settings.payCenterUrl;
      hub->payCenterAppKey = settings.payCenterAppKey;
      hub->payCenterAppSecret = settings.payCenterAppSecret;
      hub->isOpenMessageEncrypt = settings.isOpenMessageEncrypt;
      hub->messageEncryptKey = settings.messageEncryptKey;
      hub->authKey = settings.authKey;
      hub->buildCode = settings.buildCode;
      hub->isPayCenter = settings.isPayCenter;
      hub->serverEmail = settings.serverEmail;
      http = &scene.CreateObject("HttpManager").AddComponent<NetWork::HttpManager>();
      pay = &scene.CreateObject("PayCenterHttpManager").AddComponent<NetWorkPayC::PayCenterHttpManager>();
      http->serverTime = &serverTime;
      pay->serverTime = &serverTime;
      overlay = &scene.CreateObject("WaittingUI").AddComponent<WaittingUI>();
      for (NetWork::CallRunner* client :
           {static_cast<NetWork::CallRunner*>(http), static_cast<NetWork::CallRunner*>(pay)}) {
        client->settings = hub;
        client->overlay = overlay;
      }
    });
    Frame();  // the managers start: their API roots are set
  }

  engine::http::HttpClient& client() { return engine::http::HttpClient::Of(scene); }
  void Frame() { backend.RunFrame(loop); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames until `done` holds, waiting on the calls out between them; false after
  // `wallSeconds` of real time (support/RunUntil.h).
  bool WaitUntil(const std::function<bool()>& done, double wallSeconds = support::kWallSeconds) {
    return support::RunFramesUntil(
        client(), [this] { Frame(); }, done, wallSeconds);
  }
  // Runs until no call has been out or waiting for `quietFrames` frames in a row.
  bool SettleCalls(int quietFrames = 240, double wallSeconds = 30) {
    return support::RunFramesUntilQuiet(
        client(), [this] { Frame(); },
        [this] { return client().InFlight() == 0 && http->uniqueAPIs.empty() && pay->uniqueAPIs.empty(); }, quietFrames,
        wallSeconds);
  }
};
