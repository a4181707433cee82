// Helpers of the clients and payment screens: amount text, compression, character rules,
// random ids, order ids, the two AES helpers, the log's masking, the game clock and the
// single-instance base.
#include <gtest/gtest.h>
#include <algorithm>

#include <regex>

#include "platform/crypto/Crypto.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/NetFixture.h"
#include "support/Program.h"
#include "util/AESTool.h"
#include "util/AESUtils.h"
#include "util/HelperFuncs.h"
#include "util/ImageSpiner.h"
#include "util/InstanceMonoBase.h"
#include "util/LogRedaction.h"
#include "util/ServerTimeTool.h"

namespace crypto = engine::crypto;

TEST(AutoDoubleCash, CutsToFourDecimalsRoundsUpToTwoAndDropsZeroDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{5, "5"},       {4.99, "4.99"},  {4.5, "4.5"},     {1.234, "1.24"}, {2.0001, "2.01"},  {0, "0"},
               {10.1, "10.1"}, {0.005, "0.01"}, {19.99, "19.99"}, {1.00001, "1"},  {499.99, "499.99"}};
  engine::Random random(1);
  HelperFuncs helper(random, nullptr);
  for (const auto& c : cases) EXPECT_EQ(helper.AutoDoubleCash(c.value), c.text) << c.value;
  helper.AutoDoubleCash(4.5);
  EXPECT_EQ(helper._strCash_, "4.50");
  EXPECT_EQ(helper._strCashSplit_, (std::vector<std::string>{"4", "50"}));
}

TEST(ZipText, RoundTripsAndFailsSoftlyWithALog) {
  LogCapture log;
  for (const std::string& text :
       std::vector<std::string>{"{\"code\":0}", "x", "多字节文字 and ascii", std::string(5000, 'q')}) {
    const std::string packed = HelperFuncs::ZipCompress(text);
    EXPECT_EQ(packed.find('{'), std::string::npos) << "a compressed answer holds no \"{\"";
    EXPECT_EQ(HelperFuncs::ZipDecompress(packed), text);
  }
  EXPECT_TRUE(log.Contains("ZipCompress compressedData.Length = "));
  EXPECT_EQ(HelperFuncs::ZipCompress(""), "");
  EXPECT_EQ(HelperFuncs::ZipDecompress(""), "");
  log.Clear();
  EXPECT_EQ(HelperFuncs::ZipDecompress("this is not base64!"), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ZipDecompress fail "), 1);
  EXPECT_EQ(HelperFuncs::ZipDecompress(HelperFuncs::StringToBase64String("base64 but not zlib")), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ZipDecompress fail "), 2);
  EXPECT_EQ(HelperFuncs::Base64StringToString(HelperFuncs::StringToBase64String("héllo")), "héllo");
  EXPECT_EQ(HelperFuncs::Base64StringToString("%%%"), "");
}

TEST(InputCharacters, CashCityAndMailRules) {
  // The first argument is the text typed so far and the second the character about to join it. A
  // second point or a second "$" is refused, and so is a letter.
  EXPECT_FALSE(HelperFuncs::IsCashChar("1.5", U'.'));
  EXPECT_TRUE(HelperFuncs::IsCashChar("15", U'.'));
  EXPECT_FALSE(HelperFuncs::IsCashChar("$1", U'$'));
  EXPECT_TRUE(HelperFuncs::IsCashChar("1", U'$'));
  EXPECT_TRUE(HelperFuncs::IsCashChar("1.5", U'7'));
  EXPECT_FALSE(HelperFuncs::IsCashChar("", U'a'));
  // This variant refuses "$" even as the first character, but follows the same rule of one point.
  EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("", U'$'));
  EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("2.", U'.'));
  EXPECT_TRUE(HelperFuncs::IsCashCharNoMark("2", U'.'));

  // Characters are passed as whole code points, so an accented letter is judged as one character
  // and not as its bytes.
  for (char32_t c : {U'a', U'Z', U' '}) EXPECT_TRUE(HelperFuncs::IsCityChar(c)) << static_cast<int>(c);
  for (char32_t c : {U'é', U'-', U'0', U'9'}) EXPECT_FALSE(HelperFuncs::IsCityChar(c)) << static_cast<int>(c);

  EXPECT_TRUE(HelperFuncs::IsEmailString("Player.One-2_x@mail.com"));
  EXPECT_TRUE(HelperFuncs::IsEmailString("someone@mail.co.uk"));
  EXPECT_TRUE(HelperFuncs::IsEmailString("SOMEONE@MAIL.COM")) << "the text is lower-cased first";
  // The rule is narrower than mail addresses in general: an .info ending is refused, as are a
  // missing ending and a space in the name.
  EXPECT_FALSE(HelperFuncs::IsEmailString("someone@mail.info"));
  EXPECT_FALSE(HelperFuncs::IsEmailString("someone@mail"));
  EXPECT_FALSE(HelperFuncs::IsEmailString("some one@mail.com"));
  // A huge input is refused at once instead of exhausting the matcher's stack.
  EXPECT_FALSE(HelperFuncs::IsEmailString(std::string(200000, 'a') + "@mail.com"));
}

TEST(RandomIds, DrawFromTheTableAndAreFreshEachTime) {
  // A count of zero or less gives an empty text and no error.
  EXPECT_EQ(HelperFuncs::CreateRandomIds(0), "");
  EXPECT_EQ(HelperFuncs::CreateRandomIds(-3), "");
  const std::string id = HelperFuncs::CreateRandomIds(32);
  ASSERT_EQ(id.size(), 32u);
  // npos means that no character lies outside the table.
  EXPECT_EQ(id.find_first_not_of(HelperFuncs::DistinctIdTable), std::string::npos);
  EXPECT_NE(HelperFuncs::CreateRandomIds(32), id);
}

class OrderIds : public NetFixture {
 protected:
  // The test reads the scene, the device and the hub, so the game is launched before its body
  // runs.
  void SetUp() override { Launch("http://127.0.0.1:9"); }
};

TEST_F(OrderIds, CarryTheLocalDateTheLocalMillisecondsSixRandomDigitsAndTheId) {
  device.info.timeZone = {"CST", 8 * 3600};
  const auto utcMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  HelperFuncs helper(scene.random(), &device);
  const long long local = std::stoll(helper.GetTimeStamp());
  EXPECT_NEAR(static_cast<double>(local - utcMs), 8 * 3600 * 1000.0, 2000.0) << "the local wall clock read as UTC";

  const std::string id = helper.GenerateOrderId(12345);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(id, m, std::regex(R"((\d{4})-([1-9]\d?)-([1-9]\d?)-(\d{13})-(\d{6})-12345)"))) << id;
  const int random = std::stoi(m[5]);
  EXPECT_GE(random, 100000);
  EXPECT_LT(random, 999999);
  std::time_t seconds = std::stoll(m[4]) / 1000;
  std::tm date{};
  gmtime_r(&seconds, &date);
  EXPECT_EQ(std::stoi(m[1]), date.tm_year + 1900);
  EXPECT_EQ(std::stoi(m[2]), date.tm_mon + 1) << "the month without a leading zero";
  EXPECT_EQ(std::stoi(m[3]), date.tm_mday);
  EXPECT_EQ(FunctionDefine::GetUserId(scene), hub->userId);
  EXPECT_GE(hub->userId, 10000);
}

TEST(AesEnvelopeCipher, IsReadBackByOpenSslWithTheFirstBlockAsIv) {
  const std::string key = "wl-dev-envelope1";
  const std::string body = R"({"charge_id":"7","name":"paypal","timestamp":"1700000000","signature":"x"})";
  std::optional<std::string> sealed = AESUtils::AESEncrypt(key, body);
  ASSERT_TRUE(sealed);
  const crypto::Bytes bytes = crypto::Base64Decode(*sealed);
  ASSERT_EQ(bytes.size(), 16 + 80u) << "an IV, then the padded body";
  const std::string iv = crypto::ToHex(std::span(bytes).first(16));
  const std::string rest(bytes.begin() + 16, bytes.end());
  ProgramRun openssl = RunBinary(
      "openssl", {"enc", "-d", "-aes-128-cbc", "-K", crypto::ToHex(crypto::AsBytes(key)), "-iv", iv}, {}, rest);
  ASSERT_EQ(openssl.exitCode, 0) << openssl.err;
  EXPECT_EQ(openssl.out, body);
  EXPECT_EQ(AESUtils::AESDecrypt(key, *sealed), body);
  EXPECT_NE(AESUtils::AESEncrypt(key, body), sealed) << "a fresh IV every time";
  // A whole block is compared: a single byte of two sealings agrees by chance once in 256.
  const crypto::Bytes again = crypto::Base64Decode(*AESUtils::AESEncrypt(key, body));
  EXPECT_FALSE(std::equal(again.begin() + 16, again.begin() + 32, bytes.begin() + 16))
      << "the cipher text itself changes with the IV";

  LogCapture log;
  EXPECT_FALSE(AESUtils::AESEncrypt("fifteen bytes!!", body));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "AESEncrypt fail "), 1);
  EXPECT_FALSE(log.Contains("fifteen bytes!!")) << "the key is never logged";
}

TEST(AesTool, RoundTripsUnderATextKeyAndIvAndRaisesOnEveryBadInput) {
  AESTool tool("wl-dev-paycenter-secret-7d41e0b9", "0123456789abcdef", AESTool::Mode::CBC, AESTool::PaddingMode::PKCS7);
  const std::string cipher = tool.Encrypt("function all(){}");
  EXPECT_EQ(tool.Decipher(cipher), "function all(){}");
  ProgramRun openssl =
      RunBinary("openssl",
                {"enc", "-d", "-aes-256-cbc", "-K", crypto::ToHex(crypto::AsBytes("wl-dev-paycenter-secret-7d41e0b9")),
                 "-iv", crypto::ToHex(crypto::AsBytes("0123456789abcdef"))},
                {}, crypto::AsText(crypto::Base64Decode(cipher)));
  EXPECT_EQ(openssl.out, "function all(){}") << openssl.err;

  EXPECT_THROW(tool.Decipher("not base64!"), crypto::CryptoError);
  EXPECT_THROW(tool.Decipher(crypto::Base64Encode(std::string_view("sixteen bytes ..."))), crypto::CryptoError);
  EXPECT_THROW(AESTool("short", "0123456789abcdef", AESTool::Mode::CBC, AESTool::PaddingMode::PKCS7).Encrypt("x"),
               crypto::CryptoError);
  EXPECT_THROW(AESTool("wl-dev-envelope1", "short iv", AESTool::Mode::CBC, AESTool::PaddingMode::PKCS7).Encrypt("x"),
               crypto::CryptoError);
}

TEST(LogRedaction, MasksCardDataAndSecretsButLeavesOrdinaryNumbers) {
  LogRedaction::AddSecret("wl-dev-sign-3a9c2e7f41b8");
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {R"({"card_number":"4111 1111 1111 1111","cvc":"123","year":"2030"})",
       R"({"card_number":"***","cvc":"***","year":"2030"})"},
      {"card_number=4242424242424242&cvc=987&amount=5", "card_number=***&cvc=***&amount=5"},
      {R"({"CVV": 123, "security_code" : "12"})", R"({"CVV": ***, "security_code" : "***"})"},
      {"paid with 4111-1111-1111-1111 today", "paid with ****1111 today"},
      {"key wl-dev-sign-3a9c2e7f41b8 leaked", "key *** leaked"},
      {"order 2024-3-7-1709812345678-123456-12345 at 1709812345",
       "order 2024-3-7-1709812345678-123456-12345 at 1709812345"},
      {"4111111111111112 fails the check digit", "4111111111111112 fails the check digit"},
      // The text around a masked value stays as it was.
      {R"(note "card_number=4111111111111111 cvc=123" sent)", R"(note "card_number=*** cvc=***" sent)"},
      {"card_number=4111 1111 1111 1111 cvc=123", "card_number=*** cvc=***"},
      {"(cvc=123) 'cvv=456' <cvc2=7>; pan=4111111111111111;", "(cvc=***) 'cvv=***' <cvc2=***>; pan=***;"},
      {R"({"cvc":123}, {"cvc":"12\"3"})", R"({"cvc":***}, {"cvc":"***"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogRedaction::Apply(c.in), c.out) << c.in;
  // A secret of a few characters would mask ordinary words; it is not hunted for.
  LogRedaction::AddSecret("abc");
  EXPECT_EQ(LogRedaction::Apply("abc"), "abc");
  LogRedaction::ClearSecrets();
}

TEST(GameClock, StartsFromTheFirstNewPositiveTimeAndRoundsHalvesToEven) {
  double now = 10;
  // The clock reads time through this function, so assigning to now moves it without waiting.
  ServerTimeTool clock([&] { return now; });
  EXPECT_EQ(clock.ServerTimeSpanSecondsInt32(), 10) << "before any time, the time since the start";
  clock.Set(0);
  EXPECT_EQ(clock.serverTimeSpanSeconds, 0) << "zero is no time";
  clock.Set(100);
  now = 12.5;
  // 100 was set when now was 10, so 12.5 gives 102.5, which rounds to the even 102. One second
  // later, 103.5 rounds to the even 104.
  EXPECT_EQ(clock.ServerTimeSpanSecondsInt32(), 102);
  now = 13.5;
  EXPECT_EQ(clock.ServerTimeSpanSecondsInt32(), 104);
  clock.Set(100);  // the same time again restarts nothing
  now = 20;
  // Still counted from the first Set: 100 plus the 10 seconds since then. Had the repeated value
  // restarted the clock at 13.5, this would be 106.
  EXPECT_EQ(clock.ServerTimeSpanSecondsInt32(), 110);
  clock.Set(500);
  EXPECT_EQ(clock.ServerTimeSpanSecondsInt32(), 500);
}

TEST(GameClock, SignsWithTheWallClockAndTheSetTimesOffsetNeverWithGameTime) {
  double engine = 0;
  double wall = 5000;
  ServerTimeTool clock([&] { return engine; }, [&] { return wall; });
  EXPECT_EQ(clock.SignedSecondsInt32(), 5000) << "before any time is set, the wall clock";
  clock.Set(4000);  // the server is 1000 s behind this device
  engine = 3600;    // an hour of frames simulated in a few seconds
  wall = 5002;
  EXPECT_EQ(clock.ServerTimeSpanSecondsInt32(), 7600);
  EXPECT_EQ(clock.SignedSecondsInt32(), 4002);
  wall = 5002.5;
  EXPECT_EQ(clock.SignedSecondsInt32(), 4002) << "rounded like the game clock";
}

class Spinner : public EngineFixture {};

TEST_F(Spinner, TurnsClockwiseAtTwoHundredDegreesASecond) {
  engine::GameObject& object = scene.CreateObject("Spinner");
  object.AddComponent<ImageSpiner>();
  Frame();
  const float before = object.transform().localEulerAngles().z;
  Seconds(0.25);
  // Clockwise means that z falls, so the earlier angle comes first. Passing 0 makes the difference
  // negative: from 10 to 320 gives -310, and adding 360 gives the true 50, which is 200 degrees a
  // second for a quarter of a second.
  float turned = before - object.transform().localEulerAngles().z;
  if (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 50.0f, 0.5f);
}

namespace {

// A single-instance object that counts the creation work it was given.
class Registrar final : public InstanceMonoBase<Registrar> {
 public:
  // Stays 0 for an object that never took the place, and must be exactly 1 for one that did.
  int woken = 0;

 protected:
  void OnInstanceAwake() override { ++woken; }
};

}  // namespace

class SingleInstance : public EngineFixture {};

TEST_F(SingleInstance, TheFirstInASceneWinsALaterOneGoesAndADestroyedOneLeavesThePlaceFree) {
  Registrar& first = scene.CreateObject("First").AddComponent<Registrar>();
  // Held by a Ref, which turns empty once the object is destroyed; a plain reference would dangle
  // after the next frame.
  engine::Ref<Registrar> later = &scene.CreateObject("Later").AddComponent<Registrar>();
  Frame();
  EXPECT_EQ(Registrar::Instance(scene), &first);
  EXPECT_EQ(first.woken, 1);
  EXPECT_FALSE(later) << "a later one in the same scene destroys itself";

  // Another scene in the same process has a place of its own.
  engine::Scene other{99};
  Registrar& theirs = other.CreateObject("Theirs").AddComponent<Registrar>();
  EXPECT_EQ(Registrar::Instance(other), &theirs);
  EXPECT_EQ(theirs.woken, 1);
  EXPECT_EQ(Registrar::Instance(scene), &first);

  // After the destruction and a frame, the place reads as null and does not point at the old
  // object.
  scene.Destroy(first.gameObject());
  Frame();
  EXPECT_EQ(Registrar::Instance(scene), nullptr);
  Registrar& next = scene.CreateObject("Next").AddComponent<Registrar>();
  // The newcomer holds the place as soon as it is added, with no frame in between, and the other
  // scene's instance is untouched by all this.
  EXPECT_EQ(Registrar::Instance(scene), &next);
  EXPECT_EQ(next.woken, 1);
  EXPECT_EQ(Registrar::Instance(other), &theirs);
}
