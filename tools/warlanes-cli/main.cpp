// warlanes-cli: the game's wire formats on the command line, for server teams.
#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

#include "net/ApiCatalogue.h"
#include "net/HttpRequest.h"
#include "net/paycenter/PayCenterRequest.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Log.h"
#include "platform/file/RegularFile.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "util/AESUtils.h"
#include "util/HelperFuncs.h"

namespace {

// Input the tool cannot work with. The handler at the end of main prints its text after the
// program name and exits with 1, so the message must make sense to the caller by itself.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits at the first "=", so a value may hold more of them or be empty: "a=b=c" gives "a" and
// "b=c", "a=" gives "a" and "". Without a name, as in "=b", or without any "=", it throws.
std::pair<std::string, std::string> SplitPair(const std::string& item) {
  size_t eq = item.find('=');
  if (eq == std::string::npos || eq == 0) throw UsageError("expected NAME=VALUE, found \"" + item + "\"");
  return {item.substr(0, eq), item.substr(eq + 1)};
}

// An answer text is at most as long as the game's HTTP client takes one.
constexpr size_t kMaxInputBytes = engine::http::Request::kMaxResponseBytes;

// Reads the whole answer into memory, from standard input for "-" and otherwise from a file, with
// the same size limit for both. Failure is thrown, so an empty result means that the input was
// empty.
std::string ReadAll(const std::string& file) {
  if (file == "-") {
    std::string text;
    char buffer[1 << 16];
    // The last, partly filled read reports failure but still delivers bytes, hence the look at
    // gcount. With 70000 bytes the first read takes 65536, the second fails with 4464 that are
    // still appended, and the third gets 0 and ends the loop.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
      text.append(buffer, static_cast<size_t>(std::cin.gcount()));
      // Checked after each chunk, so endless input is stopped at most one buffer past the limit;
      // exactly the limit is still accepted.
      if (text.size() > kMaxInputBytes) {
        throw UsageError("standard input holds more than " + std::to_string(kMaxInputBytes) + " bytes");
      }
    }
    return text;
  }
  std::string error;
  std::optional<std::string> text = engine::file::ReadRegularFile(file, kMaxInputBytes, error);
  if (!text) throw UsageError("cannot read " + file + ": " + error);
  return *std::move(text);
}

}  // namespace

// Declares the subcommands, lets CLI11 fill the variables they share, then runs the one branch
// whose subcommand was given. Results are written to standard output by that branch; failures
// travel as exceptions to the single handler at the end.
int main(int argc, char** argv) {
  // Only warnings and errors of the game's code reach standard error; results go to standard output.
  engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Info) std::cerr << text << "\n";
  });

  CLI::App app(
      "warlanes-cli: signatures, envelopes, compression and answer records of the game's two servers,\n"
      "computed by the game's own code. Results go to standard output; errors to standard error with\n"
      "a non-zero exit. Keys given here are your own input and are echoed only where a command prints\n"
      "the signed text.",
      "warlanes-cli");
  // Exactly one subcommand must be given, which is what lets the options below share variables.
  app.require_subcommand(1);

  // Several subcommands bind the same variable: key serves sign, envelope and unenvelope, and text
  // serves four of them. CLI11 writes into these during the parse, so they must outlive it; what
  // the caller leaves out keeps the initial value shown here.
  std::string key, secret, auth;
  bool get = false;
  long long timestamp = 0;
  std::vector<std::string> pairs;
  std::string text, api, file;

  auto* sign = app.add_subcommand(
      "sign",
      "Game server: print the signed text (the parameters sorted by name, joined as name=value with \"&\",\n"
      "leaving out \"file\", followed directly by the key) on one line and its signature (lower-case\n"
      "SHA-1 hex) on the next. Give every parameter the call carries, \"timestamp\" included.\n"
      "  warlanes-cli sign --key KEY [--get] NAME=VALUE...");
  sign->add_option("--key", key, "the signing key (authKey)")->required();
  sign->add_flag("--get", get, "a GET call: \"&\" in values of names containing \"picture\" is signed as %26");
  sign->add_option("params", pairs, "NAME=VALUE");

  auto* paysign = app.add_subcommand(
      "paysign",
      "Pay center: print the signed text (for each parameter sorted by name: Base64(name) Base64(value) \"&\",\n"
      "then the secret) on one line and its signature (lower-case MD5 hex) on the next. The parameters\n"
      "given are the whole list: nonce, app_key, app_user_id and timestamp are not added.\n"
      "  warlanes-cli paysign --secret SECRET NAME=VALUE...");
  paysign->add_option("--secret", secret, "the app secret (payCenterAppSecret)")->required();
  paysign->add_option("params", pairs, "NAME=VALUE");

  auto* envelope = app.add_subcommand(
      "envelope",
      "Game server: print the encrypted envelope of a JSON body: {\"encrypted\":..., \"timestamp\":T,\n"
      "\"signature\":...}, where encrypted is the Base64 zlib stream of the Base64 of IV || AES-CBC(body)\n"
      "and signature the SHA-1 of \"encrypted=<text>&timestamp=<T>\" followed by the signing key.\n"
      "  warlanes-cli envelope --key KEY --auth AUTHKEY --timestamp T BODY");
  envelope->add_option("--key", key, "the envelope key (messageEncryptKey: 16, 24 or 32 bytes)")->required();
  envelope->add_option("--auth", auth, "the signing key (authKey)")->required();
  envelope->add_option("--timestamp", timestamp, "the envelope's timestamp (Unix seconds)")->required();
  envelope->add_option("body", text, "the JSON body")->required();

  auto* unenvelope = app.add_subcommand(
      "unenvelope",
      "Game server: print the body inside an envelope. With --auth the envelope's signature is checked too.\n"
      "  warlanes-cli unenvelope --key KEY [--auth AUTHKEY] ENVELOPE");
  unenvelope->add_option("--key", key, "the envelope key (messageEncryptKey)")->required();
  // Optional on purpose: when it stays empty, unenvelope skips the signature check.
  unenvelope->add_option("--auth", auth, "the signing key, to check the signature");
  unenvelope->add_option("envelope", text, "the envelope JSON")->required();

  auto* zip = app.add_subcommand(
      "zip", "Print the Base64 of the zlib stream of TEXT (as compressed answers are).\n  warlanes-cli zip TEXT");
  zip->add_option("text", text, "the text")->required();
  auto* unzip = app.add_subcommand("unzip", "Print the text inside a Base64 zlib stream.\n  warlanes-cli unzip TEXT");
  unzip->add_option("text", text, "the compressed text")->required();

  // Built from the API catalogue, so the help follows it without an edit here.
  std::string apiList;
  for (const std::string& a : KnownApis()) apiList += "\n    " + a;
  auto* parse = app.add_subcommand(
      "parse",
      "Map an answer onto the typed record of its API and print the record back as JSON (members the\n"
      "record does not declare are dropped, absent ones take their defaults), or print why it does not\n"
      "fit. FILE \"-\" reads standard input. APIs (any charge/create/<method> too):" +
          apiList + "\n  warlanes-cli parse API FILE");
  parse->add_option("api", api, "the API path")->required();
  parse->add_option("file", file, "the answer text's file")->required();

  // On bad arguments or a help request this macro returns from main with CLI11's own exit code;
  // the code below therefore runs only with the required options filled.
  CLI11_PARSE(app, argc, argv);

  try {
    // The dereference matters: a subcommand tests true if it was parsed, while the bare pointer
    // would be true for every one.
    if (*sign) {
      std::vector<NetWork::Param> params;
      for (const auto& item : pairs) {
        auto [name, value] = SplitPair(item);
        params.push_back({name, value});
      }
      NetWork::HttpRequest::SortParams(params);
      // The key follows without a separator: the canonical text "a=1&b=2" with key "K" is hashed
      // as "a=1&b=2K". Sorting has to come first, since the order of the parameters changes the
      // hash.
      const std::string signedText = NetWork::HttpRequest::CanonicalString(params, get) + key;
      std::cout << signedText << "\n" << engine::crypto::Sha1Hex(signedText) << "\n";
    } else if (*paysign) {
      std::vector<NetWorkPayC::PayParam> params;
      for (const auto& item : pairs) {
        auto [name, value] = SplitPair(item);
        params.push_back({name, value});
      }
      NetWorkPayC::PayCenterRequest::SortParams(params);
      // Here the secret goes into SignedText, unlike the game server's key, which is appended by
      // hand above.
      const std::string signedText = NetWorkPayC::PayCenterRequest::SignedText(params, secret);
      std::cout << signedText << "\n" << NetWorkPayC::PayCenterRequest::GetMD5x2(signedText) << "\n";
    } else if (*envelope) {
      std::optional<std::string> cipher = AESUtils::AESEncrypt(key, text);
      if (!cipher) throw UsageError("the envelope key must be 16, 24 or 32 bytes long");
      engine::json::Value out = engine::json::Value::object();
      // Encrypted first, compressed second; unenvelope undoes the two in reverse order.
      out["encrypted"] = HelperFuncs::ZipCompress(*cipher);
      out["timestamp"] = timestamp;
      // Signs the compressed text as it stands in the envelope, so "encrypted" must be set before
      // this. The timestamp is signed too, and changing either one afterwards breaks the
      // signature.
      out["signature"] = engine::crypto::Sha1Hex(
          NetWork::HttpRequest::EnvelopeSignedText(out["encrypted"].get<std::string>(), timestamp, auth));
      std::cout << engine::json::Dump(out) << "\n";
    } else if (*unenvelope) {
      engine::json::Value in = engine::json::Parse(text);
      // Tested from left to right, so the member is looked at only once the value is known to be
      // an object that has it.
      if (!in.is_object() || !in.contains("encrypted") || !in["encrypted"].is_string()) {
        throw UsageError("an envelope is a JSON object with an \"encrypted\" text");
      }
      const std::string encrypted = in["encrypted"].get<std::string>();
      // Comes before decompression and decryption, so an envelope that fails the check prints no
      // body.
      if (!auth.empty()) {
        // A missing or non-integer timestamp counts as 0, and a missing signature as empty text,
        // which cannot equal the 40 characters of a SHA-1; both then end as a mismatch rather than
        // a separate error.
        const int64_t t =
            in.contains("timestamp") && in["timestamp"].is_number_integer() ? in["timestamp"].get<int64_t>() : 0;
        const std::string expected =
            engine::crypto::Sha1Hex(NetWork::HttpRequest::EnvelopeSignedText(encrypted, t, auth));
        const std::string given =
            in.contains("signature") && in["signature"].is_string() ? in["signature"].get<std::string>() : "";
        if (!engine::crypto::ConstantTimeEquals(given, expected)) {
          throw UsageError("the envelope's signature does not match");
        }
      }
      const std::string inner = HelperFuncs::ZipDecompress(encrypted);
      // Empty output is taken as a failed decompression.
      if (inner.empty()) throw UsageError("\"encrypted\" is not a Base64 zlib stream");
      std::cout << AESUtils::AESDecrypt(key, inner) << "\n";
    } else if (*zip) {
      std::cout << HelperFuncs::ZipCompress(text) << "\n";
    } else if (*unzip) {
      const std::string plain = HelperFuncs::ZipDecompress(text);
      // Empty output means failure here as well, except for empty input, which prints an empty
      // line.
      if (plain.empty() && !text.empty()) throw UsageError("not a Base64 zlib stream");
      std::cout << plain << "\n";
    } else if (*parse) {
      // The file is read before the API is looked up, so an unreadable file is reported first even
      // if the API is unknown too.
      std::optional<std::string> record = ReparseAnswer(api, ReadAll(file));
      if (!record) throw UsageError("no typed record for the API \"" + api + "\"");
      std::cout << *record << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "warlanes-cli: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
