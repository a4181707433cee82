// Each main scene's server clients keep their own in-flight calls, answer parsers, API roots
// and login texts: a scene that ends with calls out leaves nothing to the next one in the
// same process.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "battle/GameManager.h"
#include "monetisation/AdsControl.h"
#include "monetisation/CreditCardUI.h"
#include "monetisation/DepositInfoUI.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WaittingUI.h"
#include "monetisation/WebViewCanvas.h"
#include "net/ChargeApi.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "platform/store/PlayerPrefs.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "ui/common/AudioManager.h"

using NetWork::HttpManager;
using NetWorkPayC::PayCenterHttpManager;

namespace {

class ServerClientsPerScene : public GameFixture {};

}  // namespace

TEST_F(ServerClientsPerScene, ASecondSceneStartsWithClientsOfItsOwn) {
  settings.functionDefine.payCenterUrl = "http://127.0.0.1:1";
  Launch();
  Frames(1);  // the clients start: their roots are set
  HttpManager* first = HttpManager::Instance(scene());
  PayCenterHttpManager* firstPay = PayCenterHttpManager::Instance(scene());
  ASSERT_TRUE(first && firstPay);
  EXPECT_EQ(first->GSAPIURL, "http://127.0.0.1:1/api");

  // Calls that are still waiting to be sent when the scene ends, and state of the first
  // scene's own.
  int callbacks = 0;
  auto mall = std::make_shared<NetWork::ChargeMallRequest>(NetWork::HttpManager::Instance(scene()),
                                                           [&](const std::shared_ptr<Response>&) { ++callbacks; });
  mall->delayReq = 1000;
  mall->Post();
  auto query = std::make_shared<NetWorkPayC::QueryOrderRequest>(NetWorkPayC::PayCenterHttpManager::Instance(scene()),
                                                                "order-1", [&](const std::string&) { ++callbacks; });
  query->delayRe = 1000;
  query->Get();
  first->parsers.Register<Response>("test/first-scene-only");
  first->crackCommon = "first-";
  first->Timezone();
  ASSERT_TRUE(first->uniqueAPIs.contains("charge/mall"));
  ASSERT_TRUE(firstPay->uniqueAPIs.contains("client/orders/query"));

  Restart();
  settings.functionDefine.payCenterUrl = "http://127.0.0.1:2";
  Launch();
  Frames(1);
  HttpManager* second = HttpManager::Instance(scene());
  PayCenterHttpManager* secondPay = PayCenterHttpManager::Instance(scene());
  ASSERT_TRUE(second && secondPay);
  EXPECT_TRUE(second->uniqueAPIs.empty());
  EXPECT_TRUE(secondPay->uniqueAPIs.empty());
  EXPECT_EQ(second->GSAPIURL, "http://127.0.0.1:2/api");
  EXPECT_EQ(secondPay->APIURL, "http://127.0.0.1:2/api/v1");
  EXPECT_FALSE(second->parsers.responseParsers.contains("test/first-scene-only"));
  EXPECT_TRUE(second->parsers.responseParsers.contains("charge/mall")) << "the catalogue is registered per client";
  EXPECT_EQ(second->crackCommon, "");
  EXPECT_EQ(second->timezone, "") << "the time-zone text is computed anew by each client";

  // The same APIs go out again in the new scene; the old scene's calls died with it.
  auto again = std::make_shared<NetWork::ChargeMallRequest>(NetWork::HttpManager::Instance(scene()), nullptr);
  again->delayReq = 1000;
  again->Post();
  EXPECT_TRUE(second->uniqueAPIs.contains("charge/mall"));
  Frames(10);
  EXPECT_EQ(callbacks, 0);
}

// Two main scenes alive at once in one process: neither's single-instance objects destroy
// themselves because of the other's, each has its own game manager and audio switches, and
// each scene's calls stay in its own clients.
TEST_F(ServerClientsPerScene, TwoLiveScenesKeepTheirOwnSingleInstanceObjectsAndCalls) {
  settings.functionDefine.payCenterUrl = "http://127.0.0.1:1";
  Launch();
  TempDir otherDir;
  std::unique_ptr<engine::PlayerPrefs> otherPrefs = engine::PlayerPrefs::Open(otherDir / "prefs.db").prefs;
  auto other = std::make_unique<MainScene>(assets, settings, *otherPrefs, 8);
  engine::Scene& first = scene();
  engine::Scene& second = other->scene();
  Frames(1);
  backend.RunFrames(other->loop(), 1);

  auto bothAlive = [&]<class T>(std::type_identity<T>, const char* name) {
    T* mine = T::Instance(first);
    T* theirs = T::Instance(second);
    ASSERT_TRUE(mine) << name;
    ASSERT_TRUE(theirs) << name;
    EXPECT_NE(mine, theirs) << name;
    EXPECT_EQ(&mine->scene(), &first) << name;
    EXPECT_EQ(&theirs->scene(), &second) << name;
  };
  bothAlive(std::type_identity<FunctionDefine>{}, "FunctionDefine");
  bothAlive(std::type_identity<HttpManager>{}, "HttpManager");
  bothAlive(std::type_identity<PayCenterHttpManager>{}, "PayCenterHttpManager");
  bothAlive(std::type_identity<WaittingUI>{}, "WaittingUI");
  bothAlive(std::type_identity<DepositInfoUI>{}, "DepositInfoUI");
  bothAlive(std::type_identity<CreditCardUI>{}, "CreditCardUI");
  bothAlive(std::type_identity<WebViewCanvas>{}, "WebViewCanvas");
  bothAlive(std::type_identity<AdsControl>{}, "AdsControl");
  EXPECT_EQ(GameManager::instance(first), &game());
  EXPECT_EQ(GameManager::instance(second), &other->gameManager());
  AudioManager* myAudio = AudioManager::instance(first);
  AudioManager* theirAudio = AudioManager::instance(second);
  ASSERT_TRUE(myAudio && theirAudio);
  EXPECT_NE(myAudio, theirAudio);

  // The sound switch of one scene is that scene's alone.
  theirAudio->soundState = 0;
  EXPECT_TRUE(AudioManager::SoundOn(first));
  EXPECT_FALSE(AudioManager::SoundOn(second));

  // A call made for the first scene's clients waits in their in-flight lists only.
  auto mall = std::make_shared<NetWork::ChargeMallRequest>(HttpManager::Instance(first), nullptr);
  mall->delayReq = 1000;
  mall->Post();
  auto query =
      std::make_shared<NetWorkPayC::QueryOrderRequest>(PayCenterHttpManager::Instance(first), "order-1", nullptr);
  query->delayRe = 1000;
  query->Get();
  Frames(1);
  backend.RunFrames(other->loop(), 1);
  EXPECT_TRUE(HttpManager::Instance(first)->uniqueAPIs.contains("charge/mall"));
  EXPECT_TRUE(PayCenterHttpManager::Instance(first)->uniqueAPIs.contains("client/orders/query"));
  EXPECT_TRUE(HttpManager::Instance(second)->uniqueAPIs.empty());
  EXPECT_TRUE(PayCenterHttpManager::Instance(second)->uniqueAPIs.empty());

  // The second scene ending takes nothing of the first's with it.
  other.reset();
  EXPECT_TRUE(HttpManager::Instance(first)->uniqueAPIs.contains("charge/mall"));
  EXPECT_TRUE(FunctionDefine::Instance(first));
}
