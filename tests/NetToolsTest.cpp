// The command-line tool for server teams, the sandbox's own behaviour, and the settings'
// rule for the server root.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "config/SceneSettings.h"
#include "net/HttpRequest.h"
#include "platform/crypto/Crypto.h"
#include "support/GameFixture.h"
#include "support/Program.h"
#include "support/SandboxProcess.h"
#include "support/TempDir.h"
#include "util/AESUtils.h"
#include "warlanes-sandbox/Sandbox.h"

namespace crypto = engine::crypto;

namespace {

// `input` is what the program reads where a command is given `-` in place of a file name.
ProgramRun Cli(const std::vector<std::string>& args, const std::string& input = {}) {
  return RunBuiltProgram(WARLANES_CLI_BINARY, args, {}, input);
}

// A line counts only once its newline is found; a rest without one is dropped, so "a\nb" gives
// just "a". Comparing the whole list therefore also checks that the program ended its last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

}  // namespace

TEST(Cli, SignPrintsTheSignedTextAndTheSignature) {
  // The parameters are given out of order on purpose: the signed text sorts them by name and
  // appends the key with no separator. The second printed line is the SHA-1 of the first.
  ProgramRun run = Cli({"sign", "--key", "K3y", "name=paypal", "charge_id=7", "timestamp=1700000000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{"charge_id=7&name=paypal&timestamp=1700000000K3y",
                                      crypto::Sha1Hex("charge_id=7&name=paypal&timestamp=1700000000K3y")}));
  // With `--get` the signed text changes: `file` is left out and the `&` in `picture_url` becomes
  // %26, while the same value in `note` stays as it is.
  ProgramRun get = Cli({"sign", "--key", "K", "--get", "picture_url=a&b", "note=a&b", "file=x"});
  EXPECT_EQ(Lines(get.out).at(0), "note=a&b&picture_url=a%26bK");
}

TEST(Cli, PaysignSignsExactlyTheGivenList) {
  ProgramRun run = Cli({"paysign", "--secret", "S", "b=xy", "a=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Name and value are encoded separately and set side by side, pairs are sorted and joined with
  // `&`, and the secret follows after one more `&`. For this call the text is
  // `YQ==MQ==&Yg==eHk=&S`, and its MD5 is the second line.
  const std::string text = crypto::Base64Encode(std::string_view("a")) + crypto::Base64Encode(std::string_view("1")) +
                           "&" + crypto::Base64Encode(std::string_view("b")) +
                           crypto::Base64Encode(std::string_view("xy")) + "&S";
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{text, crypto::Md5Hex(text)}));
}

TEST(Cli, EnvelopesRoundTripAndAreSignedOverCipherTextAndTimestamp) {
  const std::string body = R"({"name":"paypal","timestamp":"1700000000","signature":"abc"})";
  ProgramRun sealed = Cli({"envelope", "--key", "wl-dev-envelope1", "--auth", "A", "--timestamp", "1700000000", body});
  ASSERT_EQ(sealed.exitCode, 0) << sealed.err;
  const engine::json::Value envelope = engine::json::Parse(sealed.out);
  EXPECT_EQ(envelope.begin().key(), "encrypted");
  EXPECT_EQ(envelope["timestamp"], 1700000000);
  // The signature covers the cipher text and the outer timestamp, with the `--auth` value
  // appended, so it can be checked without decrypting. The signature inside the body plays no part
  // in it.
  EXPECT_EQ(envelope["signature"],
            crypto::Sha1Hex("encrypted=" + envelope["encrypted"].get<std::string>() + "&timestamp=1700000000A"));
  const std::string envelopeText = Lines(sealed.out).at(0);
  // Without `--auth` the envelope is opened with no check of its signature. The two calls after
  // this one pass `--auth` and so differ only in whether the value matches.
  ProgramRun opened = Cli({"unenvelope", "--key", "wl-dev-envelope1", envelopeText});
  EXPECT_EQ(opened.out, body + "\n") << opened.err;
  EXPECT_EQ(Cli({"unenvelope", "--key", "wl-dev-envelope1", "--auth", "A", envelopeText}).exitCode, 0);
  ProgramRun forged = Cli({"unenvelope", "--key", "wl-dev-envelope1", "--auth", "B", envelopeText});
  EXPECT_NE(forged.exitCode, 0);
  EXPECT_NE(forged.err.find("signature does not match"), std::string::npos);
  // No `--auth` is given, so this refusal has to come from the decryption itself. Standard output
  // must stay empty, or a script could take garbage for a body.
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
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program is started to read it.
  std::ofstream(dir / "mall.json") << R"({"code":0,"extra":1,"data":{"list":[{"id":3,"amount":19.99,"posision":2}]}})";
  ProgramRun parsed = Cli({"parse", "charge/mall", (dir / "mall.json").string()});
  ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
  const engine::json::Value record = engine::json::Parse(parsed.out);
  // The answer is mapped onto the record of the named API and written back: members the record
  // does not know disappear, and known ones that were absent, such as `productId`, appear with
  // their defaults.
  EXPECT_FALSE(record.contains("extra"));
  // Names are matched letter for letter, so `posision` must keep this spelling in the record and
  // in the answers.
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
  // The two servers report a refusal in different forms: the game server puts `code` 1099 in its
  // body, the pay center `status` 0 with an `error_code` inside `error`.
  auto game =
      sandbox.client().Post("/api/charge/mall", "timestamp=1&signature=0000", "application/x-www-form-urlencoded");
  ASSERT_TRUE(game);
  EXPECT_EQ(engine::json::Parse(game->body)["code"], 1099);
  auto pay = sandbox.client().Get("/api/v1/client/orders/query?signature=00&order_no=x");
  ASSERT_TRUE(pay);
  const auto envelope = engine::json::Parse(pay->body);
  EXPECT_EQ(envelope["status"], 0);
  EXPECT_EQ(envelope["error"]["error_code"], 401);

  // A call signed by hand, as a server team would, passes.
  const std::string key = ShippedSettings().functionDefine.authKey;
  // The signature is taken over the parameters sorted by name, while the body below sends `name`
  // first. The sandbox has to sort for itself and leave `signature` out of the text it checks.
  const std::string signature = crypto::Sha1Hex("charge_id=7&name=paypal&timestamp=1" + key);
  auto signedCall =
      sandbox.client().Post("/api/charge/create/paypal", "name=paypal&charge_id=7&timestamp=1&signature=" + signature,
                            "application/x-www-form-urlencoded");
  EXPECT_EQ(engine::json::Parse(signedCall->body)["code"], 0);

  ProgramRun help = RunBuiltProgram(WARLANES_SANDBOX_BINARY, {"--help"});
  for (const char* switchName :
       {"delay_ms", "status=N", "garbage", "drop", "code=N", "times", "--port", "--settings"}) {
    EXPECT_NE(help.out.find(switchName), std::string::npos) << switchName;
  }
  // `speed` is no known switch, so the program must exit with an error at its start instead of
  // serving without the fault.
  ProgramRun badFault = RunBuiltProgram(WARLANES_SANDBOX_BINARY, {"--port", "0", "--fault", "charge/mall:speed=3"});
  EXPECT_NE(badFault.exitCode, 0);
}

TEST(Sandbox, FaultsFromTheCommandLineApplyAsManyTimesAsAsked) {
  SandboxProcess sandbox({"--fault", "test/x:status=418,times=1"});
  ASSERT_TRUE(sandbox.running());
  const std::string key = ShippedSettings().functionDefine.authKey;
  // The body is properly signed, so the second call can get its plain answer. `times=1` is used up
  // by the first call, and the same body then gives 200 instead of 418.
  const std::string body = "timestamp=1&signature=" + crypto::Sha1Hex("timestamp=1" + key);
  EXPECT_EQ(sandbox.client().Post("/api/test/x", body, "application/x-www-form-urlencoded")->status, 418);
  EXPECT_EQ(sandbox.client().Post("/api/test/x", body, "application/x-www-form-urlencoded")->status, 200);
}

namespace {

// A game-server form body signed with the shipped key, as a server team would sign it.
std::string SignedGameForm(std::vector<std::pair<std::string, std::string>> params) {
  std::string body;
  for (const auto& [key, value] : params) body += (body.empty() ? "" : "&") + key + "=" + value;
  // Sorting comes after the body is built, so the body keeps the caller's order and only the
  // signed text is sorted; `params` is a copy for that reason. Values are not percent-encoded, so
  // callers must pass ones without `&`, `=` or `%`.
  std::sort(params.begin(), params.end());
  std::string canonical;
  for (const auto& [key, value] : params) canonical += (canonical.empty() ? "" : "&") + key + "=" + value;
  return body + "&signature=" + crypto::Sha1Hex(canonical + ShippedSettings().functionDefine.authKey);
}

// Polls up to 2000 times with 10 ms between tries, which is about 20 seconds plus the time `done`
// itself takes. It returns at the first success, so a fast machine does not wait.
bool RunUntilTrue(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A call that got no answer gives a null value instead of stopping the test, and the caller's
// comparison then fails on it.
engine::json::Value PostGame(SandboxProcess& sandbox, const std::string& api, const std::string& body) {
  auto res = sandbox.client().Post(("/api/" + api).c_str(), body, "application/x-www-form-urlencoded");
  return res ? engine::json::Parse(res->body) : engine::json::Value();
}

}  // namespace

TEST(Sandbox, RefusesARepeatedSignatureADeepBodyAndAnOversizedOne) {
  SandboxProcess sandbox;
  ASSERT_TRUE(sandbox.running());
  const std::string form = SignedGameForm({{"name", "paypal"}, {"charge_id", "7"}, {"timestamp", "1"}});
  // The signature is hexadecimal and holds no `=`, so the last `=` in the form is the one right
  // before it.
  const std::string good = form.substr(form.rfind('=') + 1);
  const std::string unsignedPart = form.substr(0, form.rfind("&signature="));
  EXPECT_EQ(PostGame(sandbox, "charge/create/paypal", form)["code"], 0);
  // The right signature comes last here, so a reader that keeps the last of two values would let
  // the call through. The next call repeats the right one, which shows that two equal values are
  // refused as well.
  EXPECT_EQ(PostGame(sandbox, "charge/create/paypal", unsignedPart + "&signature=0000&signature=" + good)["code"],
            1099);
  EXPECT_EQ(
      PostGame(sandbox, "charge/create/paypal", unsignedPart + "&signature=" + good + "&signature=" + good)["code"],
      1099);
  // The answer carries just the code; the reason is read from the sandbox's request log, whose
  // last entry is the latest call.
  EXPECT_EQ(sandbox.Requests().back()["problem"], "the signature is given twice");
  // Once in the address and once in the body is twice as well.
  auto inBoth =
      sandbox.client().Post("/api/charge/create/paypal?signature=" + good, form, "application/x-www-form-urlencoded");
  ASSERT_TRUE(inBoth);
  EXPECT_EQ(engine::json::Parse(inBoth->body)["code"], 1099);
  EXPECT_EQ(sandbox.Requests().back()["problem"], "the signature is given twice");

  // The pay center's JSON body: a member given twice is refused before any signature counts.
  const FunctionDefineSettings& keys = ShippedSettings().functionDefine;
  const std::string nonce = "abcdefghijklmnop";
  // Built by hand by the same rule that `paysign` follows: app_key, nonce and timestamp in name
  // order, name and value encoded separately, then the secret, and MD5 over the whole.
  const std::string paySignature =
      crypto::Md5Hex(crypto::Base64Encode(std::string_view("app_key")) + crypto::Base64Encode(keys.payCenterAppKey) +
                     "&" + crypto::Base64Encode(std::string_view("nonce")) + crypto::Base64Encode(nonce) + "&" +
                     crypto::Base64Encode(std::string_view("timestamp")) + crypto::Base64Encode(std::string_view("1")) +
                     "&" + keys.payCenterAppSecret);
  // The object is left open so that each call below can add its signature member or members and
  // close it.
  const std::string payBody =
      R"({"app_key":")" + keys.payCenterAppKey + R"(","nonce":")" + nonce + R"(","timestamp":"1")";
  auto pay = [&](const std::string& body) {
    auto res = sandbox.client().Post("/api/v1/payments/paypal", body, "application/json");
    return res ? engine::json::Parse(res->body) : engine::json::Value();
  };
  // This accepted call is the control: body and signature are right, so the refusal of the next
  // one can only be due to the repeated member.
  EXPECT_EQ(pay(payBody + R"(,"signature":")" + paySignature + "\"}")["status"], 1);
  EXPECT_EQ(pay(payBody + R"(,"signature":"00","signature":")" + paySignature + "\"}")["status"], 0);
  EXPECT_NE(sandbox.Requests().back()["problem"].get<std::string>().find("\"signature\" is given twice"),
            std::string::npos);

  // One unsigned call nested 100,000 deep is one rejected call, not the end of the sandbox.
  std::string deep;
  // The body comes to 500000 + 1 + 100000 = 600001 bytes. Its refusal names the nesting, so it is
  // within the size limit and really reaches the parser.
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  deep += "0" + std::string(100000, '}');
  EXPECT_EQ(pay(deep)["status"], 0);
  EXPECT_NE(sandbox.Requests().back()["problem"].get<std::string>().find("nests deeper than 64 levels"),
            std::string::npos);
  // One byte over the limit is enough. This refusal is an HTTP status, 413, unlike the others in
  // this test, which are read from the body. The health call after it shows that the server still
  // answers.
  auto tooBig = sandbox.client().Post("/api/charge/mall", std::string(sandbox::kMaxBodyBytes + 1, 'a'),
                                      "application/x-www-form-urlencoded");
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->status, 413);
  EXPECT_EQ(sandbox.client().Get("/_sandbox/health")->status, 200);
}

TEST(Sandbox, EveryFaultSwitchHasARange) {
  SandboxProcess sandbox;
  ASSERT_TRUE(sandbox.running());
  // Each object has a single member that is out of range or of the wrong type. Some would look
  // harmless if cut down: 1099511627776 is 2^40 and becomes 0 in 32 bits, and 18446744073709551615
  // becomes -1 as a signed number.
  for (const char* fault :
       {R"({"status":2147483647})", R"({"status":-1})", R"({"status":101})", R"({"status":600})", R"({"status":"500"})",
        R"({"delay_ms":2000000000})", R"({"delay_ms":-1})", R"({"times":0})", R"({"times":-2})",
        R"({"code":1099511627776})", R"({"code":18446744073709551615})", R"({"step":"a b"})", R"({"step":""})",
        R"({"body":5})", R"({"truncate":-1})", R"({"truncate":1048577})"}) {
    engine::json::Value body = engine::json::Parse(fault);
    // The API name is added to every object so that a missing name cannot be the reason for the
    // 400.
    body["api"] = "charge/mall";
    auto res = sandbox.client().Post("/_sandbox/faults", engine::json::Dump(body), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << fault;
  }
  EXPECT_EQ(engine::json::Parse(sandbox.client().Get("/_sandbox/faults")->body), engine::json::Value::object())
      << "nothing refused was kept";
  // These values lie just inside where the refused ones lie outside: status 599 against 600, and
  // `delay_ms` and `truncate` 0 against -1. A negative code and an empty body are allowed, though
  // an empty step is not.
  sandbox.SetFault("charge/mall", {{"status", 599},
                                   {"delay_ms", 0},
                                   {"code", -5},
                                   {"times", 1000000},
                                   {"step", "risk_control"},
                                   {"body", ""},
                                   {"truncate", 0}});
  // Faults from the command line obey the same ranges as those posted to the server; 2147483648 is
  // one above the largest 32-bit int.
  for (const char* flag : {"x:status=101", "x:delay_ms=99999999999", "x:times=0", "x:code=2147483648"}) {
    EXPECT_NE(RunBuiltProgram(WARLANES_SANDBOX_BINARY, {"--port", "0", "--fault", flag}).exitCode, 0) << flag;
  }
}

TEST(Sandbox, OrdersMoveOnlyAlongThePayCentersStates) {
  SandboxProcess sandbox;
  ASSERT_TRUE(sandbox.running());
  auto launch = [&] {
    return PostGame(sandbox, "charge/create/paypal",
                    SignedGameForm({{"name", "paypal"}, {"charge_id", "1"}, {"timestamp", "1"}}))["data"]["order_id"]
        .get<std::string>();
  };
  auto commit = [&](const std::string& id) {
    return PostGame(sandbox, "charge/webview/commit", SignedGameForm({{"order_id", id}, {"timestamp", "1"}}))["data"];
  };
  auto press = [&](const std::string& id, const std::string& button) {
    return sandbox.client().Post(("/checkout/" + id + "/" + button).c_str())->status;
  };
  // -100 stands for an order that is not in the list; it is none of the states this test uses, so
  // a lost order cannot pass for a real one.
  auto stateOf = [&](const std::string& id) {
    for (const auto& order : sandbox.Orders()) {
      if (order["id"] == id) return order["state"].get<int>();
    }
    return -100;
  };

  const std::string paid = launch();
  // 400 means that the number is no state at all, 409 below that the state exists but cannot be
  // reached from the present one. 2^40 is in the list because it would turn into 0 if it were cut
  // to 32 bits.
  for (int64_t notAState : {int64_t{-1}, int64_t{77}, int64_t{6}, int64_t{1} << 40}) {
    EXPECT_EQ(sandbox.SetOrderState(paid, notAState), 400) << notAState;
  }
  EXPECT_EQ(sandbox.SetOrderState(paid, 3), 409) << "created is not paid";
  EXPECT_EQ(commit(paid)["step"], "pending");
  // Loading the page is itself a step: it moves the order from created to state 1, paying.
  ASSERT_EQ(sandbox.client().Get(("/checkout/" + paid).c_str())->status, 200);
  EXPECT_EQ(stateOf(paid), 1) << "the open page is paying";
  // A link followed, a prefetch or a crawler changes no order: only the page's form does.
  for (const char* button : {"pay", "cancel"}) {
    auto followed = sandbox.client().Get(("/checkout/" + paid + "/" + button).c_str());
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->status, 405) << button;
    EXPECT_EQ(followed->get_header_value("Allow"), "POST");
  }
  EXPECT_EQ(stateOf(paid), 1) << "still paying";
  // A press is answered with 303, which sends the browser on with a GET, so that reloading the
  // next page does not post the form again.
  EXPECT_EQ(press(paid, "pay"), 303);
  EXPECT_EQ(press(paid, "cancel"), 409) << "a paid order cannot be cancelled";
  EXPECT_EQ(press(paid, "pay"), 409);
  EXPECT_EQ(sandbox.SetOrderState(paid, 9), 409);
  EXPECT_EQ(stateOf(paid), 3);
  EXPECT_EQ(commit(paid)["step"], "complete");

  const std::string cancelled = launch();
  // The page was never opened for this order, so it is cancelled straight from created. Afterwards
  // its commit reports state 9, the same number that was refused for the paid order.
  EXPECT_EQ(press(cancelled, "cancel"), 303);
  EXPECT_EQ(press(cancelled, "pay"), 409);
  EXPECT_EQ(commit(cancelled)["step"], "cancelled");
  EXPECT_EQ(commit(cancelled)["status"], 9);

  // The order matters: the paid order goes from 3 to 4 and from there to 5, each step starting
  // where the last one ended. From 5 there is no way back to 3.
  for (int refund : {4, 5}) EXPECT_EQ(sandbox.SetOrderState(paid, refund), 200) << refund;
  EXPECT_EQ(sandbox.SetOrderState(paid, 3), 409) << "refunded is final";
}

TEST(Sandbox, ASignalStopsItInTheMiddleOfADelayedAnswer) {
  // The `*` applies the delay to every API.
  SandboxProcess sandbox({"--fault", "*:delay_ms=60000"});
  ASSERT_TRUE(sandbox.running());
  std::thread caller([port = sandbox.port()] {
    httplib::Client client("127.0.0.1", port);
    // The client waits 90 seconds, longer than the delay of 60, so it does not give up by itself
    // while the test is stopping the server.
    client.set_read_timeout(90, 0);
    client.Post("/api/charge/mall", "timestamp=1", "application/x-www-form-urlencoded");
  });
  // The signal may only be sent once the call has been logged, which happens before its delay.
  // Sent earlier, it could stop an idle server and the test would prove nothing.
  ASSERT_TRUE(RunUntilTrue([&] { return sandbox.Requests().size() == 1; })) << "the call reached its delay";
  const auto start = std::chrono::steady_clock::now();
  const int status = sandbox.Stop();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The join comes after the stop because the caller is blocked until the server answers or closes
  // the connection; joining earlier would wait out the delay.
  caller.join();
  // Exit code 0 by a normal exit shows that the program handled the signal and shut down in order,
  // and was not killed by it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_LT(seconds, 30.0) << "the stop did not wait out the 60-second delay";
}

TEST(Sandbox, TheRequestLogKeepsTheLatestCalls) {
  SandboxProcess sandbox;
  ASSERT_TRUE(sandbox.running());
  // Ten calls more than the log holds are numbered from 0, so calls 0 to 9 must have fallen out
  // and log/10 is the oldest one left.
  const size_t calls = sandbox::kMaxLoggedCalls + 10;
  for (size_t i = 0; i < calls; ++i) {
    sandbox.client().Post(("/api/log/" + std::to_string(i)).c_str(), "timestamp=1&note=" + std::string(5000, 'x'),
                          "application/x-www-form-urlencoded");
  }
  const engine::json::Value log = sandbox.Requests();
  ASSERT_EQ(log.size(), sandbox::kMaxLoggedCalls);
  EXPECT_EQ(log.front()["api"], "log/10");
  EXPECT_EQ(log.back()["api"], "log/" + std::to_string(calls - 1));
  // Parameters are kept as pairs in the order sent, so `[1][1]` is the value of `note`. Its first
  // 4096 characters stay and a 16-character remark with the full length follows, 4112 in all.
  EXPECT_EQ(log.back()["params"][1][1].get<std::string>().size(), 4096u + std::string("... (5000 bytes)").size())
      << "long values are cut";
}

TEST(ServerRootSetting, PlainHttpIsRefusedUnlessTheHostIsLoopback) {
  TempDir dir;
  auto write = [&](const std::string& root) {
    // The shipped settings are the base and one member is replaced, so a refusal can only come
    // from the server root under test. The `unique_ptr` keeps the stream alive until the end of
    // this statement, while the string is read from it.
    engine::json::Value settings =
        engine::json::Parse(std::string(std::istreambuf_iterator<char>(*std::make_unique<std::ifstream>(
                                            std::string(WARLANES_SOURCE_ASSETS) + "/settings.json")),
                                        {}));
    settings["FunctionDefine"]["payCenterUrl"] = root;
    // The temporary stream closes at the end of this line; the load on the next line needs the
    // whole file on disk.
    std::ofstream(dir / "settings.json") << engine::json::Dump(settings);
    return LoadSceneSettings(dir / "settings.json");
  };
  EXPECT_TRUE(write("https://pay.warlanes.test").settings);
  EXPECT_TRUE(write("http://127.0.0.1:8787").settings);
  SettingsLoadResult plain = write("http://pay.warlanes.test");
  EXPECT_FALSE(plain.settings);
  // The error names the setting by its path in the file as well as the rule, so whoever edits the
  // file can find the place.
  EXPECT_NE(plain.error.find("/FunctionDefine/payCenterUrl"), std::string::npos) << plain.error;
  EXPECT_NE(plain.error.find("plain http is allowed only for a loopback host"), std::string::npos) << plain.error;
}
