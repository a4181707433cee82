// The command-line tool for server teams, the sandbox's own behaviour, and the settings'
// rule for the server root.
#include <gtest/gtest.h>

#include <fstream>

#include "config/SceneSettings.h"
#include "net/HttpRequest.h"
#include "platform/crypto/Crypto.h"
#include "support/GameFixture.h"
#include "support/Program.h"
#include "support/SandboxProcess.h"
#include "support/TempDir.h"
#include "util/AESUtils.h"

namespace crypto = engine::crypto;

namespace {

ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = {}) {
  return RunBinary(WARLANES_CLI_BINARY, args, {}, input);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace

TEST(Cli, SignPrintsTheSignedTextAndTheSignature) {
  ProgramRun run = Cli({"sign", "--key", "K3y", "name=paypal", "charge_id=7", "timestamp=1700000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"charge_id=7&name=paypal&timestamp=1700000000K3y",
                                                      crypto::Sha1Hex("charge_id=7&name=paypal&timestamp=1700000000K3y")}));
  ProgramRun get = Cli({"sign", "--key", "K", "--get", "picture_url=a&b", "note=a&b", "file=x"});
  EXPECT_EQ(Lines(get.out).at(0), "note=a&b&picture_url=a%26bK");
}

TEST(Cli, PaysignSignsExactlyTheGivenList) {
  ProgramRun run = Cli({"paysign", "--secret", "S", "b=xy", "a=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = crypto::Base64Encode(std::string_view("a")) + crypto::Base64Encode(std::string_view("1")) + "&" +
                           crypto::Base64Encode(std::string_view("b")) + crypto::Base64Encode(std::string_view("xy")) + "&S";
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{text, crypto::Md5Hex(text)}));
}

TEST(Cli, EnvelopesRoundTripAndAreSignedOverCipherTextAndTimestamp) {
  const std::string body = R"({"name":"paypal","timestamp":"1700000000","signature":"abc"})";
  ProgramRun sealed = Cli({"envelope", "--key", "wl-dev-envelope1", "--auth", "A", "--timestamp", "1700000000", body});
  ASSERT_EQ(sealed.exitCode, 0) << sealed.err;
  const engine::json::Value envelope = engine::json::Parse(sealed.out);
  EXPECT_EQ(envelope.begin().key(), "encrypted");
  EXPECT_EQ(envelope["timestamp"], 1700000000);
  EXPECT_EQ(envelope["signature"],
            crypto::Sha1Hex("encrypted=" + envelope["encrypted"].get<std::string>() + "&timestamp=1700000000A"));
  const std::string envelopeText = Lines(sealed.out).at(0);
  ProgramRun opened = Cli({"unenvelope", "--key", "wl-dev-envelope1", envelopeText});
  EXPECT_EQ(opened.out, body + "\n") << opened.err;
  EXPECT_EQ(Cli({"unenvelope", "--key", "wl-dev-envelope1", "--auth", "A", envelopeText}).exitCode, 0);
  ProgramRun forged = Cli({"unenvelope", "--key", "wl-dev-envelope1", "--auth", "B", envelopeText});
  EXPECT_NE(forged.exitCode, 0);
  EXPECT_NE(forged.err.find("signature does not match"), std::string::npos);
  ProgramRun wrongKey = Cli({"unenvelope", "--key", "wl-dev-envelope2", envelopeText});
  EXPECT_NE(wrongKey.exitCode, 0);
  EXPECT_EQ(wrongKey.out, "");
  EXPECT_NE(Cli({"envelope", "--key", "short", "--auth", "A", "--timestamp", "1", body}).exitCode, 0);
}

TEST(Cli, ZipUnzipAndParse) {
  ProgramRun zip = Cli({"zip", "{\"code\":0}"});
  ASSERT_EQ(zip.exitCode, 0);
  EXPECT_EQ(Cli({"unzip", Lines(zip.out).at(0)}).out, "{\"code\":0}\n");
  ProgramRun bad = Cli({"unzip", "%%%"});
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_FALSE(bad.err.empty());

  TempDir dir;
  std::ofstream(dir / "mall.json") << R"({"code":0,"extra":1,"data":{"list":[{"id":3,"amount":19.99,"posision":2}]}})";
  ProgramRun parsed = Cli({"parse", "charge/mall", (dir / "mall.json").string()});
  ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
  const engine::json::Value record = engine::json::Parse(parsed.out);
  EXPECT_FALSE(record.contains("extra"));
  EXPECT_EQ(record["data"]["list"][0]["posision"], 2);
  EXPECT_EQ(record["data"]["list"][0]["productId"], "");

  ProgramRun paycenter = Cli({"parse", "client/orders/query", "-"}, R"({"status":1,"data":{"status":3}})");
  EXPECT_EQ(engine::json::Parse(paycenter.out)["data"]["status"], 3);
  ProgramRun mismatch = Cli({"parse", "charge/mall", "-"}, R"({"code":"0"})");
  EXPECT_NE(mismatch.exitCode, 0);
  EXPECT_NE(mismatch.err.find("code: expected an integer, found string"), std::string::npos);
  EXPECT_NE(Cli({"parse", "no/such/api", "-"}, "{}").exitCode, 0);
  EXPECT_NE(Cli({"sign", "--key", "K", "novalue"}).exitCode, 0);

  ProgramRun help = Cli({"--help"});
  for (const char* command : {"sign", "paysign", "envelope", "unenvelope", "zip", "unzip", "parse"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
}

TEST(Sandbox, RejectsBadSignaturesOnBothServersAndDocumentsItsSwitches) {
  SandboxProcess sandbox;
  ASSERT_TRUE(sandbox.running());
  auto game = sandbox.client().Post("/api/charge/mall", "timestamp=1&signature=0000", "application/x-www-form-urlencoded");
  ASSERT_TRUE(game);
  EXPECT_EQ(engine::json::Parse(game->body)["code"], 1099);
  auto pay = sandbox.client().Get("/api/v1/client/orders/query?signature=00&order_no=x");
  ASSERT_TRUE(pay);
  const auto envelope = engine::json::Parse(pay->body);
  EXPECT_EQ(envelope["status"], 0);
  EXPECT_EQ(envelope["error"]["error_code"], 401);

  // A call signed by hand, as a server team would, passes.
  const std::string key = ShippedSettings().functionDefine.authKey;
  const std::string signature = crypto::Sha1Hex("charge_id=7&name=paypal&timestamp=1" + key);
  auto signedCall = sandbox.client().Post("/api/charge/create/paypal", "name=paypal&charge_id=7&timestamp=1&signature=" + signature,
                                          "application/x-www-form-urlencoded");
  EXPECT_EQ(engine::json::Parse(signedCall->body)["code"], 0);

  ProgramRun help = RunBinary(WARLANES_SANDBOX_BINARY, {"--help"});
  for (const char* switchName : {"delay_ms", "status=N", "garbage", "drop", "code=N", "times", "--port", "--settings"}) {
    EXPECT_NE(help.out.find(switchName), std::string::npos) << switchName;
  }
  ProgramRun badFault = RunBinary(WARLANES_SANDBOX_BINARY, {"--port", "0", "--fault", "charge/mall:speed=3"});
  EXPECT_NE(badFault.exitCode, 0);
}

TEST(Sandbox, FaultsFromTheCommandLineApplyAsManyTimesAsAsked) {
  SandboxProcess sandbox({"--fault", "test/x:status=418,times=1"});
  ASSERT_TRUE(sandbox.running());
  const std::string key = ShippedSettings().functionDefine.authKey;
  const std::string body = "timestamp=1&signature=" + crypto::Sha1Hex("timestamp=1" + key);
  EXPECT_EQ(sandbox.client().Post("/api/test/x", body, "application/x-www-form-urlencoded")->status, 418);
  EXPECT_EQ(sandbox.client().Post("/api/test/x", body, "application/x-www-form-urlencoded")->status, 200);
}

TEST(ServerRootSetting, PlainHttpIsRefusedUnlessTheHostIsLoopback) {
  TempDir dir;
  auto write = [&](const std::string& root) {
    engine::json::Value settings = engine::json::Parse(std::string(std::istreambuf_iterator<char>(
        *std::make_unique<std::ifstream>(std::string(WARLANES_SOURCE_ASSETS) + "/settings.json")), {}));
    settings["FunctionDefine"]["payCenterUrl"] = root;
    std::ofstream(dir / "settings.json") << engine::json::Dump(settings);
    return LoadSceneSettings(dir / "settings.json");
  };
  EXPECT_TRUE(write("https://pay.warlanes.test").settings);
  EXPECT_TRUE(write("http://127.0.0.1:8787").settings);
  SettingsLoadResult plain = write("http://pay.warlanes.test");
  EXPECT_FALSE(plain.settings);
  EXPECT_NE(plain.error.find("/FunctionDefine/payCenterUrl"), std::string::npos) << plain.error;
  EXPECT_NE(plain.error.find("plain http is allowed only for a loopback host"), std::string::npos) << plain.error;
}
