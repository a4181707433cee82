#include "monetisation/WebViewCanvas.h"

#include "monetisation/DepositSteps.h"

#include <cctype>
#include <memory>
#include <set>

#include "monetisation/DepositSteps.h"
#include "monetisation/FunctionDefine.h"
#include "net/ChargeApi.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/webview/WebView.h"
#include "util/DebugLog.h"
#include "util/HelperFuncs.h"

using engine::webview::ScriptResult;
using engine::webview::WebView;

namespace {

// Gives null when the root, the node or the component is missing, which is why the helpers below
// and the users of the found parts test for null.
template <class T>
T* Part(const engine::GameObject* root, std::string_view path) {
  engine::GameObject* found = root ? root->Find(path) : nullptr;
  return found ? found->GetComponent<T>() : nullptr;
}

void Bind(const engine::GameObject* root, std::string_view path, std::function<void()> press) {
  if (auto* button = Part<engine::Button>(root, path)) button->onClick.AddListener(std::move(press));
}

void SetActive(engine::Component* part, bool active) {
  if (part) part->gameObject().SetActive(active);
}

void SetText(engine::InputField* field, const std::string& text) {
  if (field) field->SetText(text);
}

std::string TextOf(const engine::InputField* field) { return field ? field->text() : std::string(); }

// Both functions are taken by value so that the coroutine's frame owns them while it is suspended;
// references would dangle once SendInTurn has returned.
engine::Routine WaitThenSend(std::function<bool()> busy, std::function<void()> send) {
  // Named, so that the condition outlives the suspension.
  engine::WaitUntil free{[busy] { return !busy(); }};
  co_await std::move(free);
  send();
}

// The clients drop a call of an API that is already out without a word (the deposit
// recovery asks about orders too), and a checkout's one outcome query must not be lost that
// way: it waits on the client, which outlives the hidden screen, until the API is free.
template <class Client>
void SendInTurn(Client* host, const std::string& api, std::function<void()> send) {
  auto busy = [host, api] { return host->uniqueAPIs.contains(api); };
  // The null test comes first because busy reads through host. Without a host there is also
  // nothing to run the waiting routine, so the call goes out at once.
  if (!host || !busy()) {
    send();
    return;
  }
  host->StartRoutine(WaitThenSend(std::move(busy), std::move(send)));
}

}  // namespace

void WebViewCanvas::OnInstanceAwake() {
  FindParts();
  SetVisible(false);
  intervalTime.emplace(time(), 1.0f);
  loadUrlTimes.clear();
  // SetDevp is a toggle: with the address field active at the start, this call hides the
  // development tools.
  if (isMobilePlatform) SetDevp();
}

void WebViewCanvas::FindParts() {
  const engine::GameObject& screen = gameObject();
  gob_MobilePlatform = screen.Find("MobilePlatform");
  const engine::GameObject* mobile = gob_MobilePlatform;
  rtf_WebRect = Part<engine::RectTransform>(mobile, "WebRect");
  rtf_DevpWebRect = Part<engine::RectTransform>(mobile, "DevpWebRect");
  if (!webViewTemp) webViewTemp = Part<WebView>(mobile, "WebRect/WebViewTemp");
  inputField = Part<engine::InputField>(mobile, "Toolbar/InputField");
  desc = Part<engine::Text>(mobile, "Toolbar/DescScrollView/Viewport/Content");
  Bind(mobile, "Toolbar/Go", [this] { OnGo(); });
  Bind(mobile, "Toolbar/Back", [this] { OnBack(); });
  Bind(mobile, "Toolbar/Close", [this] { OnClose(true); });

  gob_Editor = screen.Find("Editor");
  const engine::GameObject* editor = gob_Editor;
  if_url = Part<engine::InputField>(editor, "url");
  if_order_id = Part<engine::InputField>(editor, "order_id");
  if_end_url = Part<engine::InputField>(editor, "end_url");
  if_url_params = Part<engine::InputField>(editor, "url_params");
  if_js = Part<engine::InputField>(editor, "js");
  Bind(editor, "Commit", [this] { OnCommit(); });
  Bind(editor, "Close", [this] { OnClose(true); });
  Bind(editor, "js/Copy", [this] { OnCopy(); });
  Bind(editor, "url/Copy", [this] { OnCopyUrl(); });
}

bool WebViewCanvas::IsVisible() const { return gameObject().activeSelf(); }

void WebViewCanvas::SetVisible(bool visible) { gameObject().SetActive(visible); }

void WebViewCanvas::SetDevp() {
  // The address field's own active flag is the toggle's memory, and the other tools follow it
  // rather than flipping one by one. If there is no such field, show is true on each call.
  const bool show = !(inputField && inputField->gameObject().activeSelf());
  SetActive(inputField, show);
  if (gob_MobilePlatform) {
    for (const char* path : {"Toolbar/Go", "Toolbar/Back", "Toolbar/DescScrollView"}) {
      if (engine::GameObject* part = gob_MobilePlatform->Find(path)) part->SetActive(show);
    }
  }
}

void WebViewCanvas::Show(const Commodity& commodity_, WebViewParams params) {
  buyStatus = 0;
  currPageStartedUrl.clear();
  currPageFinishedUrl.clear();
  commodity = commodity_;
  loadUrlTimes.clear();
  webViewParams = std::move(params);
  webViewParams.DeBase64JS();
  SetVisible(true);
  SetText(if_url_params, "");

  if (!embedded) {
    if (auto* device = scene().GetSystem<engine::DeviceServices>()) device->OpenURL(webViewParams.url);
    if (gob_Editor) gob_Editor->SetActive(true);
    if (gob_MobilePlatform) gob_MobilePlatform->SetActive(false);
    SetText(if_url, webViewParams.url);
    SetText(if_order_id, webViewParams.order_id);
    SetText(if_end_url, "");
    SetText(if_js, webViewParams.JavaScriptsToString());
    return;
  }
  DebugLog::Log(std::string(kWaitName) + " Show url=" + webViewParams.url);
  if (gob_Editor) gob_Editor->SetActive(false);
  if (gob_MobilePlatform) gob_MobilePlatform->SetActive(true);
  CreateWebView();
  if (webView) webView->Load(webViewParams.url);
}

void WebViewCanvas::CreateWebView() {
  // A view that still exists is reused, and only its handlers and settings are applied again.
  // OnClose clears webView, so the Show after it makes a fresh copy.
  if (!webView && webViewTemp) {
    // A copy of the template in the template's place: same parent, same rectangle.
    engine::GameObject& tmpl = webViewTemp->gameObject();
    engine::Transform* parent = tmpl.transform().parent();
    engine::GameObject& copy = scene().CreateObject("WebView", parent);
    copy.SetActive(false);
    if (const auto* from = engine::RectTransform::Of(tmpl)) {
      auto& to = engine::RectTransform::Require(copy);
      to.SetAnchors(from->anchorMin(), from->anchorMax());
      to.SetPivot(from->pivot());
      to.SetSizeDelta(from->sizeDelta());
      to.SetAnchoredPosition(from->anchoredPosition());
    }
    webView = &copy.AddComponent<WebView>();
    copy.SetActive(true);
  }
  if (!webView) return;
  DebugLog::Log("AutoCreateWebView success");
  engine::webview::WebViewEvents& events = webView->events;
  events.pageStarted = [this](const std::string& url) { OnPageStarted(url); };
  events.pageFinished = [this](int statusCode, const std::string& url) { OnPageFinished(statusCode, url); };
  events.shouldClose = [this] { return OnShouldClose(); };
  // Errors, progress, messages and downloads change nothing: the end is read from the address.
  events.pageError = [](int, const std::string&) {};
  events.progressChanged = [](float) {};
  events.messageReceived = [](const std::string&) {};
  events.fileDownloadStarted = [](const std::string&) {};
  events.fileDownloadFinished = [](const std::string&, const std::string&) {};
  webView->SetShowSpinnerWhileLoading(true);
  webView->SetBackgroundColor(engine::Color::White());
}

void WebViewCanvas::Describe(const std::string& event, const std::string& url) {
  const std::string line = std::string(kWaitName) + " " + event + url;
  if (desc) desc->SetText(line);
  DebugLog::Log(line);
}

void WebViewCanvas::OnPageStarted(const std::string& url) {
  const float now = static_cast<float>(time().realtimeSinceStartup());
  one_start_time = now;
  currPageStartedUrl = url;
  bool known = false;
  // Each address has one entry. Loading it again restarts the entry's clock instead of adding a
  // second one, so BeginCommit counts that address once.
  for (auto& entry : loadUrlTimes) {
    if (entry.url == url) {
      entry.start = now;
      known = true;
    }
  }
  if (!known) loadUrlTimes.push_back({url, now, 0});
  Describe("PageStarted: ", url);
}

void WebViewCanvas::OnPageFinished(int, const std::string& url) {
  const float now = static_cast<float>(time().realtimeSinceStartup());
  currPageFinishedUrl = url;
  for (auto& entry : loadUrlTimes) {
    // Despite its name, end holds a duration: a page started at 10.0 and finished at 12.5 gets
    // 2.5. Zero means it has not finished yet.
    if (entry.url == url) entry.end = now - entry.start;
  }
  Describe("PageFinished: ", url);
  InjectScript(url);
}

void WebViewCanvas::InjectScript(const std::string& url) {
  const std::string js = webViewParams.CheckEvaluateJavaScript(url);
  if (js.empty() || !webView) return;
  DebugLog::Log("AddJavaScript: " + js);
  engine::Ref<WebViewCanvas> self = this;
  webView->AddJavaScript(js, [self](const ScriptResult& added) {
    if (!self) return;
    if (added.resultCode != "0") {
      DebugLog::LogError("AddJavaScript failed: identifier=" + added.identifier + " data=" + added.data);
      return;
    }
    DebugLog::Log("AddJavaScript success");
    if (!self->webView) return;
    // The script defines all(), which runs a second later, once the page has settled.
    self->webView->EvaluateJavaScript("setTimeout(all,1000);", [self](const ScriptResult& timed) {
      if (timed.resultCode == "0") {
        DebugLog::Log("EvaluateJavaScript setTimeout(all,1000) success");
        return;
      }
      DebugLog::LogError("EvaluateJavaScript setTimeout(all,1000) failed: identifier=" + timed.identifier +
                         " data=" + timed.data);
      if (!self || !self->webView) return;
      self->webView->EvaluateJavaScript("all();", [](const ScriptResult& direct) {
        if (direct.resultCode == "0") DebugLog::Log("EvaluateJavaScript all() success");
        else
          DebugLog::LogError("EvaluateJavaScript all() failed: identifier=" + direct.identifier +
                             " data=" + direct.data);
      });
    });
  });
}

bool WebViewCanvas::OnShouldClose() {
  // The view is asking to close from inside its own event, so false is passed and its object is
  // not destroyed here.
  OnClose(false);
  return true;
}

void WebViewCanvas::Update() {
  if (!intervalTime || !intervalTime->IsNextTime() || !webView) return;
  const std::string url = webView->CurrentUrl();
  // The buyStatus test stops later polls from committing again while the answer is out. The 1
  // reports that the end address was reached, as opposed to the 0 sent by OnClose.
  if (buyStatus == 0 && webViewParams.CheckChargeEnd(url)) ConfirmCommit(webViewParams.order_no, 1, url, "");
}

void WebViewCanvas::ConfirmCommit(const std::string& order_no, int pay_status, const std::string& end_url,
                                  const std::string& url_params) {
  const FunctionDefine* hub = payments->hub;
  if (hub && hub->isPayCenter) ConfirmCommit_PayC(order_no, pay_status);
  // The game server knows its order by the id its charge creation answered, which the
  // checkout keeps in order_id (order_no is the pay center's, and empty on this path).
  else ConfirmCommit_BS(order_no.empty() ? webViewParams.order_id : order_no, end_url, url_params);
}

void WebViewCanvas::BeginCommit() {
  allUrlLoadTime = 0;
  allUrlLoadCount = 0;
  // Pages that did not finish are left out: durations of 2.5, 0 and 1.5 give a total of 4.0 over 2
  // loads.
  for (const auto& entry : loadUrlTimes) {
    if (entry.end > 0) {
      allUrlLoadTime += entry.end;
      ++allUrlLoadCount;
    }
  }
  // This closes the gate tested at the top of both commit methods. It is set before the request is
  // sent and the view hidden, so a close that follows cannot start a second query.
  buyStatus = 1;
}

void WebViewCanvas::Fail() {
  HelperFuncs::ShowNotification(kFailedText);
  if (FunctionDefine* hub = payments->hub) hub->OnChargeFailed(commodity, 0, "", false);
}

void WebViewCanvas::FailedAnswer() {
  HelperFuncs::ShowNotification(kFailedText);
  OnClose(true);
  if (FunctionDefine* hub = payments->hub) hub->OnChargeFailed(commodity, 0, "", false);
}

void WebViewCanvas::ConfirmCommit_PayC(const std::string& order_no, int pay_status) {
  if (buyStatus > 0) return;
  BeginCommit();
  engine::Ref<WebViewCanvas> self = this;
  NetWorkPayC::PayCenterHttpManager* payCenter = payments->payCenter;
  auto query = std::make_shared<NetWorkPayC::QueryOrderRequest>(payCenter, order_no, [self](const std::string& text) {
    if (!self) return;
    self->buyStatus = 2;
    std::optional<NetWorkPayC::QueryOrderResponse> response;
    try {
      response = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
    } catch (const std::exception& e) {
      DebugLog::LogError(std::string("QueryOrder answer unreadable: ") + e.what());
    }
    if (!response || response->IsFailed()) {
      self->FailedAnswer();
      return;
    }
    self->ConfirmResult_PayC(*response);
  });
  query->AddParam("pay_status", pay_status);
  query->waitName = kWaitName;
  SendInTurn(payCenter, query->api, [query] { query->Get(); });
  if (webView) webView->HideAtOnce();
  SetVisible(false);
}

void WebViewCanvas::ConfirmResult_PayC(const NetWorkPayC::QueryOrderResponse& response) {
  webViewParams.channel.clear();
  buyStatus = 3;
  if (response.data.status == static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess)) {
    // The order the answer names; the one this page pays where it names none.
    const NetWorkPayC::QueryOrderResponseData& answer = response.data;
    CreditPaidOrder(*payments,
                    {answer.app_order_id.empty() ? webViewParams.order_id : answer.app_order_id,
                     answer.order_no.empty() ? webViewParams.order_no : answer.order_no},
                    commodity);
    if (webViewParams.deposite_type == "paypal" && hideDepositDialog) hideDepositDialog();
    else if (webViewParams.deposite_type == "credit_card" && closeCardDialog) closeCardDialog();
  } else {
    Fail();
  }
  OnClose(true);
}

void WebViewCanvas::ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                                     const std::string& url_params) {
  if (buyStatus > 0) return;
  BeginCommit();
  engine::Ref<WebViewCanvas> self = this;
  NetWork::HttpManager* gameServer = payments->gameServer;
  auto commit = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      gameServer, order_id, end_url, url_params, [self](const std::shared_ptr<Response>& response) {
        if (!self) return;
        self->buyStatus = 2;
        auto typed = ResponseAs<ChargeWebviewCommitResponse>(response);
        if (!response || response->code != 0 || !typed) {
          self->FailedAnswer();
          return;
        }
        self->ConfirmResult_BS(typed->data);
      });
  commit->waitName = kWaitName;
  SendInTurn(gameServer, commit->api, [commit] { commit->Post(); });
  if (webView) webView->HideAtOnce();
  SetVisible(false);
}

void WebViewCanvas::ConfirmResult_BS(const ChargeWebviewCommitResponse::Data& data) {
  buyStatus = 3;
  if (data.status == static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess)) {
    CreditPaidOrder(*payments, {"", data.order_id.empty() ? webViewParams.order_id : data.order_id}, commodity);
  } else {
    Fail();
  }
  OnClose(true);
}

void WebViewCanvas::OnGo() {
  if (webView && inputField) webView->Load(inputField->text());
}

void WebViewCanvas::OnBack() {
  if (webView) webView->GoBack();
}

void WebViewCanvas::OnClose(bool _dis) {
  // Leaving before the end marker was seen still asks how the order stands (pay_status 0);
  // after a commit this returns at once.
  ConfirmCommit(webViewParams.order_no, 0, webView ? webView->CurrentUrl() : std::string(), "");
  // Runs after ConfirmCommit, which needs the view's last address. Stopping and clearing the cache
  // happen on each close of an embedded view; _dis decides whether its object is destroyed as
  // well.
  if (embedded && webView) {
    webView->Stop();
    webView->CleanCache();
    if (_dis) {
      webView->gameObject().SetActive(false);
      scene().Destroy(webView->gameObject());
    }
  }
  // Cleared even when the object was not destroyed: Update stops polling, and script callbacks
  // still on their way find no view and stop.
  webView.reset();
  SetVisible(false);
}

void WebViewCanvas::OnCommit() {
  // Has to come before OnClose. Its query with pay_status 1 shuts the gate, so the one OnClose
  // would send with 0 is dropped; in the other order the 0 would win.
  ConfirmCommit(webViewParams.order_no, 1, TextOf(if_end_url), TextOf(if_url_params));
  OnClose(true);
}

void WebViewCanvas::OnCopy() {
  if (!webViewParams.javascripts.empty()) CopyText(webViewParams.javascripts[0].script);
}

void WebViewCanvas::OnCopyUrl() { CopyText(webViewParams.url); }

void WebViewCanvas::CopyText(const std::string& text) {
  if (auto* device = scene().GetSystem<engine::DeviceServices>()) device->SetClipboardText(text);
}

std::string WebViewCanvas::GetURLKeywords(const std::string& url) {
  std::string lower = url;
  // The cast matters because tolower is undefined for negative values, which bytes beyond ASCII
  // can have as plain char. As the address is lowered and the keywords are not, a keyword with
  // capitals cannot match.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string found;
  // The result follows the order of URLKeywords, not of the address: with "pay" listed before
  // "done", an address containing "DONE?pay" gives "pay,done". With no match it is empty.
  for (const auto& keyword : URLKeywords) {
    if (lower.find(keyword) == std::string::npos) continue;
    if (!found.empty()) found += ",";
    found += keyword;
  }
  return found;
}
