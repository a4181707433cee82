// The waiting overlay's named cells, and the main scene's single-instance client objects.
#include <gtest/gtest.h>

#include "monetisation/WaittingUI.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/http/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

namespace {

class Overlay : public EngineFixture {
 protected:
  WaittingUI* overlay = nullptr;
  engine::GameObject* dialog = nullptr;
  void SetUp() override {
    scene.Build([&] {
      overlay = &scene.CreateObject("WaittingUI").AddComponent<WaittingUI>();
      dialog = &scene.CreateObject("DepositInfoUI");
    });
    Frame();
  }
};

}  // namespace

TEST_F(Overlay, OneNameIsOneCellThatOneHideHides) {
  engine::GameObject* temp = overlay->gameObject().Find("CellTemp");
  ASSERT_TRUE(temp);
  EXPECT_FALSE(temp->activeSelf()) << "the template stays hidden";

  WaittingUI::Show("DepositInfoUI", nullptr, "");
  WaittingUI::Show("DepositInfoUI", nullptr, "Connecting");
  ASSERT_EQ(overlay->cells.size(), 1u);
  WaittingUI::Cell* cell = overlay->Find("DepositInfoUI");
  EXPECT_EQ(cell->gameObject->name(), "Waitting_WaittingUI") << "named after the node it sits under";
  EXPECT_EQ(cell->gameObject->transform().parent(), &overlay->transform());
  EXPECT_TRUE(cell->text_desc->activeSelf());
  EXPECT_EQ(cell->Text(), "Connecting");
  EXPECT_TRUE(WaittingUI::HasOpenedUI());

  WaittingUI::Hide("DepositInfoUI");
  EXPECT_FALSE(cell->IsVisible()) << "no counting: one hide after two shows";
  EXPECT_EQ(cell->status, 0);
  EXPECT_FALSE(WaittingUI::HasOpenedUI());
  WaittingUI::Hide("NeverShown");
  EXPECT_EQ(overlay->cells.size(), 1u);

  WaittingUI::Show("DepositInfoUI", nullptr, "");
  EXPECT_EQ(overlay->Find("DepositInfoUI"), cell) << "the same cell, reused";
  EXPECT_FALSE(cell->text_desc->activeSelf()) << "no text, no label";
}

TEST_F(Overlay, CellsUnderAParentAreIndependentAndComeBackIfTheirParentWent) {
  WaittingUI::Show(*dialog, "Paying");
  WaittingUI::Show("CreditCardUI", nullptr, "");
  WaittingUI::Cell* underDialog = overlay->Find("DepositInfoUI");
  ASSERT_TRUE(underDialog);
  EXPECT_EQ(underDialog->gameObject->name(), "Waitting_DepositInfoUI");
  EXPECT_EQ(underDialog->gameObject->transform().parent(), &dialog->transform());
  WaittingUI::Hide("CreditCardUI");
  EXPECT_TRUE(underDialog->IsVisible());
  EXPECT_TRUE(WaittingUI::HasOpenedUI());

  scene.Destroy(*dialog);
  Frame();
  EXPECT_FALSE(WaittingUI::HasOpenedUI());
  WaittingUI::Hide("DepositInfoUI");  // its node is gone: nothing to do, nothing breaks
  WaittingUI::Show("DepositInfoUI", nullptr, "");
  ASSERT_TRUE(overlay->Find("DepositInfoUI")->gameObject);
  EXPECT_TRUE(WaittingUI::HasOpenedUI());
}

TEST_F(Overlay, ASecondOverlayDestroysItselfAndLeavesTheFirst) {
  engine::Ref<WaittingUI> second = &scene.CreateObject("WaittingUI (2)").AddComponent<WaittingUI>();
  Frame();
  EXPECT_EQ(WaittingUI::Instance(), overlay);
  EXPECT_FALSE(second);
}

class MainSceneClients : public GameFixture {};

TEST_F(MainSceneClients, TheSceneHoldsBothManagersTheOverlayAndTheHttpClient) {
  LaunchToHome();
  ASSERT_TRUE(NetWork::HttpManager::Instance());
  ASSERT_TRUE(NetWorkPayC::PayCenterHttpManager::Instance());
  ASSERT_TRUE(WaittingUI::Instance());
  EXPECT_EQ(NetWork::HttpManager::Instance()->gameObject().name(), "HttpManager");
  EXPECT_EQ(NetWorkPayC::PayCenterHttpManager::Instance()->gameObject().name(), "PayCenterHttpManager");
  EXPECT_TRUE(scene().GetSystem<engine::http::HttpClient>());
  EXPECT_EQ(NetWork::HttpManager::GSAPIURL, settings.functionDefine.payCenterUrl + "/api");
  EXPECT_EQ(NetWorkPayC::PayCenterHttpManager::APIURL, settings.functionDefine.payCenterUrl + "/api/v1");
  const auto& headers = NetWork::HttpManager::headers;
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_EQ(headers[0].first, "UnityVer");
  EXPECT_EQ(headers[1].first, "AppVer");
  EXPECT_EQ(headers[2].first, "AppPlatform");
}
