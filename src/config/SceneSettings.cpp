#include "config/SceneSettings.h"

#include "config/AssetReader.h"
#include "platform/http/HttpClient.h"

namespace setting_rules {

namespace {

constexpr float kMaxLoadingSeconds = 60;

// A number as the file would write it: whole numbers without a fraction.
std::string Number(float value) {
  if (value == static_cast<float>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
  return nlohmann::json(value).dump();
}

}  // namespace

std::optional<std::string> LoadingTime(float seconds) {
  // The loading screen takes no input: a long one reads as a game that hangs at start.
  if (seconds > kMaxLoadingSeconds) {
    return "the loading screen stays up at most " + std::to_string(static_cast<int>(kMaxLoadingSeconds)) +
           " seconds, is " + Number(seconds);
  }
  return std::nullopt;
}

std::optional<std::string> WebAddress(const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    return "expected an http:// or https:// address, found \"" + url + "\"";
  }
  return std::nullopt;
}

std::optional<std::string> ServerRoot(const std::string& url) {
  if (auto problem = WebAddress(url)) return problem;
  if (url.ends_with("/")) return "the root ends without \"/\" (API paths are appended to it)";
  // The client refuses the same addresses; saying so at start-up names the setting.
  return engine::http::HttpClient::RefusalReason(url);
}

std::optional<std::string> AesKey(const std::string& key) {
  if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
    return "an AES key is 16, 24 or 32 bytes long, this one has " + std::to_string(key.size());
  }
  return std::nullopt;
}

std::optional<std::string> MailAddress(const std::string& address) {
  if (address.find('@') == std::string::npos) return "expected a mail address, found \"" + address + "\"";
  return std::nullopt;
}

std::optional<std::string> AdsBackend(const std::string& name) {
  if (name != "house" && name != "none") return "the ads backend is \"house\" or \"none\", found \"" + name + "\"";
  return std::nullopt;
}

std::optional<std::string> AdsType(int type) {
  if (type > 2) return "ADS_TYPE is 0 (mobile), 1 (video) or 2 (mediation)";
  return std::nullopt;
}

}  // namespace setting_rules

namespace assetio {

// A settings file may name another file of its folder under "extends": it then holds only what
// it changes, merged over that file, so that a development file keeps every setting the
// player's file gains. The base is a plain file name that extends nothing itself.
nlohmann::json ParseSettings(const std::filesystem::path& folder, const std::string& name) {
  nlohmann::json json = ParseFile(folder, name);
  // A document that is not an object is returned as it is, leaving its form to the caller's Read.
  if (!json.is_object() || !json.contains("extends")) return json;
  const nlohmann::json& extends = json["extends"];
  if (!extends.is_string()) Fail(name, "/extends", "must be a file name");
  // A copy, because the reference above dangles once the member is erased below.
  const std::string base = extends.get<std::string>();
  // Refusing separators and the dot names keeps the base inside the folder, and refusing the
  // file's own name stops it from extending itself.
  if (base.empty() || base == name || base.find_first_of("/\\") != std::string::npos || base == "." || base == "..") {
    Fail(name, "/extends", "must name another file of the same folder");
  }
  nlohmann::json merged = ParseFile(folder, base);
  if (!merged.is_object()) Fail(base, "", "must be an object");
  // With a single level of extension there can be no cycle and no chain to follow.
  if (merged.contains("extends")) Fail(base, "/extends", "a file that is extended extends nothing itself");
  // Left in place, the member would be merged into the result as if it were a setting.
  json.erase("extends");
  // A JSON merge patch joins objects member by member: a file that holds only testMode under
  // AdsControl keeps the base's backend. Arrays are replaced whole, and a null removes the base's
  // member.
  merged.merge_patch(json);
  return merged;
}

}  // namespace assetio

SettingsLoadResult LoadSceneSettings(const std::filesystem::path& file) {
  using namespace assetio;
  auto settings = std::make_unique<SceneSettings>();
  const std::string name = file.filename().string();
  try {
    const nlohmann::json json = ParseSettings(file.parent_path(), name);
    const ReadContext context{name, nullptr};
    Read(Node(json, context, ""), *settings);
    // Real payments are never diverted to the sandbox.
    if (settings->functionDefine.payCenterUrl.starts_with("https://")) settings->testPayments = false;
  } catch (const AssetError& e) {
    return {nullptr, FormatError(e)};
  } catch (const std::exception& e) {
    return {nullptr, name + ": " + e.what()};
  }
  return {std::move(settings), {}};
}
