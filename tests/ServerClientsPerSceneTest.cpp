// Each main scene's server clients keep their own in-flight calls, answer parsers, API roots
// and login texts: a scene that ends with calls out leaves nothing to the next one in the
// same process.
#include <gtest/gtest.h>

#include "net/ChargeApi.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "support/GameFixture.h"

using NetWork::HttpManager;
using NetWorkPayC::PayCenterHttpManager;

namespace {

class ServerClientsPerScene : public GameFixture {};

}  // namespace

TEST_F(ServerClientsPerScene, ASecondSceneStartsWithClientsOfItsOwn) {
  settings.functionDefine.payCenterUrl = "http://127.0.0.1:1";
  Launch();
  Frames(1);  // the clients start: their roots are set
  HttpManager* first = HttpManager::Instance();
  PayCenterHttpManager* firstPay = PayCenterHttpManager::Instance();
  ASSERT_TRUE(first && firstPay);
  EXPECT_EQ(first->GSAPIURL, "http://127.0.0.1:1/api");

  // Calls that are still waiting to be sent when the scene ends, and state of the first
  // scene's own.
  int callbacks = 0;
  auto mall = std::make_shared<NetWork::ChargeMallRequest>([&](const std::shared_ptr<Response>&) { ++callbacks; });
  mall->delayReq = 1000;
  mall->Post();
  auto query = std::make_shared<NetWorkPayC::QueryOrderRequest>("order-1", [&](const std::string&) { ++callbacks; });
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
  HttpManager* second = HttpManager::Instance();
  PayCenterHttpManager* secondPay = PayCenterHttpManager::Instance();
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
  auto again = std::make_shared<NetWork::ChargeMallRequest>(nullptr);
  again->delayReq = 1000;
  again->Post();
  EXPECT_TRUE(second->uniqueAPIs.contains("charge/mall"));
  Frames(10);
  EXPECT_EQ(callbacks, 0);
}
