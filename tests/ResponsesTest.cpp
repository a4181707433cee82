// Game-server answers: the envelope, the parser registry, result codes, the typed records of
// the charge and KYC API with their computed members, and the request catalogue.
#include <gtest/gtest.h>

#include "net/ApiCatalogue.h"
#include "net/ChargeApi.h"
#include "net/ChargeResponses.h"
#include "net/HTTPHelper.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "platform/http/HttpClient.h"
#include "support/NetFixture.h"
#include "util/JsonHelper.h"

using namespace NetWork;

// A missing parser is reported in a response object, not as null, so the caller finds the failure
// in code and the api's name in error.
TEST(ResponseParser, AnApiWithoutAParserGivesSerializeFailNamingIt) {
  ResponseParser parsers;
  auto r = parsers.ToObjectEx("nobody/registered/this", R"({"code":0})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->code, HttpRespCode::SerializeFail);
  EXPECT_EQ(r->error, "[nobody/registered/this]: error=未注册解析器");
}

// Covers both directions of a loose fit: an answer with little more than its code, and one with
// members that the record does not declare, at the top and inside a list entry.
TEST(ResponseParser, ATypedParseIgnoresUndeclaredMembersAndDefaultsAbsentOnes) {
  ResponseParser parsers;
  RegisterGameServerParsers(parsers);
  auto r = parsers.ToObjectEx("charge/mall", R"({"code":0})");
  // ResponseAs also checks the type, so this fails if the registry built some other kind of
  // response.
  ASSERT_TRUE(ResponseAs<ChargeMallResponse>(r));
  EXPECT_EQ(r->code, 0);
  EXPECT_EQ(r->TimeSpan(), 0);
  EXPECT_FALSE(r->HasPopupNotice());
  EXPECT_EQ(r->Error(), "");

  auto full = ResponseAs<ChargeMallResponse>(parsers.ToObjectEx(
      "charge/mall", R"({"code":0,"time":1700000000,"brand_new":{"x":1},"popup_notice":{"id":3,"title":"t"},
        "tag":{"k":[1,2]},"errors":["e"],"notification":[{"name":"n"}],
        "data":{"list":[{"id":2,"amount":9.99,"extra_items":{"2":1000},"first_buy":null,"unknown":true}]}})"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->TimeSpan(), 1700000000);
  EXPECT_TRUE(full->HasPopupNotice());
  EXPECT_EQ(full->popup_notice->title, "t");
  EXPECT_EQ(full->notification.at(0).name, "n");
  ASSERT_EQ(full->data.list.size(), 1u);
  // The amount sits under the key "2" of extra_items.
  EXPECT_DOUBLE_EQ(full->data.list[0].RewardDiamond(), 1000);
  // A JSON null leaves the optional empty, just as an absent member would.
  EXPECT_FALSE(full->data.list[0].first_buy.has_value());
}

TEST(ResponseParser, AnAnswerThatDoesNotFitGivesSerializeFailWithTheReason) {
  ResponseParser parsers;
  RegisterGameServerParsers(parsers);
  auto mismatch = parsers.ToObjectEx("charge/mall", R"({"code":"0"})");
  EXPECT_EQ(mismatch->code, HttpRespCode::SerializeFail);
  EXPECT_EQ(mismatch->error, "code: expected an integer, found string");
  EXPECT_EQ(parsers.ToObjectEx("charge/mall", "{not json")->code, HttpRespCode::SerializeFail);
  auto repeated = parsers.ToObjectEx("charge/mall", R"({"code":1204,"code":0})");
  EXPECT_EQ(repeated->code, HttpRespCode::SerializeFail) << "neither of two codes is taken";
  EXPECT_EQ(repeated->error, "the member \"code\" is given twice");
  EXPECT_EQ(parsers.ToObjectEx("charge/mall", "null"), nullptr) << "the JSON null parses to nothing";

  parsers.responseParsers["test/throws"] = [](const std::string&, const std::string&) -> std::shared_ptr<Response> {
    throw std::runtime_error("bad answer");
  };
  auto thrown = parsers.ToObject("test/throws", "{}");
  EXPECT_EQ(thrown->code, HttpRespCode::SerializeFail);
  EXPECT_EQ(thrown->error, "[test/throws]: error=bad answer, json={}");
  parsers.responseParsers.erase("test/throws");
}

TEST(ResponseParser, EveryApiOfTheCatalogueHasItsTypedRecord) {
  ResponseParser parsers;
  RegisterGameServerParsers(parsers);
  const std::pair<const char*, bool (*)(const std::shared_ptr<Response>&)> apis[] = {
      {"charge/channel", [](auto& r) { return !!ResponseAs<ChargeChannelResponse>(r); }},
      {"charge/mall", [](auto& r) { return !!ResponseAs<ChargeMallResponse>(r); }},
      {"charge/create/", [](auto& r) { return !!ResponseAs<ChargeCreateResponse>(r); }},
      {"charge/create/paypal", [](auto& r) { return !!ResponseAs<ChargeCreateResponse>(r); }},
      {"charge/webview/commit", [](auto& r) { return !!ResponseAs<ChargeWebviewCommitResponse>(r); }},
      {"charge/create/credit_card", [](auto& r) { return !!ResponseAs<ChargeCreateCreditResponse>(r); }},
      {"charge/recommend/channel", [](auto& r) { return !!ResponseAs<ChargeRecommendChannelResponse>(r); }},
      {"charge/form/commit", [](auto& r) { return !!ResponseAs<ChargeFormCommitResponse>(r); }},
      {"payment/user/channel", [](auto& r) { return !!ResponseAs<ChargeChannelPayCResponse>(r); }},
      {"payment/order", [](auto& r) { return !!ResponseAs<CraeteOrderPayCResponse>(r); }},
      {"payment/query", [](auto& r) { return !!ResponseAs<QueryOrderPayCResponse>(r); }},
      {"kyc/token", [](auto& r) { return !!ResponseAs<KYCTokenResponse>(r); }},
      {"kyc/submit", [](auto& r) { return !!ResponseAs<KYCCompleteResponse>(r); }},
      {"kyc/info", [](auto& r) { return !!ResponseAs<KYCOptionalInfoResponse>(r); }},
      {"kyc/reward", [](auto& r) { return !!ResponseAs<KYCOptionalGetRewardResponse>(r); }},
      {"kyc/status", [](auto& r) { return !!ResponseAs<KYCStatusResponse>(r); }},
  };
  for (const auto& [api, isTyped] : apis) {
    auto r = parsers.ToObjectEx(api, R"({"code":0,"data":null})");
    EXPECT_TRUE(isTyped(r)) << api;
  }
  // A launch for another method is answered like the one that names none.
  ChargeCreateRequest custom(nullptr, "wallet", "wallet", 3, nullptr);
  EXPECT_EQ(custom.api, "charge/create/wallet");
  EXPECT_TRUE(ResponseAs<ChargeCreateResponse>(parsers.ToObjectEx("charge/create/wallet", R"({"code":0})")));
  ChargeCreateRequest card(nullptr, "credit_card", "credit_card", 3, nullptr);
  EXPECT_TRUE(ResponseAs<ChargeCreateCreditResponse>(parsers.ToObjectEx("charge/create/credit_card", R"({"code":0})")))
      << "the card API keeps its own record";
}

TEST(ResultCodes, ActivityEndAndWordingOfHttpFailures) {
  EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1140));
  EXPECT_TRUE(HttpRespCode::IsActivityEndCode(1145));
  EXPECT_FALSE(HttpRespCode::IsActivityEndCode(1141));
  EXPECT_EQ(HttpRespCode::Queued, HttpRespCode::InProgress);

  engine::http::Response http;
  http.statusCode = 503;
  http.message = "Service Unavailable";
  http.body = R"({"card_number":"4111111111111111"})";
  EXPECT_EQ(
      HTTPHelper::ToHTTPResponseErrorString(http),
      R"(Request Successfully, but server error. Status Code: 503-Service Unavailable, Text: {"card_number":"***"})");

  Balance balance;
  balance.money = 1.5;
  balance.bonus = 0.25;
  balance.chips = 4;
  EXPECT_DOUBLE_EQ(balance.Cash(), 1.75);
  EXPECT_EQ(balance.Diamond(), 4);
}

// These members are calculated from extra_items, where the key "1" holds cash and "2" holds
// diamonds. A key that is absent reads as 0.
TEST(ChargeRecords, CommodityComputedMembers) {
  ChargeMallResponse::Commodity c;
  c.extra_items = {{"1", 5.5}, {"2", 20}};
  EXPECT_DOUBLE_EQ(c.RewardCash(), 5.5);
  EXPECT_DOUBLE_EQ(c.RewardDiamond(), 20);
  EXPECT_DOUBLE_EQ(c.StartTime(), 0);
  EXPECT_EQ(c.PackId(), 0);
  c.extra_items["pack_id"] = 3.9;
  c.extra_items["card_number"] = -2.7;
  // Fractions are cut towards zero, so 3.9 gives 3 and -2.7 gives -2.
  EXPECT_EQ(c.PackId(), 3);
  EXPECT_EQ(c.CardNum(), -2);
  // No value and 0 both mean that this is not a first buy.
  EXPECT_FALSE(c.IsFirstBuy());
  c.first_buy = 0;
  EXPECT_FALSE(c.IsFirstBuy());
  c.first_buy = 1;
  EXPECT_TRUE(c.IsFirstBuy());
  EXPECT_EQ(c.UseChannelRecommend(), 0);
  c.extra_recommend = 2;
  // The result is a flag and not the stored number, so 2 gives 1.
  EXPECT_EQ(c.UseChannelRecommend(), 1);
}

TEST(ChargeRecords, CardLaunchErrorsAndChannelNames) {
  ChargeCreateCreditResponse::Data d;
  EXPECT_EQ(d.ErrorEx(), "");
  EXPECT_FALSE(d.Failed());
  d.error = "declined";
  d.error_code = 400;
  // Code 400 hides the server's text behind a fixed word, while 402 below passes the text on.
  EXPECT_EQ(d.ErrorEx(), "Fail");
  d.error_code = 402;
  EXPECT_EQ(d.ErrorEx(), "declined");
  d.error.clear();
  // The error text can be empty while Failed() is true, so an empty ErrorEx() does not mean
  // success.
  EXPECT_EQ(d.ErrorEx(), "");
  EXPECT_TRUE(d.Failed());
  EXPECT_EQ(d.ErrorCode(), 402);

  // The channel is what stands before the last underscore, so "card_x_y" gives "card_x". With no
  // underscore, or with one only at the start, the name is empty.
  for (auto [order, channel] : std::vector<std::pair<const char*, const char*>>{
           {"card_x_y", "card_x"}, {"plain", ""}, {"_lead", ""}, {"", ""}, {"paypal_17", "paypal"}}) {
    ChargeCreateCreditResponse::Data data;
    data.order_id = order;
    EXPECT_EQ(data.ChannelName(), channel) << order;
  }
  ChargeCreateCreditResponse::Data cached;
  cached.order_id = "a_b";
  // This call fixes the name for good, so order_id must be set before ChannelName() is first used.
  cached.ChannelName();
  cached.order_id = "other_c";
  EXPECT_EQ(cached.ChannelName(), "a") << "the first answer is kept";

  d.step = "wait_form";
  EXPECT_FALSE(d.WaitForm()) << "a form step without fields";
  d.fields.push_back({"card_number", "text", "Card", ""});
  // It takes both the step name and at least one field before there is a form to wait for.
  EXPECT_TRUE(d.WaitForm());
}

// The names are chosen so that sorting would show: "zeta" stays first, ahead of "alpha". A channel
// without methods is kept with an empty list, and an answer without data gives no channels.
TEST(ChargeRecords, ChannelsComeInTheAnswersOrder) {
  auto r = Response::ToObject<ChargeChannelPayCResponse>(
      R"({"code":0,"data":{"channel_list":{"zeta":["a"],"alpha":[],"mid":["x","y"]}}})");
  auto channels = r->ToChargeChannels();
  ASSERT_EQ(channels.size(), 3u);
  EXPECT_EQ(channels[0].name, "zeta");
  EXPECT_EQ(channels[2].name, "mid");
  EXPECT_TRUE(channels[1].method.empty());
  EXPECT_TRUE(Response::ToObject<ChargeChannelPayCResponse>(R"({"code":0})")->ToChargeChannels().empty());
}

// Launches the app so that there is a device object whose details the test can set.
class DeviceDetails : public NetFixture {
 protected:
  void SetUp() override { Launch("http://127.0.0.1:9"); }
};

// The device's members are appended behind those sent by the server and stored in the record
// itself, which is why the second call finds them and returns an empty text.
TEST_F(DeviceDetails, ExtraParametersAddTheDeviceOnceOnly) {
  device.info.operatingSystem = "Android OS 13 / API-33";
  device.info.appVersion = "1.2.3";
  device.info.deviceModel = "Pixel 7";
  device.info.systemLanguage = "German";
  auto r = Response::ToObject<CraeteOrderPayCResponse>(R"({"code":0,"data":{"extra_params":{"from_server":1}}})");
  EXPECT_EQ(r->data.GetExtraParamJson(&device),
            R"({"from_server":1,"user_agent":"Android OS 13 / API-33","platform":"Android","app_vesion":"1.2.3",)"
            R"("device_model":"Pixel 7","mobile_uid":0,"language":"German","client_ips":0})");
  EXPECT_EQ(r->data.GetExtraParamJson(&device), "") << "the keys are there already";
  CraeteOrderPayCResponse::Data absent;
  // Without extra parameters from the server a new object is started, so user_agent is its first
  // member.
  EXPECT_NE(absent.GetExtraParamJson(&device).find(R"({"user_agent":)"), std::string::npos);
}

// Launches the app for its server clock, from which the test counts its end times.
class RiskWindow : public NetFixture {
 protected:
  void SetUp() override { Launch("http://127.0.0.1:9"); }
};

// The end second itself is outside the window: an end of now + 1 is still open, an end of now is
// closed. An end that is not set counts as closed.
TEST_F(RiskWindow, IsOpenUntilItsEndSecond) {
  const int now = serverTime.ServerTimeSpanSecondsInt32();
  ChargeCreateResponse::Data charge;
  charge.step = "risk_control";
  charge.risk_charge_end_time = now + 1;
  EXPECT_TRUE(charge.IsRiskStep());
  EXPECT_TRUE(charge.IsInRisk(now));
  charge.risk_charge_end_time = now;
  EXPECT_FALSE(charge.IsInRisk(now));
  charge.risk_charge_end_time.reset();
  EXPECT_FALSE(charge.IsInRisk(now));

  CraeteOrderPayCResponse::Data order;
  order.step = "risk_control";
  order.risk_charge_end_time = now + 100;
  EXPECT_TRUE(order.IsInRisk(now));
  // The exception wins over a window that would stay open for another 100 seconds.
  order.except_risk_control = true;
  EXPECT_FALSE(order.IsInRisk(now));
  order.step = "risk_user";
  // "risk_user" is a step of its own and is not counted as the risk control step.
  EXPECT_TRUE(order.IsRiskUser());
  EXPECT_FALSE(order.IsRiskStep());
}

TEST(RequestCatalogue, ApisParametersAndPolicies) {
  struct Row {
    std::shared_ptr<HttpRequest> request;
    const char* api;
    std::vector<std::string> keys;
    int repeat;
    float repeatSpace;
    int timeout;
    bool callOnce;
  };
  // clang-format off
  const Row rows[] = {
      {std::make_shared<ChargeChannelRequest>(nullptr, nullptr), "charge/channel", {}, 1, 1.0f, 15, false},
      {std::make_shared<ChargeMallRequest>(nullptr, nullptr), "charge/mall", {}, 1, 1.0f, 15, false},
      {std::make_shared<ChargeCreateRequest>(nullptr, "paypal", "paypal", 7, nullptr), "charge/create/paypal", {"name", "charge_id"}, 1, 1.0f, 15, false},
      {std::make_shared<ChargeWebviewCommitRequest>(nullptr, "o1", "", "", nullptr), "charge/webview/commit", {"order_id"}, 5, 0.0f, 150, true},
      {std::make_shared<ChargeWebviewCommitRequest>(nullptr, "o1", "http://e/x", "a=1", nullptr), "charge/webview/commit", {"order_id", "end_url", "url_params"}, 5, 0.0f, 150, true},
      {std::make_shared<ChargeCreateCreditRequest>(nullptr, nullptr), "charge/create/credit_card", {}, 1, 1.0f, 15, false},
      {std::make_shared<ChargeRecommendChannelRequest>(nullptr, nullptr), "charge/recommend/channel", {}, 1, 1.0f, 15, false},
      {std::make_shared<ChargeFormCommitRequest>(nullptr, nullptr), "charge/form/commit", {}, 1, 1.0f, 150, false},
      {std::make_shared<ChargeChannelPayCRequest>(nullptr, nullptr), "payment/user/channel", {}, 1, 1.0f, 15, false},
      {std::make_shared<CraeteOrderPayCRequest>(nullptr, "paypal", 7, 1, nullptr), "payment/order", {"name", "charge_id", "use_channel_recommend", "session_id"}, 1, 1.0f, 15, false},
      {std::make_shared<QueryOrderPayCRequest>(nullptr, "a1", nullptr), "payment/query", {"app_order_id"}, 3, 0.0f, 60, true},
      {std::make_shared<KYCTokenRequest>(nullptr, "l1", nullptr), "kyc/token", {"kyc_level"}, 1, 1.0f, 15, false},
      {std::make_shared<KYCCompleteRequest>(nullptr, "l1", 2, nullptr), "kyc/submit", {"kyc_level", "kyc_type"}, 1, 1.0f, 15, false},
      {std::make_shared<KYCOptionalInfoRequest>(nullptr, "l1", nullptr), "kyc/info", {"kyc_level"}, 1, 1.0f, 15, false},
      {std::make_shared<KYCOptionalGetRewardRequest>(nullptr, "l1", nullptr), "kyc/reward", {"kyc_level"}, 3, 1.0f, 15, false},
      {std::make_shared<KYCStatusRequest>(nullptr, "l1", nullptr), "kyc/status", {"kyc_level"}, 1, 1.0f, 15, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    const HttpRequest& r = *row.request;
    EXPECT_EQ(r.api, row.api);
    std::vector<std::string> keys;
    for (const auto& p : r.Params) keys.push_back(p.key);
    EXPECT_EQ(keys, row.keys) << row.api;
    EXPECT_EQ(r.repeat, row.repeat) << row.api;
    EXPECT_FLOAT_EQ(r.repeatSpace, row.repeatSpace) << row.api;
    EXPECT_EQ(r.timeout, row.timeout) << row.api;
    EXPECT_EQ(r.CallOnceWhenError, row.callOnce) << row.api;
    EXPECT_FALSE(r.useRawData || r.isEncrypt || r.zip) << row.api;
  }
  CraeteOrderPayCRequest order(nullptr, "paypal", 7, 1, nullptr);
  EXPECT_EQ(order.Params[1].value.Text(), "7");
  EXPECT_EQ(order.Params[3].value.Text().size(), 32u);
  KYCTokenRequest unset(nullptr, std::nullopt, nullptr);
  EXPECT_TRUE(unset.Params.at(0).value.IsNull()) << "a parameter without a value is kept, then skipped by the encoders";
  ChargeCreateRequest noMethod(nullptr, std::nullopt, "paypal", 7, nullptr);
  EXPECT_EQ(noMethod.api, "charge/create/");
}

// A code that is absent or null must not be read as 0, because 0 is the code of the good answers
// in these tests.
TEST(ResponseParser, AnAnswerWithoutItsCodeIsAFailedParseForEveryApi) {
  ResponseParser parsers;
  RegisterGameServerParsers(parsers);
  size_t apis = 0;
  for (const std::string& api : KnownApis()) {
    // The catalogue also lists apis that this registry does not parse, so they are passed over.
    if (!parsers.responseParsers.contains(api)) continue;  // a pay-center API
    ++apis;
    for (const char* text : {"{}", R"({"message":"internal error"})", R"({"data":{}})", R"({"code":null})"}) {
      auto r = parsers.ToObjectEx(api, text);
      ASSERT_TRUE(r) << api << " " << text;
      EXPECT_EQ(r->code, HttpRespCode::SerializeFail) << api << " " << text;
    }
  }
  // Guards against a loop that skipped everything and so passed without checking; 16 is the number
  // of apis in the table of typed records above.
  EXPECT_GE(apis, 16u);
  EXPECT_EQ(parsers.ToObjectEx("charge/mall", "{}")->error, "code: the member is missing");
  using namespace std::string_literals;
  // The s suffix keeps the zero byte and what follows it. A plain literal would end at that byte
  // and look like a complete, valid answer.
  EXPECT_EQ(parsers.ToObjectEx("charge/mall", "{\"code\":0}\0{\"code\":1}"s)->code, HttpRespCode::SerializeFail)
      << "bytes after the answer";
  // Called directly, the helper throws on null, while the registry above turns the same text into
  // a null pointer.
  EXPECT_THROW(JsonHelper::ToObject<ChargeMallResponse>("null"), engine::json::JsonError)
      << "null is an answer without members";

  // A tag nested 200,000 levels deep is refused while it is parsed, before anything copies it.
  std::string deep = R"({"code":0,"tag":{"t":)";
  for (int i = 0; i < 200000; ++i) deep += R"({"t":)";
  // Closes the 200,000 levels of the loop plus the outer object and the tag, so the text is well
  // formed and its depth is the one reason to refuse it.
  deep += "0" + std::string(200002, '}');
  auto refused = parsers.ToObjectEx("payment/order", deep);
  EXPECT_EQ(refused->code, HttpRespCode::SerializeFail);
  // The wording shows that the depth limit stopped the parse, and not some other mismatch with the
  // record.
  EXPECT_EQ(refused->error, "the JSON text nests deeper than 64 levels");
}
