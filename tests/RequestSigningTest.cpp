// How a game-server call is encoded and signed: the canonical string, the three body shapes,
// the timestamp across attempts, the envelope signature and the time-zone text.
#include <gtest/gtest.h>

#include "net/HttpManager.h"
#include "net/HttpRequest.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/HttpClient.h"
#include "support/LogCapture.h"
#include "support/NetFixture.h"
#include "util/AESUtils.h"
#include "util/HelperFuncs.h"

using NetWork::HttpRequest;

namespace {

class Signing : public NetFixture {
 protected:
  void SetUp() override { Launch("http://127.0.0.1:9"); }

  std::shared_ptr<HttpRequest> Make(const std::string& api) {
    auto r = std::make_shared<HttpRequest>(http, nullptr);
    r->api = api;
    return r;
  }
  std::string Sign(const std::string& canonical) { return engine::crypto::Sha1Hex(canonical + settings.authKey); }
  std::string Now() { return std::to_string(serverTime.ServerTimeSpanSecondsInt32()); }
  // Moves the game clock on by more than a second.
  void NextSecond() { Frames(70); }

  // Keeps the order of the fields, which the form tests compare. File bytes are replaced by a
  // marker.
  static std::vector<std::pair<std::string, std::string>> FieldsOf(const engine::http::Request& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : r.fields()) out.emplace_back(f.name, f.binary ? "<binary>" : f.value);
    return out;
  }
};

}  // namespace

TEST_F(Signing, AJsonBodyCarriesEveryValueAsTextInInsertionOrderThenTheSignature) {
  auto r = Make("charge/create/paypal");
  r->AddParam("name", "paypal");
  r->AddParam("charge_id", 7);
  const std::string t = Now();
  const std::string body = r->GenPostJsonData();
  const std::string canonical = "charge_id=7&name=paypal&timestamp=" + t;
  EXPECT_EQ(body,
            R"({"name":"paypal","charge_id":"7","timestamp":")" + t + R"(","signature":")" + Sign(canonical) + R"("})");
  EXPECT_EQ(r->signature, canonical + settings.authKey);
  EXPECT_EQ(r->signatured, Sign(canonical));
  const std::string again = r->GenPostJsonData();
  EXPECT_EQ(r->GenPostByteData(), std::vector<uint8_t>(again.begin(), again.end()));
}

// The same raw value "a&b" goes in under two keys, because signing treats them differently:
// picture_url is signed as a%26b and note as it stands. In the query both are escaped, and the
// signature comes first.
TEST_F(Signing, GetSignsPictureValuesEscapedAndSendsEveryValueEscaped) {
  auto r = Make("user/picture");
  r->isGet = true;
  r->AddParam("picture_url", "a&b");
  r->AddParam("note", "a&b");
  const std::string query = r->GenGetParams();
  const std::string canonical = "note=a&b&picture_url=a%26b&timestamp=" + Now();
  EXPECT_EQ(r->signature, canonical + settings.authKey);
  EXPECT_EQ(query, "signature=" + Sign(canonical) + "&note=a%26b&picture_url=a%26b&timestamp=" + Now());

  // Characters that would change what the address says are escaped, not sent raw.
  auto odd = Make("user/note");
  odd->isGet = true;
  odd->AddParam("note", "a b+c#d%e?f=g/é");
  // A space becomes %20 and not a plus sign, and é becomes its two UTF-8 bytes. The ampersands on
  // both sides make sure that the whole value is matched.
  EXPECT_NE(odd->GenGetParams().find("&note=a%20b%2Bc%23d%25e%3Ff%3Dg%2F%C3%A9&"), std::string::npos);
  EXPECT_TRUE(odd->signature.starts_with("note=a b+c#d%e?f=g/é&timestamp=")) << "the raw value is what is signed";
}

TEST_F(Signing, FormFieldsGoInInsertionOrderFirstAndSortedOnRetriesWithTheSameTimestamp) {
  auto r = Make("charge/create/paypal");
  r->AddParam("name", "paypal");
  r->AddParam("charge_id", 7);
  engine::http::Request first(engine::http::Method::Post, "http://127.0.0.1:9/x");
  r->SetRequestFields(first);
  const std::string t = Now();
  const std::string signature = Sign("charge_id=7&name=paypal&timestamp=" + t);
  using Fields = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(FieldsOf(first),
            (Fields{{"name", "paypal"}, {"charge_id", "7"}, {"timestamp", t}, {"signature", signature}}));
  EXPECT_FALSE(first.UsesMultipart());

  NextSecond();
  ASSERT_NE(Now(), t);
  engine::http::Request retry(engine::http::Method::Post, "http://127.0.0.1:9/x");
  r->SetRequestFields(retry);
  EXPECT_EQ(FieldsOf(retry),
            (Fields{{"charge_id", "7"}, {"name", "paypal"}, {"timestamp", t}, {"signature", signature}}))
      << "a retry keeps its first timestamp and so its signature";

  r->updateTimestamp = true;
  engine::http::Request refreshed(engine::http::Method::Post, "http://127.0.0.1:9/x");
  r->SetRequestFields(refreshed);
  EXPECT_EQ(FieldsOf(refreshed)[2], (std::pair<std::string, std::string>{"timestamp", Now()}));
  EXPECT_EQ(r->signatured, Sign("charge_id=7&name=paypal&timestamp=" + Now()));
}

TEST_F(Signing, ABinaryFileOrALongValueMakesTheFormMultipartWithoutChangingTheSignature) {
  auto plain = Make("user/upload");
  plain->AddParam("kind", "avatar");
  // Both requests are pinned to the same time, so a difference between their signatures could come
  // only from the file.
  plain->SetNotUpdateTimestamp(1700000000);
  engine::http::Request a(engine::http::Method::Post, "http://127.0.0.1:9/x");
  plain->SetRequestFields(a);

  auto withFile = Make("user/upload");
  withFile->AddParam("kind", "avatar");
  withFile->SetNotUpdateTimestamp(1700000000);
  withFile->AddFile({0x89, 'P', 'N', 'G', 0});
  engine::http::Request b(engine::http::Method::Post, "http://127.0.0.1:9/x");
  withFile->SetRequestFields(b);
  EXPECT_EQ(withFile->signatured, plain->signatured);
  // The fields are kind, timestamp, file and signature: the file goes in after the signed
  // parameters and before the signature.
  ASSERT_EQ(b.fields().size(), 4u);
  EXPECT_EQ(b.fields()[2].name, "file");
  EXPECT_TRUE(b.fields()[2].binary);
  // The explicit length is needed because the data ends in a zero byte, where a plain C string
  // would stop.
  EXPECT_EQ(b.fields()[2].value, std::string("\x89PNG\0", 5));
  EXPECT_EQ(b.fields()[3].name, "signature");
  EXPECT_TRUE(b.UsesMultipart());

  auto longValue = Make("user/note");
  // The limit lies between the two lengths tried here: 257 characters switch the form to
  // multipart, 256 do not.
  longValue->AddParam("note", std::string(257, 'n'));
  engine::http::Request c(engine::http::Method::Post, "http://127.0.0.1:9/x");
  longValue->SetRequestFields(c);
  EXPECT_TRUE(c.UsesMultipart());
  auto shortValue = Make("user/note");
  shortValue->AddParam("note", std::string(256, 'n'));
  engine::http::Request d(engine::http::Method::Post, "http://127.0.0.1:9/x");
  shortValue->SetRequestFields(d);
  EXPECT_FALSE(d.UsesMultipart());
}

// Bad parameters are left out of both the signature and the body, and the rest of the request
// still goes through. The same request passes through all three encoders to show that they agree.
TEST_F(Signing, NullValuesAndEmptyKeysAreLoggedAndNeverSentOrSigned) {
  LogCapture log;
  auto r = Make("kyc/token");
  r->AddParam("kyc_level", std::nullopt);
  r->AddParam("", "orphan");
  r->AddParam("note", "x");
  r->SetNotUpdateTimestamp(5);
  engine::http::Request form(engine::http::Method::Post, "http://127.0.0.1:9/x");
  r->SetRequestFields(form);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "HttpRequest WWWForm 错误 api=kyc/token error:Value=null"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "HttpRequest WWWForm 错误 api=kyc/token error:Key=null"), 1);
  EXPECT_EQ(form.fields().size(), 3u) << "note, timestamp, signature";
  EXPECT_EQ(r->signature, "note=x&timestamp=5" + settings.authKey);

  // The JSON encoder logs under its own name, so its messages are counted apart from those of the
  // form.
  const std::string body = r->GenPostJsonData();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "HttpRequest GenPostData 错误 api=kyc/token error:Value=null"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "HttpRequest GenPostData 错误 api=kyc/token error:Key=null"), 1);
  EXPECT_EQ(body.find("kyc_level"), std::string::npos);
  r->isGet = true;
  EXPECT_EQ(r->GenGetParams(), "signature=" + Sign("note=x&timestamp=5") + "&note=x&timestamp=5");
}

// Booleans are written as "True" and "False" with a capital, and that spelling is part of what is
// signed. Each UseGZipCompress call adds its parameter again, and repeats are not merged.
TEST_F(Signing, ValuesHaveTheirTextFormsAndRepeatedKeysAreAllSignedAndSent) {
  auto r = Make("game/start");
  r->AddParam("flag", true);
  r->AddParam("off", false);
  r->AddParam("delta", -12);
  r->UseGZipCompress();
  r->UseGZipCompress();
  r->SetNotUpdateTimestamp(42);
  engine::http::Request form(engine::http::Method::Post, "http://127.0.0.1:9/x");
  r->SetRequestFields(form);
  EXPECT_TRUE(r->zip);
  EXPECT_EQ(r->signature, "delta=-12&flag=True&gz_compress=1&gz_compress=1&off=False&timestamp=42" + settings.authKey);
  int gz = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& f : form.fields()) gz += f.name == "gz_compress";
  EXPECT_EQ(gz, 2);
  EXPECT_EQ(r->GetParamTimeStamp(), 42);
}

// The log line may name the api, but neither the key nor the canonical string may show up in it.
// Setting needLog to 0 silences the line.
TEST_F(Signing, TheSigningStepLogsOnlyTheApiAndOnlyWhenAskedTo) {
  LogCapture log;
  auto r = Make("charge/mall");
  r->GenPostJsonData();
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "<color=#00C4FDFF>【Request charge/mall】</color>"), 1);
  EXPECT_FALSE(log.Contains(settings.authKey));
  EXPECT_FALSE(log.Contains("timestamp="));
  log.Clear();
  r->needLog = 0;
  r->GenPostJsonData();
  EXPECT_FALSE(log.Contains("【Request"));
}

// The outer signature is built from the envelope's own members, with the numeric timestamp written
// as text, and is kept in members separate from those of the inner signature.
TEST_F(Signing, TheEnvelopeSignatureCoversTheCipherTextAndTheTimestamp) {
  LogCapture log;
  auto r = Make("charge/mall");
  engine::json::Value envelope = {{"encrypted", "QUJD"}, {"timestamp", 1700000001}};
  const std::string signature = r->GenEncryptSignature(envelope);
  EXPECT_EQ(r->encryptSignature, "encrypted=QUJD&timestamp=1700000001" + settings.authKey);
  EXPECT_EQ(signature, engine::crypto::Sha1Hex(r->encryptSignature));
  EXPECT_EQ(r->encryptSignatured, signature);
  EXPECT_EQ(log.Count("<color=#00C4FDFF>【Request charge/mall】EncryptSignature"), 1);
  // The well-known SHA-1 test value for "abc"; it also fixes the hex digits as upper case.
  EXPECT_EQ(HttpRequest::Hash("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST_F(Signing, TheEnvelopeIsCompactJsonOfCipherTextTimestampAndSignature) {
  hub->isOpenMessageEncrypt = true;
  auto r = Make("charge/mall");
  r->UseEncrypt();
  r->SetNotUpdateTimestamp(1700000002);
  const std::vector<uint8_t> bytes = http->CheckUseEncryptData(*r);
  const std::string text(bytes.begin(), bytes.end());
  const engine::json::Value envelope = engine::json::Parse(text);
  EXPECT_EQ(engine::json::Dump(envelope), text) << "the JSON writer's own compact form";
  ASSERT_EQ(envelope.size(), 3u);
  auto member = envelope.begin();
  EXPECT_EQ((member++).key(), "encrypted");
  EXPECT_EQ((member++).key(), "timestamp");
  EXPECT_EQ(member.key(), "signature");
  EXPECT_EQ(envelope["timestamp"], 1700000002);
  EXPECT_EQ(envelope["signature"], r->encryptSignatured);
  EXPECT_EQ(r->encryptSignature,
            "encrypted=" + envelope["encrypted"].get<std::string>() + "&timestamp=1700000002" + settings.authKey);
  // Inside: the Base64 zlib stream of the AES text of the signed JSON body.
  const std::string body = AESUtils::AESDecrypt(settings.messageEncryptKey,
                                                HelperFuncs::ZipDecompress(envelope["encrypted"].get<std::string>()));
  EXPECT_EQ(engine::json::Parse(body)["signature"], r->signatured);

  hub->messageEncryptKey = "not sixteen";
  LogCapture log;
  const std::vector<uint8_t> failed = http->CheckUseEncryptData(*r);
  EXPECT_EQ(engine::json::Parse(std::string(failed.begin(), failed.end()))["encrypted"], "")
      << "a key of another length leaves the cipher text empty";
  EXPECT_TRUE(log.Contains("AESEncrypt fail "));
}

TEST_F(Signing, LoginParametersAndTheCachedTimeZoneText) {
  for (auto [offset, text] : std::vector<std::pair<long, const char*>>{
           {0, "0"}, {-8 * 3600, "-8"}, {5 * 3600 + 1800, "5"}, {-(3 * 3600 + 1800), "-3"}, {14 * 3600, "14"}}) {
    EXPECT_EQ(HttpRequest::HoursText(offset), text) << offset;
  }
  LogCapture log;
  device.info.timeZone = {"PST", -8 * 3600};
  device.info.systemLanguage = "English";
  http->timezone.clear();
  EXPECT_EQ(Make("x")->Timezone(), "-8");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "<color=orange>本地时区 => UTC：-8</color>"), 1);
  device.info.timeZone = {"EAT", 3 * 3600};
  EXPECT_EQ(Make("x")->crackTimezone(), "-8") << "computed once per client";
  EXPECT_EQ(log.Count("本地时区"), 1);

  auto r = Make("user/login");
  r->AddLoginParams("device-1");
  ASSERT_EQ(r->Params.size(), 3u);
  EXPECT_EQ(r->Params[0].key, "timezone");
  EXPECT_EQ(r->Params[0].value.Text(), "-8");
  EXPECT_EQ(r->Params[1].key, "language");
  EXPECT_EQ(r->Params[1].value.Text(), "English");
  EXPECT_EQ(r->Params[2].value.Text(), "device-1");
  EXPECT_EQ(HttpRequest::Authorization(), "");
  http->timezone.clear();
}
