// The pay center's request record (its signature and body shapes) and its answer records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "net/HttpRequest.h"
#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/HttpClient.h"
#include "support/LogCapture.h"
#include "support/NetFixture.h"
#include "util/AESTool.h"
#include "util/HelperFuncs.h"

using namespace NetWorkPayC;
namespace crypto = engine::crypto;

namespace {

// The tests on this fixture build and encode records without sending them, so the address they
// launch with needs no server behind it.
class PaySigning : public NetFixture {
 protected:
  void SetUp() override { Launch("http://127.0.0.1:9"); }

  static std::string B64(const std::string& s) { return crypto::Base64Encode(s); }
  // Reads the text form of a parameter from the record itself, which is the form that gets signed,
  // even where a JSON body carries a typed value.
  std::string Param(const PayCenterRequest& r, const std::string& key) {
    for (const auto& p : r.Params) {
      if (p.key == key) return p.value.Text();
    }
    return "<absent>";
  }
};

}  // namespace

TEST_F(PaySigning, EveryCallStartsWithNonceAppKeyAndUserId) {
  LaunchPaypalRequest r(pay, nullptr);
  // There is no timestamp yet: it is added when the parameters are encoded. The assertion also
  // guards the indexing below.
  ASSERT_EQ(r.Params.size(), 3u);
  EXPECT_EQ(r.Params[0].key, "nonce");
  EXPECT_EQ(r.Params[0].value.Text().size(), 16u);
  // npos means that no character falls outside the nonce alphabet.
  EXPECT_EQ(r.Params[0].value.Text().find_first_not_of(PayCenterRequest::nonceChars), std::string::npos);
  EXPECT_EQ(r.Params[1].key, "app_key");
  EXPECT_EQ(r.Params[1].value.Text(), settings.payCenterAppKey);
  EXPECT_EQ(r.Params[2].key, "app_user_id");
  EXPECT_EQ(r.Params[2].value.Text(), std::to_string(hub->userId));
  // A second record draws its own nonce, so two launches with equal parameters still differ.
  EXPECT_NE(LaunchPaypalRequest(pay, nullptr).Params[0].value.Text(), r.Params[0].value.Text());
  EXPECT_EQ(r.api, "payments/paypal");
  EXPECT_EQ(r.repeat, 5);
  EXPECT_EQ(r.timeout, 30);
}

TEST_F(PaySigning, BothServersCallsAreStampedFromTheWallClockNotTheGameClock) {
  QueryOrderRequest paid(pay, "PC1", nullptr);
  NetWork::HttpRequest game(http, nullptr);
  paid.GenGetParams();
  game.GenGetParams();
  const int gameClock = serverTime.ServerTimeSpanSecondsInt32();
  EXPECT_EQ(Param(paid, "timestamp"), std::to_string(gameClock));
  // No frame runs after this, so the game clock stands still and the 3600 seconds can reach a
  // timestamp from the wall clock alone.
  wallShift = 3600;  // the wall clock moved on an hour while no frame ran
  paid.GenGetParams();
  // The game server's record is told to renew its timestamp, while the pay center's record renews
  // it on every encoding without a flag.
  game.updateTimestamp = true;
  game.GenGetParams();
  EXPECT_EQ(serverTime.ServerTimeSpanSecondsInt32(), gameClock);
  EXPECT_EQ(Param(paid, "timestamp"), std::to_string(gameClock + 3600));
  EXPECT_EQ(game.GetParamTimeStamp(), gameClock + 3600);
}

TEST_F(PaySigning, TheSignedTextIsBase64PairsInKeyOrderThenTheSecret) {
  LogCapture log;
  LaunchPaypalRequest r(pay, nullptr);
  // Added as b and then a, so the expected text holds only if the parameters are sorted before
  // signing.
  r.AddParam("b", "xy");
  r.AddParam("a", 1);
  engine::http::Request form(engine::http::Method::Post, "http://127.0.0.1:9/x");
  r.SetRequestFields(form);
  // Read after SetRequestFields, because encoding is what stamps the record.
  const std::string t = Param(r, "timestamp");
  // Key and value are encoded separately and joined without an equals sign, so a with 1 becomes
  // YQ==MQ==. The order follows the plain keys, which puts a before app_key, and the secret goes
  // last as it is, not in Base64.
  const std::string expected = B64("a") + B64("1") + "&" + B64("app_key") + B64(settings.payCenterAppKey) + "&" +
                               B64("app_user_id") + B64(std::to_string(hub->userId)) + "&" + B64("b") + B64("xy") +
                               "&" + B64("nonce") + B64(Param(r, "nonce")) + "&" + B64("timestamp") + B64(t) + "&" +
                               settings.payCenterAppSecret;
  EXPECT_EQ(PayCenterRequest::SignedText(r.Params, settings.payCenterAppSecret), expected);
  EXPECT_EQ(r.signature, crypto::Md5Hex(expected));
  // The signature is appended after the signed fields and is not part of its own input.
  EXPECT_EQ(form.fields().back().name, "signature");
  EXPECT_EQ(form.fields().back().value, r.signature);
  EXPECT_EQ(log.Count("<color=purple>【PayCenterRequest payments/paypal】</color> signatured=" + r.signature), 1);
  EXPECT_FALSE(log.Contains(settings.payCenterAppSecret));
  EXPECT_EQ(PayCenterRequest::GetMD5X2("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(PayCenterRequest::GetMD5x2("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(PaySigning, EveryEncodingTakesAFreshTimestampAndSoAFreshSignature) {
  QueryOrderRequest r(pay, "PC1", nullptr);
  r.isGet = true;
  const std::string first = r.GenGetParams();
  const std::string t1 = Param(r, "timestamp");
  // Timestamps count whole seconds, so enough frames must pass for the second encoding to fall in
  // a later second.
  Frames(70);
  const std::string second = r.GenGetParams();
  const std::string t2 = Param(r, "timestamp");
  EXPECT_NE(t1, t2);
  EXPECT_NE(first, second);
  int timestamps = 0;
  for (const auto& p : r.Params) timestamps += p.key == "timestamp";
  EXPECT_EQ(timestamps, 1) << "replaced in place, not appended";
  // In a query the signature comes first and the parameters follow in key order, whereas form and
  // JSON bodies put it last.
  EXPECT_EQ(second, "signature=" + r.signature + "&app_key=" + settings.payCenterAppKey + "&app_user_id=" +
                        std::to_string(hub->userId) + "&nonce=" + Param(r, "nonce") + "&order_no=PC1&timestamp=" + t2);
}

TEST_F(PaySigning, AJsonBodyKeepsEachValuesTypeAndSignsItsText) {
  LaunchPaypalRequest r(pay, nullptr);
  r.AddParam("app_order_id", "2024-3-7-1-123456-10001");
  r.AddParam("amount", 4.99);
  // Widened to double, this float would be about 4.98999977. The body must show 4.99, the same
  // text that is signed, or the server would check a different number.
  r.AddParam("price_f", 4.99f);
  r.AddParam("whole", 5.0);
  // Above the 32-bit range, so a narrowing conversion on the way to the body would show.
  r.AddParam("count", int64_t{5000000000});
  r.AddParam("on", true);
  // A null value is left out of the body and logged as an error, and the rest of the request is
  // still built.
  r.AddParam("gone", nullptr);
  LogCapture log;
  engine::json::Value body = engine::json::Parse(r.GenPostJsonData());
  EXPECT_TRUE(body["amount"].is_number_float());
  EXPECT_EQ(engine::json::Dump(body["amount"]), "4.99");
  EXPECT_EQ(engine::json::Dump(body["price_f"]), "4.99") << "a float goes as the number its text names";
  EXPECT_EQ(body["count"], 5000000000);
  EXPECT_EQ(body["on"], true);
  EXPECT_FALSE(body.contains("gone"));
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "PayCenterRequest GenPostData 错误 api=payments/paypal error:Value=null"), 1);
  EXPECT_EQ(Param(r, "amount"), "4.99");
  // The signed text can differ in form from the JSON value: 5.0 is signed as 5, and the boolean
  // true as True.
  EXPECT_EQ(Param(r, "whole"), "5");
  EXPECT_EQ(Param(r, "on"), "True");
  EXPECT_EQ(body["signature"], r.signature);
  // The key whole would sort after signature, so finding the signature at the end shows that the
  // order of writing is kept, not an alphabetical one.
  EXPECT_TRUE(engine::json::Dump(body).ends_with(R"(,"signature":")" + r.signature + "\"}")) << "signature last";
}

TEST_F(PaySigning, ADecimalIsSignedAndSentAsOnePlainTextThatReadsBackTheSame) {
  // Each row is pushed through the form, the signed text, the query and the JSON body, and must
  // give the same characters in all four. Negative zero loses its sign, and 1e15 is written out in
  // full.
  const struct {
    PayValue value;
    const char* text;
  } plain[] = {{100000.0, "100000"},       {4.99, "4.99"},     {5.0, "5"},     {0.1f, "0.1"},
               {19.99f, "19.99"},          {0.0001, "0.0001"}, {-2.5, "-2.5"}, {12345678.91, "12345678.91"},
               {1e15, "1000000000000000"}, {-0.0, "0"}};
  for (const auto& c : plain) {
    LaunchPaypalRequest r(pay, nullptr);
    r.AddParam("v", c.value);
    EXPECT_FALSE(r.Refusal()) << c.text;
    engine::http::Request form(engine::http::Method::Post, "http://127.0.0.1:9/x");
    r.SetRequestFields(form);
    const auto field =
        std::find_if(form.fields().begin(), form.fields().end(), [](const auto& f) { return f.name == "v"; });
    ASSERT_NE(field, form.fields().end());
    EXPECT_EQ(field->value, c.text);
    // Even with an empty secret the last pair is followed by an ampersand, so the search can
    // include it and match the whole value, not just its beginning.
    EXPECT_NE(PayCenterRequest::SignedText(r.Params, "").find(B64("v") + B64(c.text) + "&"), std::string::npos)
        << c.text;
    EXPECT_TRUE(r.GenGetParams().ends_with(std::string("&v=") + c.text)) << "\"v\" sorts last; " << c.text;
    const std::string body = r.GenPostJsonData();
    // The comma is there because the signature follows v in the body; it keeps 5 from matching the
    // start of a longer number.
    EXPECT_NE(body.find(std::string("\"v\":") + c.text + ","), std::string::npos) << body;
    EXPECT_EQ(engine::json::Dump(engine::json::Parse(body)["v"]), c.text) << "a JSON reader writes it back the same";
  }
  // The table above accepts 0.0001 and 1e15, while 1e-5 and 1e16 are refused, so the limits lie
  // between those pairs. NaN and both infinities have no decimal text at all.
  for (double none : {1e-5, 1e16, 1e300, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    LaunchPaypalRequest r(pay, nullptr);
    r.AddParam("amount", none);
    // Must hold before the refusal is dereferenced on the next line.
    ASSERT_TRUE(r.Refusal()) << none;
    EXPECT_EQ(*r.Refusal(), "the number of \"amount\" has no plain decimal text");
  }
}

TEST_F(PaySigning, TheWaitingNameCarriesItsPrefix) {
  QueryOrderRequest r(pay, "PC1", nullptr);
  // Assigning to waitName stores the prefixed name in _waitName, and reading waitName gives that
  // stored name back. Callers therefore pass the bare window name; one that already had the prefix
  // could end up with it twice.
  r.waitName = "DepositInfoUI";
  EXPECT_EQ(r._waitName, "PayC_DepositInfoUI");
  EXPECT_EQ(static_cast<const std::string&>(r.waitName), "PayC_DepositInfoUI");
  GetMerchantRequest merchant(pay, "main", nullptr);
  EXPECT_EQ(Param(merchant, "group"), "main");
  EXPECT_EQ(Param(merchant, "version"), settings.buildCode);
  EXPECT_EQ(merchant.api, "pay/merchant");
  QueryOrderRequest query(pay, "PC1", nullptr);
  EXPECT_EQ(query.api, "client/orders/query");
  EXPECT_EQ(query.repeat, 5);
  // Order queries pause 2 seconds between attempts and time out after 60, against 1 and 30 for the
  // launches.
  EXPECT_FLOAT_EQ(query.repeatSpace, 2.0f);
  EXPECT_EQ(query.timeout, 60);
}

TEST(PayAnswers, StatusAndErrorTexts) {
  // A missing status reads as -1, not 0, and counts as failed. Without an error object the log
  // text is empty, but the user still gets the general message.
  auto none = PayCenterResponse::ToObject<PayCenterResponse>(R"({"info":"x"})");
  EXPECT_EQ(none.Status(), -1);
  EXPECT_TRUE(none.IsFailed());
  EXPECT_EQ(none.ErrorString(), "");
  EXPECT_EQ(none.ErrorStringToUser(), "Charge Failed");

  auto ok = PayCenterResponse::ToObject<LaunchPaypalResponse>(
      R"({"status":1,"data":{"step":"webview","order_no":"PC1","url":"https://pay/x","monitor":{"sub_string":["done"]}}})");
  EXPECT_FALSE(ok.IsFailed());
  EXPECT_EQ(ok.data.monitor.sub_string.at(0), "done");

  auto refused =
      PayCenterResponse::ToObject<PayCenterResponse>(R"({"status":0,"error":{"error_code":7,"error_msg":"limit"}})");
  EXPECT_EQ(refused.ErrorString(), "error_code=7,error_msg=limit");
  EXPECT_EQ(refused.ErrorStringToUser(), "limit");
  // The wording of a transport failure is kept from the user, unlike the server's own message
  // limit above, which is shown unchanged.
  auto transport = PayCenterResponse::ToObject<PayCenterResponse>(
      R"({"status":0,"error":{"error_code":0,"error_msg":"Request Successfully, but server error. Status Code: 500-x, Text: y"}})");
  EXPECT_EQ(transport.ErrorStringToUser(), "Charge Failed");
  // An error without a message is legal: the user text falls back to the general one, and the log
  // text keeps the code with nothing after error_msg=.
  auto noMessage = PayCenterResponse::ToObject<PayCenterResponse>(R"({"status":0,"error":{"error_code":3}})");
  EXPECT_EQ(noMessage.ErrorStringToUser(), "Charge Failed");
  EXPECT_EQ(noMessage.ErrorString(), "error_code=3,error_msg=");

  // Text that is not a JSON object throws instead of yielding a failed response, and so does a
  // status given as a string, since 3 in quotes is not converted. Callers need to handle both
  // outcomes.
  EXPECT_THROW(PayCenterResponse::ToObject<QueryOrderResponse>("<html>"), engine::json::JsonError);
  EXPECT_THROW(PayCenterResponse::ToObject<QueryOrderResponse>("null"), engine::json::JsonError);
  EXPECT_THROW(PayCenterResponse::ToObject<QueryOrderResponse>(R"({"data":{"status":"3"}})"), engine::json::JsonError);
}

TEST(PayAnswers, HelpersDecryptIntoPageScriptsAndOddOnesAreSkipped) {
  const std::string secret = "wl-dev-paycenter-secret-7d41e0b9";
  // AES in CBC mode takes an IV of one block, 16 bytes. A helper carries it in plain text ahead of
  // the # sign, with the sealed text after it.
  const std::string iv = "0123456789abcdef";
  // The pay center seals the Base64 of a page script; the checkout screen decodes it.
  const std::string script64 = crypto::Base64Encode(std::string_view("function all(){}"));
  const std::string sealed = AESTool(secret, iv, AESTool::Mode::CBC, AESTool::PaddingMode::PKCS7).Encrypt(script64);
  LaunchCreditCardResponse::Data data;
  EXPECT_FALSE(data.HelperToJavaScript(secret).has_value()) << "no helpers, nothing";
  // Only the first and last rows are usable. The others lack a name, lack the # sign, have two of
  // them, or are empty, and each is passed over without an error. The two survivors keep their
  // order.
  data.helpers = {{"3ds", iv + "#" + sealed},
                  {"", iv + "#" + sealed},
                  {"no-hash", iv + sealed},
                  {"two-hashes", iv + "#" + sealed + "#x"},
                  {"empty", ""},
                  {"again", iv + "#" + sealed}};
  auto scripts = data.HelperToJavaScript(secret);
  ASSERT_TRUE(scripts);
  ASSERT_EQ(scripts->size(), 2u);
  EXPECT_EQ((*scripts)[0].sub_string, "3ds");
  EXPECT_EQ((*scripts)[0].script, script64);
  EXPECT_EQ(HelperFuncs::Base64StringToString((*scripts)[0].script), "function all(){}");
  EXPECT_EQ((*scripts)[1].sub_string, "again");

  // The second helper has the right outline, so it is not skipped. It decodes to exactly one
  // cipher block, which does not decrypt to valid padding, and the error discards the good first
  // helper as well.
  data.helpers = {{"3ds", iv + "#" + sealed},
                  {"bad", iv + "#" + crypto::Base64Encode(std::string_view("0123456789abcdef"))}};
  EXPECT_THROW(data.HelperToJavaScript(secret), crypto::CryptoError) << "one bad helper fails the whole conversion";
  // Splitting at the # sign works here, but an IV of 3 bytes is no AES block, so this is an error
  // and not a skipped helper.
  data.helpers = {{"short-iv", "abc#" + sealed}};
  EXPECT_THROW(data.HelperToJavaScript(secret), crypto::CryptoError);
}

// The pay center's call records are tried as their API's row of the policy table says (the
// game server's are in the request catalogue's test), and a call of an API without a row as
// its server's default: attempts, pause, time-out, and whether only the last failure is
// reported.
TEST(CallRecords, EachIsTriedAsItsApiSays) {
  using namespace NetWork;
  // The record is held through the common base ServerCall, which lets calls to both servers share
  // one table and one set of checks.
  struct Case {
    std::shared_ptr<ServerCall> record;
    const char* api;
    int attempts;
    float pause;
    int timeout;
    bool callOnce;
  };
  // The records are built with null in place of the manager and callback, so the constructors must
  // cope with that, and the retry settings must be in place without anything being sent.
  const Case cases[] = {
      {std::make_shared<LaunchPaypalRequest>(nullptr, nullptr), "payments/paypal", 5, 1, 30, false},
      {std::make_shared<LaunchCreditCardRequest>(nullptr, nullptr), "payments/credit_card", 5, 1, 30, false},
      {std::make_shared<GetMerchantRequest>(nullptr, "g", nullptr), "pay/merchant", 5, 1, 30, false},
      {std::make_shared<LaunchApplePayRequest>(nullptr, nullptr), "payments/apple_pay", 5, 1, 30, false},
      {std::make_shared<QueryOrderRequest>(nullptr, "PC1", nullptr), "client/orders/query", 5, 2, 60, false},
      // Calls of APIs the table does not list.
      {std::make_shared<HttpRequest>(nullptr, nullptr), "", 1, 1, 15, false},
      {std::make_shared<PayCenterRequest>(nullptr, nullptr), "", 1, 0, 30, false},
  };
  for (const Case& c : cases) {
    // Adds the api to a failure message, since the expectations are shared by all rows.
    SCOPED_TRACE(c.api);
    EXPECT_EQ(c.record->api, c.api);
    EXPECT_EQ(c.record->repeat, c.attempts);
    EXPECT_FLOAT_EQ(c.record->repeatSpace, c.pause);
    EXPECT_EQ(c.record->timeout, c.timeout);
    EXPECT_EQ(c.record->CallOnceWhenError, c.callOnce);
  }
}
