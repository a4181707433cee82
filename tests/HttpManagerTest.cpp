// The game-server manager over real loopback HTTP against the sandbox: de-duplication,
// retries, time-outs, the waiting overlay, decoding and the result-code dispatch.
#include <gtest/gtest.h>

#include "net/ChargeApi.h"
#include "net/ChargeResponses.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "support/LogCapture.h"
#include "support/NetFixture.h"
#include "support/SandboxProcess.h"

using namespace NetWork;
using engine::json::Value;

namespace {

// Runs the manager against a sandbox that belongs to the test, so the requests it records come
// from this test alone. Results are kept in the order in which their callbacks ran, which need not
// be the order of the posts.
class GameServer : public NetFixture {
 protected:
  SandboxProcess sandbox;
  std::vector<std::shared_ptr<Response>> results;

  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no test runs against a sandbox that did not
    // start.
    ASSERT_TRUE(sandbox.running());
    Launch(sandbox.root());
  }

  // The callback captures the fixture, so a request must not complete after the test has ended.
  delegate_OnResult Collect() {
    return [this](const std::shared_ptr<Response>& r) { results.push_back(r); };
  }
  // Builds a bare request without posting it, so a test can still set retries, time-outs or gates.
  // An API without a registered parser ends in SerializeFail even when the server answers well.
  std::shared_ptr<HttpRequest> Call(const std::string& api) {
    auto r = std::make_shared<HttpRequest>(http, Collect());
    r->api = api;
    return r;
  }
  // Returns as soon as enough results are in, so it does not show that no more will follow. Tests
  // that need an exact count use SettleCalls() instead.
  bool WaitForResults(size_t n, double seconds = 20) {
    return WaitUntil([&] { return results.size() >= n; }, seconds);
  }
  WaittingUI::Cell* Cell(const std::string& name) { return overlay->Find(name); }
};

}  // namespace

TEST_F(GameServer, AChargeLaunchIsSignedSentWithDefaultHeadersAndAnsweredWithItsTypedRecord) {
  auto r = std::make_shared<ChargeCreateRequest>(http, "paypal", "paypal", 7, Collect());
  r->waitName = "DepositInfoUI";
  r->Post();
  // Asserted right after Post(), with no frame run in between: the overlay has to be up from the
  // start.
  ASSERT_TRUE(Cell("DepositInfoUI"));
  EXPECT_TRUE(Cell("DepositInfoUI")->IsVisible()) << "shown while the call is out";
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_FALSE(Cell("DepositInfoUI")->IsVisible());

  auto answer = ResponseAs<ChargeCreateResponse>(results[0]);
  ASSERT_TRUE(answer) << results[0]->error;
  EXPECT_EQ(answer->code, 0);
  EXPECT_EQ(answer->data.step, "webview");
  EXPECT_EQ(answer->data.charge_id, 7);
  EXPECT_NE(answer->data.url.find(sandbox.root() + "/checkout/"), std::string::npos);
  EXPECT_EQ(answer->data.monitor.sub_string.size(), 2u);

  // The sandbox keeps what it received, so the signature and the headers are checked as the server
  // saw them and not as the client meant them.
  auto seen = sandbox.RequestsOf("charge/create/paypal");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0]["signature_ok"].get<bool>());
  EXPECT_EQ(seen[0]["shape"], "form");
  EXPECT_EQ(seen[0]["headers"]["AppPlatform"], device.info.platformName);
  EXPECT_EQ(seen[0]["headers"]["AppVer"], device.info.appVersion);
  EXPECT_EQ(seen[0]["headers"]["UnityVer"], device.info.engineVersion);
}

TEST_F(GameServer, TwoPostsOfOneApiInOneFrameMakeOneCall) {
  auto first = std::make_shared<ChargeMallRequest>(http, Collect());
  auto second = std::make_shared<ChargeMallRequest>(http, Collect());
  first->Post();
  second->Post();
  // Waiting for two results would run into the time-out: the second post is dropped while the
  // first is out, and its callback is not called.
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(sandbox.RequestsOf("charge/mall").size(), 1u);
  auto mall = ResponseAs<ChargeMallResponse>(results[0]);
  ASSERT_TRUE(mall);
  EXPECT_EQ(mall->data.list.size(), 7u);

  auto third = std::make_shared<ChargeMallRequest>(http, Collect());
  third->Post();
  ASSERT_TRUE(WaitForResults(2)) << "the API is free once answered";
}

TEST_F(GameServer, AMethodOrApiThatIsNoPlainPathFailsOnceWithoutBeingSent) {
  LogCapture log;
  // One method fills one path segment, so slashes, queries, spaces, capitals and percent escapes
  // all break the rule, each in an entry of its own.
  const char* methods[] = {"../../v1/payments/paypal", "x?y=1#frag", "a/b", "pay pal", "PayPal", "%2e%2e", "paypal/"};
  for (const char* method : methods) {
    auto r = std::make_shared<ChargeCreateRequest>(http, method, "paypal", 7, Collect());
    r->waitName = "DepositInfoUI";
    // Attempts are left over on purpose: a refusal must not use them, or the count at the end
    // would be higher.
    r->repeat = 3;
    const size_t before = results.size();
    r->Post();
    EXPECT_EQ(results.size(), before) << "never from inside Post";
    ASSERT_TRUE(WaitForResults(before + 1)) << method;
    EXPECT_EQ(results.back()->code, HttpRespCode::Initial) << method;
    EXPECT_NE(results.back()->error.find("is not one segment of a-z, 0-9 and _"), std::string::npos)
        << results.back()->error;
  }
  // A whole API may have several segments, but no empty one, no dots, no leading slash and no
  // query or fragment.
  for (const char* api :
       {"charge/../../v1/payments/paypal", "charge//mall", "/charge/mall", "", "charge/mall?x=1", "charge/mall#"}) {
    const size_t before = results.size();
    Call(api)->Post();
    ASSERT_TRUE(WaitForResults(before + 1)) << api;
    EXPECT_EQ(results.back()->code, HttpRespCode::Initial) << api;
  }
  ASSERT_TRUE(SettleCalls());
  // Seven methods and six APIs make 13 callbacks.
  EXPECT_EQ(results.size(), std::size(methods) + 6) << "one callback each, no retry";
  EXPECT_TRUE(sandbox.Requests().empty()) << "nothing reached the server";
  EXPECT_FALSE(Cell("DepositInfoUI") && Cell("DepositInfoUI")->IsVisible());
  // The method is logged within the path it would have formed, after "charge/create/".
  EXPECT_TRUE(log.Contains("HttpManager refused to send api=【charge/create/../../v1/payments/paypal】"));

  // A launch that names no method, and one that names a plain one, go out.
  for (const char* method : {"", "credit_card"}) {
    std::make_shared<ChargeCreateRequest>(http, method, "paypal", 7, Collect())->Post();
    ASSERT_TRUE(WaitForResults(results.size() + 1));
    EXPECT_EQ(results.back()->code, 0) << method << ": " << results.back()->error;
  }
}

TEST_F(GameServer, ACallAfterTransportFailuresReportsOnceWithCallOnceWhenErrorAndEachTimeWithout) {
  for (bool callOnce : {true, false}) {
    results.clear();
    LogCapture log;
    // The sandbox records the request but closes the connection without an answer, so the client
    // sees a transport failure while the attempt can still be counted.
    sandbox.SetFault("test/flaky", {{"drop", true}});
    auto r = Call("test/flaky");
    // The number of attempts in all, not of extra ones: three requests, not four.
    r->repeat = 3;
    r->repeatSpace = 0;
    r->CallOnceWhenError = callOnce;
    r->waitName = "Flaky";
    r->Post();
    ASSERT_TRUE(SettleCalls()) << callOnce;
    // The sandbox's record runs on through both passes, so the second expects 3 + 3 = 6. The
    // results are cleared and the log capture is new in each pass, so those counts start again.
    EXPECT_EQ(sandbox.RequestsOf("test/flaky").size(), callOnce ? 3u : 6u);
    ASSERT_EQ(results.size(), callOnce ? 1u : 3u);
    for (const auto& result : results) {
      EXPECT_EQ(result->code, HttpRespCode::Error);
      EXPECT_TRUE(result->error.starts_with("result=Error, error=")) << result->error;
    }
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "HttpManager transport failed: api=【test/flaky】, error=result=Error"),
        3);
    // Each attempt shows the overlay after sending and hides it on completion; each retry wait
    // shows it again.
    EXPECT_EQ(Cell("Flaky")->hides, callOnce ? 3 : 6);
    // Three sends and two waits between them make 5 shows against 3 hides. The same overlay cell
    // serves both passes, so the second pass ends at 10 and 6.
    EXPECT_EQ(Cell("Flaky")->shows, callOnce ? 5 : 10);
    EXPECT_FALSE(WaittingUI::HasOpenedUI(scene));
  }
}

TEST_F(GameServer, AnAnswerAfterDroppedAttemptsCountsOnceAndKeepsTheFirstTimestamp) {
  // The fault covers two requests, so the third and last attempt is answered.
  sandbox.SetFault("test/recovers", {{"drop", true}, {"times", 2}});
  // Without a parser even the good answer would end as a decoding failure. It is erased at the end
  // of the test.
  http->parsers.Register<Response>("test/recovers");
  auto r = Call("test/recovers");
  r->repeat = 3;
  r->repeatSpace = 0.5f;
  r->CallOnceWhenError = true;
  r->Post();
  ASSERT_TRUE(SettleCalls());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->code, 0);
  auto seen = sandbox.RequestsOf("test/recovers");
  ASSERT_EQ(seen.size(), 3u);
  // The first and the third attempt are compared, with both waits between them. The signature can
  // only match if the signed parameters were not built anew.
  EXPECT_EQ(seen[0]["params"], seen[2]["params"]) << "a retry keeps its timestamp";
  EXPECT_EQ(seen[0]["signature"], seen[2]["signature"]);
  http->parsers.responseParsers.erase("test/recovers");
}

// Launches against a loopback port on which nothing listens, so each attempt fails at the
// connection and no sandbox is needed.
class UnreachableGameServer : public NetFixture {
 protected:
  void SetUp() override { Launch("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort())); }
};

TEST_F(UnreachableGameServer, ThreeAttemptsEachWithTheOverlayAndOneOrThreeCallbacks) {
  for (bool callOnce : {true, false}) {
    std::vector<int> codes;
    auto r = std::make_shared<ChargeWebviewCommitRequest>(
        http, "o1", "", "", [&](const std::shared_ptr<Response>& response) { codes.push_back(response->code); });
    r->repeat = 3;
    r->CallOnceWhenError = callOnce;
    // A name for each pass gives each its own overlay cell, so 3 hides and 5 shows hold both times
    // without adding up.
    r->waitName = callOnce ? "WebViewCanvas" : "Other";
    r->Post();
    ASSERT_TRUE(SettleCalls());
    EXPECT_EQ(codes, callOnce ? std::vector<int>{HttpRespCode::Error} : std::vector<int>(3, HttpRespCode::Error));
    EXPECT_EQ(overlay->Find(r->waitName)->hides, 3);
    EXPECT_EQ(overlay->Find(r->waitName)->shows, 5) << "after each send, and at each retry's wait";
    EXPECT_FALSE(WaittingUI::HasOpenedUI(scene));
  }
}

TEST_F(UnreachableGameServer, AGateClosedAfterAFailedAttemptEndsTheRetries) {
  int attempts = 0;
  std::shared_ptr<HttpRequest> r = std::make_shared<ChargeMallRequest>(http, nullptr);
  // Set after construction because the callback needs the request itself. It captures the variable
  // by reference and not a copy of the pointer, which would make the request keep itself alive.
  r->OnResult = [&](const std::shared_ptr<Response>&) {
    ++attempts;
    // Closes the gate from within the first failure's callback. The gate is looked at again before
    // a retry, so the second attempt is not made.
    r->doWithNoToken = false;
  };
  r->repeat = 3;
  r->repeatSpace = 0;
  r->Post();
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(attempts, 1);
  // The counter goes down by one per attempt taken: 3 became 2 and stayed there.
  EXPECT_EQ(r->repeat, 2) << "the other attempts are never taken";
  EXPECT_FALSE(WaittingUI::HasOpenedUI(scene));
}

TEST_F(GameServer, TimeOutsAndHttpErrorStatusesBecomeLocalCodes) {
  sandbox.SetFault("test/slow", {{"delay_ms", 2500}});
  auto slow = Call("test/slow");
  // One second against an answer delayed by 2.5 s.
  slow->timeout = 1;
  slow->Post();
  sandbox.SetFault("test/broken", {{"status", 500}});
  auto broken = Call("test/broken");
  broken->Post();
  ASSERT_TRUE(WaitForResults(2));
  // Both calls are out at once and may end in either order, so the results are looked up by code
  // and not by position.
  std::map<int, std::shared_ptr<Response>> byCode;
  for (auto& r : results) byCode[r->code] = r;
  ASSERT_TRUE(byCode.count(HttpRespCode::TimedOut));
  EXPECT_EQ(byCode[HttpRespCode::TimedOut]->error, "result=TimedOut, error=No Exception");
  ASSERT_TRUE(byCode.count(HttpRespCode::HttpClientError));
  // The text joins the API, the status with its reason and the body of the answer, so a log line
  // alone is enough to find the failing call.
  EXPECT_EQ(byCode[HttpRespCode::HttpClientError]->error,
            "[test/broken]: error=Request Successfully, but server error. Status Code: 500-Internal Server Error, "
            "Text: sandbox fault: status 500");
}

TEST_F(GameServer, CompressedAnswersAreInflatedAndUndecodableOnesGiveUnZipFail) {
  auto zipped = std::make_shared<ChargeMallRequest>(http, Collect());
  zipped->UseGZipCompress();
  zipped->Post();
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(results[0]->code, 0) << results[0]->error;
  EXPECT_EQ(ResponseAs<ChargeMallResponse>(results[0])->data.list.size(), 7u);

  // The flag says that the answer may be compressed. A body that is not must still decode, which
  // the two channels show.
  auto plainAnswer = std::make_shared<ChargeChannelRequest>(http, Collect());
  plainAnswer->zip = true;  // the answer is plain JSON all the same
  plainAnswer->Post();
  ASSERT_TRUE(WaitForResults(2));
  EXPECT_EQ(ResponseAs<ChargeChannelResponse>(results[1])->data.size(), 2u);

  LogCapture log;
  sandbox.SetFault("kyc/status", {{"garbage", true}});
  auto garbage = std::make_shared<KYCStatusRequest>(http, "basic", Collect());
  garbage->zip = true;
  garbage->Post();
  ASSERT_TRUE(WaitForResults(3));
  // A body that can be neither inflated nor read as plain text has a code of its own, so it is not
  // confused with a record that failed to parse.
  EXPECT_EQ(results[2]->code, HttpRespCode::UnZipFail);
  EXPECT_EQ(results[2]->error, "[kyc/status]: error=解压 http text 失败");
  EXPECT_TRUE(log.Contains("ZipDecompress fail "));
}

TEST_F(GameServer, TheEnvelopeIsSentOnlyWhenBothTheSettingAndTheCallAskForIt) {
  // The setting alone is not enough: a call must also ask for the envelope with UseEncrypt(). This
  // call has both.
  hub->isOpenMessageEncrypt = true;
  auto sealed = std::make_shared<ChargeCreateRequest>(http, "paypal", "paypal", 3, Collect());
  sealed->UseEncrypt();
  sealed->Post();
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(results[0]->code, 0) << results[0]->error;
  auto seen = sandbox.RequestsOf("charge/create/paypal");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["shape"], "envelope");
  EXPECT_TRUE(seen[0]["signature_ok"].get<bool>()) << "outer and inner signatures check out";
  // The sandbox lists parameters as name and value pairs in the order received, so the first pair
  // shows that the envelope kept the order.
  EXPECT_EQ(seen[0]["params"][0], Value::array({"name", "paypal"})) << "the body inside, in order";

  // Now the call asks but the setting is off, so the body goes out as ordinary JSON and is
  // answered all the same.
  hub->isOpenMessageEncrypt = false;
  auto plain = std::make_shared<ChargeMallRequest>(http, Collect());
  plain->UseEncrypt();
  plain->Post();
  ASSERT_TRUE(WaitForResults(2));
  EXPECT_EQ(sandbox.RequestsOf("charge/mall").at(0)["shape"], "json");
  EXPECT_EQ(results[1]->code, 0);
}

TEST_F(GameServer, GetCallsAndAWrongKeyMeetTheSignatureCheck) {
  auto get = std::make_shared<ChargeChannelRequest>(http, Collect());
  get->Get();
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(results[0]->code, 0);
  // A GET has no body, so its signed parameters travel in the query and pass the same check.
  EXPECT_EQ(sandbox.RequestsOf("charge/channel").at(0)["shape"], "query");

  LogCapture log;
  // Changed only after the first call was answered, so that one was signed with the right key and
  // just the next is turned down.
  hub->authKey = "not-the-server-key";
  auto wrong = std::make_shared<ChargeMallRequest>(http, Collect());
  wrong->Post();
  ASSERT_TRUE(WaitForResults(2));
  EXPECT_EQ(results[1]->code, HttpRespCode::SignError);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "签名错误：code=1099 api=charge/mall json="), 1);
  // The error line quotes the answer, but the key must not turn up in the log.
  EXPECT_FALSE(log.Contains("not-the-server-key"));
}

TEST_F(GameServer, ResultCodesAreDispatchedRowByRow) {
  // One server code and what the manager does with it: whether the caller hears of it, and a line
  // the log must hold. Each row has its own API, so the calls are not merged and can be counted
  // one by one.
  struct Row {
    int code;
    std::string api;
    bool callback;
    const char* log;  // a line the dispatch writes, or ""
  };
  const std::vector<Row> rows = {
      {0, "test/c0", true, ""},
      {1000, "test/c1000", true, "服务器错误：code=1000 api=test/c1000 json="},
      {1100, "test/c1100", true, ""},
      {1200, "test/c1200", true, ""},
      {1203, "test/c1203", true, ""},
      {20001, "test/c20001", true, ""},
      {1119, "test/c1119", false, ""},
      {1129, "test/c1129", false, ""},
      {1130, "test/c1130", false, ""},
      {1204, "test/c1204", false, ""},
      {1128, "game/start", true, ""},
      {1128, "test/c1128", false, ""},
      {1102, "test/c1102", true, "<color=orange>【Response test/c1102】 code=1102"},
  };
  for (const Row& row : rows) {
    // Registered for each row, or the decoding failure would hide the code under test.
    http->parsers.Register<Response>(row.api);
    sandbox.SetFault(row.api, {{"code", row.code}});
  }
  LogCapture log;
  std::map<std::string, int> calls;
  for (const Row& row : rows) {
    auto r = std::make_shared<HttpRequest>(http,
                                           [&calls, api = row.api](const std::shared_ptr<Response>&) { ++calls[api]; });
    r->api = row.api;
    r->repeat = 2;  // server codes are final: never retried
    r->Post();
  }
  ASSERT_TRUE(SettleCalls());
  for (const Row& row : rows) {
    // A missing key reads as 0, which is what a row without a callback expects.
    EXPECT_EQ(calls[row.api], row.callback ? 1 : 0) << row.code << " " << row.api;
    EXPECT_EQ(sandbox.RequestsOf(row.api).size(), 1u) << row.api;
    if (*row.log) {
      EXPECT_TRUE(log.Contains(row.log)) << row.log;
    }
    http->parsers.responseParsers.erase(row.api);
  }
  // An API left in this set would block its next post, so codes that skip the callback have to
  // release it too.
  EXPECT_TRUE(http->uniqueAPIs.empty()) << "a call without callback still frees its API";
}

TEST_F(GameServer, LocalDecodingFailuresAreRetriedAndReported) {
  LogCapture log;
  auto unregistered = Call("test/unregistered");
  // Two attempts and no wait. A decoding failure counts as a failed attempt, unlike a code sent by
  // the server, so both are used.
  unregistered->repeat = 2;
  unregistered->repeatSpace = 0;
  unregistered->Post();
  // This parser is registered but returns no record, which gives SerializeFailEx instead of the
  // code for an API without a parser.
  http->parsers.responseParsers["test/nothing"] = [](const std::string&, const std::string&) { return nullptr; };
  auto nothing = Call("test/nothing");
  nothing->Post();
  ASSERT_TRUE(SettleCalls());
  int serializeFail = 0, nothingBack = 0;
  for (auto& r : results) {
    // Adds 1 for a match and 0 otherwise.
    serializeFail += r->code == HttpRespCode::SerializeFail;
    if (r->code == HttpRespCode::SerializeFailEx) {
      ++nothingBack;
      EXPECT_EQ(r->error, "[test/nothing]");
    }
  }
  EXPECT_EQ(serializeFail, 2) << "not handled: tried again while attempts remain, reported each time";
  EXPECT_EQ(nothingBack, 1);
  // A retry after a decoding failure sends the request again; it does not parse the old answer a
  // second time.
  EXPECT_EQ(sandbox.RequestsOf("test/unregistered").size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[test/unregistered]: error=未注册解析器"), 2);
  http->parsers.responseParsers.erase("test/nothing");
}

TEST_F(GameServer, ClientReportsCompleteSilentlyAndClosedGatesDropCalls) {
  LogCapture log;
  // No parser is registered for this API either, yet the call ends without a callback, a trace or
  // a warning.
  auto report = Call("client/report");
  report->Post();
  auto gated = Call("test/gated");
  // With the gate closed the post is dropped before sending. There is no callback at all, so a
  // caller must not wait for one.
  gated->doWithNoToken = false;
  gated->Post();
  ASSERT_TRUE(SettleCalls());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(sandbox.RequestsOf("client/report").size(), 1u);
  EXPECT_TRUE(sandbox.RequestsOf("test/gated").empty());
  EXPECT_FALSE(log.Contains("【Response client/report】"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
}

TEST_F(GameServer, DelaysRunOnGameTimeAndAFailingCallbackDoesNotStopTheLoop) {
  // Needed so that the answer decodes and the call gets as far as the callback that throws.
  http->parsers.Register<Response>("test/late");
  auto late = std::make_shared<HttpRequest>(
      http, [](const std::shared_ptr<Response>&) { throw std::runtime_error("caller bug"); });
  late->api = "test/late";
  late->delayReq = 2.0f;
  LogCapture log;
  late->Post();
  // These frames add up to less than the two seconds of delay, so the request must still be held
  // back.
  Frames(60);
  EXPECT_EQ(client().InFlight(), 0u) << "not sent before two seconds of game time";
  EXPECT_TRUE(sandbox.RequestsOf("test/late").empty());
  // The exception is caught around the callback and logged with the API and its text, and the
  // frames run on.
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("HttpManager callback of api=test/late failed: caller bug"); }));
  // A callback that throws does not make the call a failed attempt, so nothing is sent again.
  EXPECT_EQ(sandbox.RequestsOf("test/late").size(), 1u);
  http->parsers.responseParsers.erase("test/late");
}

TEST_F(GameServer, AnswerTracesMaskCardData) {
  LogCapture log;
  // An error status is used because its error text quotes the body of the answer, which is a way
  // for request data to reach the log.
  sandbox.SetFault("test/echo", {{"status", 400}});
  auto r = Call("test/echo");
  r->AddParam("card_number", "4111111111111111");
  r->Post();
  // Waits for the callback before the log is searched, so the lines written for the answer are
  // there to be looked at.
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_FALSE(log.Contains("4111111111111111"));
  EXPECT_NE(sandbox.RequestsOf("test/echo").at(0)["params"][0][1].get<std::string>(), "4111111111111111")
      << "the sandbox keeps only the last four digits";
}
