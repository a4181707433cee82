// The waiting overlay's named cells, and the main scene's single-instance client objects.
#include <gtest/gtest.h>

#include "monetisation/ContactUsUI.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WaittingUI.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"
#include "util/ImageSpiner.h"

namespace {

// Only the overlay and one bare object standing for a dialog are built here, without launching the
// game. WaittingUI's static calls take no overlay argument, so the pointer is kept to look inside
// the cells they change.
class Overlay : public EngineFixture {
 protected:
  WaittingUI* overlay = nullptr;
  engine::GameObject* dialog = nullptr;
  void SetUp() override {
    scene.Build([&] {
      overlay = &scene.CreateObject("WaittingUI").AddComponent<WaittingUI>();
      dialog = &scene.CreateObject("DepositInfoUI");
    });
    // One frame gives the overlay its start-up before a test body calls the static Show and Hide.
    Frame();
  }
};

}  // namespace

TEST_F(Overlay, OneNameIsOneCellThatOneHideHides) {
  engine::GameObject* temp = overlay->gameObject().Find("CellTemp");
  ASSERT_TRUE(temp);
  EXPECT_FALSE(temp->activeSelf()) << "the template stays hidden";

  WaittingUI::Show(scene, "DepositInfoUI", nullptr, "");
  WaittingUI::Show(scene, "DepositInfoUI", nullptr, "Connecting");
  ASSERT_EQ(overlay->cells.size(), 1u);
  WaittingUI::Cell* cell = overlay->Find("DepositInfoUI");
  EXPECT_EQ(cell->gameObject->name(), "Waitting_WaittingUI") << "named after the node it sits under";
  EXPECT_EQ(cell->gameObject->transform().parent(), &overlay->transform());
  EXPECT_TRUE(cell->text_desc->activeSelf());
  EXPECT_EQ(cell->Text(), "Connecting");
  EXPECT_TRUE(WaittingUI::HasOpenedUI(scene));

  WaittingUI::Hide(scene, "DepositInfoUI");
  EXPECT_FALSE(cell->IsVisible()) << "no counting: one hide after two shows";
  EXPECT_EQ(cell->status, 0);
  EXPECT_FALSE(WaittingUI::HasOpenedUI(scene));
  WaittingUI::Hide(scene, "NeverShown");
  EXPECT_EQ(overlay->cells.size(), 1u);

  WaittingUI::Show(scene, "DepositInfoUI", nullptr, "");
  EXPECT_EQ(overlay->Find("DepositInfoUI"), cell) << "the same cell, reused";
  EXPECT_FALSE(cell->text_desc->activeSelf()) << "no text, no label";
}

TEST_F(Overlay, ACellIsADimmingPanelWithASpinnerAndALabel) {
  WaittingUI::Show(scene, "CreditCardUI", nullptr, "Waiting for the bank");
  WaittingUI::Cell* cell = overlay->Find("CreditCardUI");
  engine::GameObject& root = *cell->gameObject;
  auto* dim = root.GetComponent<engine::Image>();
  ASSERT_TRUE(dim);
  EXPECT_FLOAT_EQ(dim->color().a, 0.55f);
  EXPECT_TRUE(dim->raycastTarget()) << "presses behind the panel are taken";
  engine::GameObject* spinner = root.Find("Spinner");
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->GetComponent<engine::Image>()->sprite(), WaittingUI::kSpinnerSprite);
  EXPECT_TRUE(spinner->GetComponent<ImageSpiner>());
  auto* label = root.Find("Content/Text")->GetComponent<engine::Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Waiting for the bank");
}

TEST_F(Overlay, CellsUnderAParentAreIndependentAndComeBackIfTheirParentWent) {
  WaittingUI::Show(scene, *dialog, "Paying");
  WaittingUI::Show(scene, "CreditCardUI", nullptr, "");
  WaittingUI::Cell* underDialog = overlay->Find("DepositInfoUI");
  ASSERT_TRUE(underDialog);
  EXPECT_EQ(underDialog->gameObject->name(), "Waitting_DepositInfoUI");
  EXPECT_EQ(underDialog->gameObject->transform().parent(), &dialog->transform());
  WaittingUI::Hide(scene, "CreditCardUI");
  EXPECT_TRUE(underDialog->IsVisible());
  EXPECT_TRUE(WaittingUI::HasOpenedUI(scene));

  scene.Destroy(*dialog);
  Frame();
  EXPECT_FALSE(WaittingUI::HasOpenedUI(scene));
  WaittingUI::Hide(scene, "DepositInfoUI");  // its node is gone: nothing to do, nothing breaks
  WaittingUI::Show(scene, "DepositInfoUI", nullptr, "");
  ASSERT_TRUE(overlay->Find("DepositInfoUI")->gameObject);
  EXPECT_TRUE(WaittingUI::HasOpenedUI(scene));
}

TEST_F(Overlay, ASecondOverlayDestroysItselfAndLeavesTheFirst) {
  engine::Ref<WaittingUI> second = &scene.CreateObject("WaittingUI (2)").AddComponent<WaittingUI>();
  Frame();
  EXPECT_EQ(WaittingUI::Instance(scene), overlay);
  EXPECT_FALSE(second);
}

class MainSceneClients : public GameFixture {};

TEST_F(MainSceneClients, TheSceneHoldsBothManagersTheOverlayAndTheHttpClient) {
  LaunchToHome();
  ASSERT_TRUE(NetWork::HttpManager::Instance(scene()));
  ASSERT_TRUE(NetWorkPayC::PayCenterHttpManager::Instance(scene()));
  ASSERT_TRUE(WaittingUI::Instance(scene()));
  EXPECT_EQ(NetWork::HttpManager::Instance(scene())->gameObject().name(), "HttpManager");
  EXPECT_EQ(NetWorkPayC::PayCenterHttpManager::Instance(scene())->gameObject().name(), "PayCenterHttpManager");
  EXPECT_TRUE(scene().GetSystem<engine::http::HttpClient>());
  EXPECT_EQ(NetWork::HttpManager::Instance(scene())->GSAPIURL, settings.functionDefine.payCenterUrl + "/api");
  EXPECT_EQ(NetWorkPayC::PayCenterHttpManager::Instance(scene())->APIURL,
            settings.functionDefine.payCenterUrl + "/api/v1");
  engine::Transform& canvas = scene().Find("Canvas")->transform();
  EXPECT_EQ(&canvas.GetChild(canvas.childCount() - 1)->gameObject(), &WaittingUI::Instance(scene())->gameObject())
      << "on top of every screen";
  const auto& headers = NetWork::HttpManager::Instance(scene())->headers;
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_EQ(headers[0].first, "UnityVer");
  EXPECT_EQ(headers[1].first, "AppVer");
  EXPECT_EQ(headers[2].first, "AppPlatform");
}

class ContactMail : public GameFixture {
 protected:
  // The fixture's device settings own the recorder after the move in SetUp; this pointer only
  // reads what it recorded.
  engine::RecordingDeviceServices* device = nullptr;
  engine::GameObject* holder = nullptr;
  engine::GameObject* button = nullptr;

  void SetUp() override {
    auto recording = std::make_unique<engine::RecordingDeviceServices>();
    recording->info.appVersion = "1.4.2";
    recording->info.deviceModel = "Pixel 7";
    recording->info.operatingSystem = "Android OS 13 / API-33 & more #1";
    device = recording.get();
    devices.deviceServices = std::move(recording);
    LaunchToHome();
    engine::RectTransform& canvas = engine::RectTransform::Require(*scene().Find("Canvas"));
    engine::RectTransform& panel = engine::RectTransform::Create(scene(), "ContactPanel", canvas);
    panel.SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    engine::RectTransform& face = engine::RectTransform::Create(scene(), "Contact", panel);
    face.gameObject().AddComponent<engine::Image>();
    face.gameObject().AddComponent<engine::Button>().onClick.AddListener([] { ADD_FAILURE() << "old listener kept"; });
    face.gameObject().AddComponent<ContactUsUI>().hub = FunctionDefine::Instance(scene());
    holder = &panel.gameObject();
    button = &face.gameObject();
    Frames(1);
  }
};

TEST_F(ContactMail, TheButtonOpensThePrefilledMailAndHidesItsPanel) {
  ASSERT_TRUE(engine::ui::Click(*button));
  ASSERT_EQ(device->openedUrls.size(), 1u);
  const std::string url = device->openedUrls[0];
  const std::string start = "mailto:" + settings.functionDefine.serverEmail + "?subject=Contact%20us&body=ID:" +
                            std::to_string(FunctionDefine::Instance(scene())->userId) +
                            "%0AVersion:1.4.2%0AModel:Pixel%207%0A";
  EXPECT_EQ(url.substr(0, start.size()), start) << url;
  EXPECT_NE(url.find("Android%20OS%2013%20/%20API-33%20%26%20more%20%231"), std::string::npos)
      << "a device text cannot end the body early: " << url;
  EXPECT_TRUE(url.ends_with("%0A------------------------------%0APlease%20tell%20us%20how%20can%20we%20help%20you:%0A"))
      << url;
  EXPECT_FALSE(holder->activeSelf());

  button->GetComponent<ContactUsUI>()->SendServiceEmail();
  ASSERT_EQ(device->openedUrls.size(), 2u);
  EXPECT_EQ(device->openedUrls[1], url) << "the same mail from anywhere";
}
