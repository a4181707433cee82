#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "monetisation/PaymentContext.h"
#include "monetisation/WebViewParams.h"
#include "net/ChargeMallResponse.h"
#include "net/ChargeResponses.h"
#include "net/paycenter/PayCenterResponse.h"
#include "platform/engine/Object.h"
#include "util/CallbackDef.h"
#include "util/InstanceMonoBase.h"
#include "util/IntervalTime.h"

namespace engine {
class GameObject;
class InputField;
class RectTransform;
class Text;
namespace webview {
class WebView;
}
}  // namespace engine

// How long one address took to load.
struct LoadUrlTime {
  std::string url;
  float start = 0;  // seconds since the app started, when the page started
  float end = 0;    // seconds the page took to finish; 0 until it has
};

// The checkout screen: it shows a payment provider's pages, watches the visited address once
// a second for an end marker, injects the provider's page scripts, and then asks the server
// how the payment ended, reporting through the charge result hub. Each checkout commits at
// most once, whatever is pressed or polled.
//
// Two faces. The device face embeds a browser (the scene's web-view host) under a toolbar.
// The desktop face opens the page in the system browser and shows a developer panel with the
// order, the end address, its parameters and the page scripts, where the operator commits.
class WebViewCanvas final : public InstanceMonoBase<WebViewCanvas> {
 public:
  using Commodity = ChargeMallResponse::Commodity;

  static inline const std::array<std::string, 5> URLKeywords = {"paypal", "3ds", "arcot", "reddot", "glocash"};
  static constexpr const char* kFailedText = "<color=#00FFDFFF>Failed</color>";
  static constexpr const char* kWaitName = "WebViewCanvas";

  // The face, set by the scene: true embeds the browser.
  bool embedded = false;
  // On a phone the toolbar offers only Close.
  bool isMobilePlatform = false;

  // Set up in the scene: the template the live browser is copied from, and the two faces.
  engine::webview::WebView* webViewTemp = nullptr;
  engine::Ref<engine::webview::WebView> webView;
  engine::GameObject* gob_MobilePlatform = nullptr;
  engine::GameObject* gob_Editor = nullptr;
  engine::RectTransform* rtf_WebRect = nullptr;
  engine::RectTransform* rtf_DevpWebRect = nullptr;
  engine::InputField* inputField = nullptr;
  engine::Text* desc = nullptr;
  engine::InputField* if_url = nullptr;  // the checkout page's address
  engine::InputField* if_order_id = nullptr;
  engine::InputField* if_end_url = nullptr;
  engine::InputField* if_url_params = nullptr;
  engine::InputField* if_js = nullptr;

  std::optional<IntervalTime> intervalTime;
  std::string currPageStartedUrl;
  std::string currPageFinishedUrl;
  float one_start_time = 0;
  std::vector<LoadUrlTime> loadUrlTimes;
  float allUrlLoadTime = 0;
  int allUrlLoadCount = 0;
  // 0 browsing, 1 commit sent, 2 commit answered, 3 result handled.
  int buyStatus = 0;
  Commodity commodity;
  WebViewParams webViewParams;

  // What a paid pay-center order closes: the deposit dialog (PayPal) or the card dialog.
  CallbackDef::OnCallBackParams0 hideDepositDialog;
  CallbackDef::OnCallBackParams0 closeCardDialog;
  // The hub and its settings, the clients that commit, and the order book where a paid order
  // is credited.
  const PaymentContext* payments = &kNoPayments;

  bool CheckedURL() const { return buyStatus > 0; }
  bool IsVisible() const;

  void Show(const Commodity& commodity, WebViewParams params);
  void ConfirmCommit(const std::string& order_no, int pay_status, const std::string& end_url,
                     const std::string& url_params);
  void ConfirmCommit_PayC(const std::string& order_no, int pay_status);
  void ConfirmResult_PayC(const NetWorkPayC::QueryOrderResponse& response);
  void ConfirmCommit_BS(const std::string& order_id, const std::string& end_url, const std::string& url_params);
  void ConfirmResult_BS(const ChargeWebviewCommitResponse::Data& data);

  // Toolbar.
  void OnGo();
  void OnBack();
  void OnClose(bool _dis);
  void SetDevp();
  // Developer panel.
  void OnCommit();
  void OnCopy();
  // Copies the checkout page's address.
  void OnCopyUrl();

  // The entries of URLKeywords in the lower-cased address, joined with ",".
  static std::string GetURLKeywords(const std::string& url);

  void Update() override;

 protected:
  void OnInstanceAwake() override;

 private:
  void FindParts();
  void CreateWebView();
  void OnPageStarted(const std::string& url);
  void OnPageFinished(int statusCode, const std::string& url);
  bool OnShouldClose();
  void InjectScript(const std::string& url);
  void Describe(const std::string& event, const std::string& url);
  // The commit's shared first steps: the load totals, the status, hiding the screen.
  void BeginCommit();
  // A result other than paid: the report and the hub's failure, the dialogs left open.
  void Fail();
  // An answer that failed or did not read: the report, the screen closed, the hub's failure.
  void FailedAnswer();
  void SetVisible(bool visible);
  void CopyText(const std::string& text);
};
