#include "config/SceneSettings.h"

#include "config/AssetReader.h"
#include "platform/http/HttpClient.h"

namespace assetio {

namespace {

constexpr float kMaxLoadingSeconds = 60;

void RequireAesKey(const Node& node, const std::string& key) {
  if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
    node.Fail("an AES key is 16, 24 or 32 bytes long, this one has " + std::to_string(key.size()));
  }
}

void RequireWebAddress(const Node& node, const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    node.Fail("expected an http:// or https:// address, found \"" + url + "\"");
  }
}

}  // namespace

void Read(const Node& node, LoadingViewSettings& out) {
  ObjectReader o(node, "LoadingView");
  Node time = o.Get("timeLoading", out.timeLoading);
  // The loading screen takes no input: a long one reads as a game that hangs at start.
  if (out.timeLoading > kMaxLoadingSeconds) {
    time.Fail("the loading screen stays up at most " + std::to_string(static_cast<int>(kMaxLoadingSeconds)) +
              " seconds, is " + time.json().dump());
  }
  o.End();
}

void Read(const Node& node, FunctionDefineSettings& out) {
  ObjectReader o(node, "FunctionDefine");
  Node url = o.Get("payCenterUrl", out.payCenterUrl);
  RequireWebAddress(url, out.payCenterUrl);
  if (out.payCenterUrl.ends_with("/")) url.Fail("the root ends without \"/\" (API paths are appended to it)");
  // The client refuses the same addresses; saying so at start-up names the setting.
  if (auto refused = engine::http::HttpClient::RefusalReason(out.payCenterUrl)) url.Fail(*refused);
  GetText(o, "payCenterAppKey", out.payCenterAppKey);
  Node secret = o.Get("payCenterAppSecret", out.payCenterAppSecret);
  RequireAesKey(secret, out.payCenterAppSecret);
  o.Get("isOpenMessageEncrypt", out.isOpenMessageEncrypt);
  Node encryptKey = o.Get("messageEncryptKey", out.messageEncryptKey);
  if (out.isOpenMessageEncrypt) RequireAesKey(encryptKey, out.messageEncryptKey);
  GetText(o, "authKey", out.authKey);
  GetText(o, "buildCode", out.buildCode);
  o.Get("isPayCenter", out.isPayCenter);
  Node mail = o.Get("serverEmail", out.serverEmail);
  if (out.serverEmail.find('@') == std::string::npos) mail.Fail("expected a mail address, found \"" + out.serverEmail + "\"");
  o.End();
}

void Read(const Node& node, AdsControlSettings& out) {
  ObjectReader o(node, "AdsControl");
  Node backend = o.Get("backend", out.backend);
  if (out.backend != "house" && out.backend != "none") {
    backend.Fail("the ads backend is \"house\" or \"none\", found \"" + out.backend + "\"");
  }
  o.Get("Android_AppID", out.Android_AppID);
  o.Get("IOS_AppID", out.IOS_AppID);
  o.Get("Android_Banner_Key", out.Android_Banner_Key);
  o.Get("Android_Interestital_Key", out.Android_Interestital_Key);
  o.Get("Android_RW_Key", out.Android_RW_Key);
  o.Get("IOS_Banner_Key", out.IOS_Banner_Key);
  o.Get("IOS_Interestital_Key", out.IOS_Interestital_Key);
  o.Get("IOS_RW_Key", out.IOS_RW_Key);
  o.Get("androidVideoGameId", out.androidVideoGameId);
  o.Get("iOSVideoGameId", out.iOSVideoGameId);
  o.Get("androidVideoAdUnitId", out.androidVideoAdUnitId);
  o.Get("iOSVideoAdUnitId", out.iOSVideoAdUnitId);
  o.Get("androidVideoRWAdUnitId", out.androidVideoRWAdUnitId);
  o.Get("iOSVideoRWAdUnitId", out.iOSVideoRWAdUnitId);
  o.Get("testMode", out.testMode);
  o.GetOptional("currentAdsType", out.currentAdsType, 0);
  if (out.currentAdsType > 2) {
    o.Member("currentAdsType").Fail("ADS_TYPE is 0 (mobile), 1 (video) or 2 (mediation)");
  }
  o.End();
}

void Read(const Node& node, SettingViewSettings& out) {
  ObjectReader o(node, "SettingView");
  std::string* links[] = {&out.androidGameUrl, &out.iosGameUrl, &out.termUrl,
                          &out.privacyUrl,     &out.contactUrl, &out.redditUrl};
  const char* names[] = {"androidGameUrl", "iosGameUrl", "termUrl", "privacyUrl", "contactUrl", "redditUrl"};
  for (size_t i = 0; i < 6; ++i) GetText(o, names[i], *links[i]);
  o.End();
}

void Read(const Node& node, CreditCardUISettings& out) {
  ObjectReader o(node, "CreditCardUI");
  Node url = o.Get("callbackUrl", out.callbackUrl);
  RequireWebAddress(url, out.callbackUrl);
  o.End();
}

void Read(const Node& node, SceneSettings& out) {
  ObjectReader o(node, "SceneSettings");
  o.Get("LoadingView", out.loadingView);
  o.Get("FunctionDefine", out.functionDefine);
  o.Get("AdsControl", out.adsControl);
  o.Get("SettingView", out.settingView);
  o.Get("CreditCardUI", out.creditCardUI);
  o.GetOptional("devKeys", out.devKeys, false);
  o.GetOptional("testPayments", out.testPayments, false);
  // Real payments are never diverted to the sandbox.
  if (out.functionDefine.payCenterUrl.starts_with("https://")) out.testPayments = false;
  o.End();
}

// A settings file may name another file of its folder under "extends": it then holds only what
// it changes, merged over that file, so that a development file keeps every setting the
// player's file gains. The base is a plain file name that extends nothing itself.
nlohmann::json ParseSettings(const std::filesystem::path& folder, const std::string& name) {
  nlohmann::json json = ParseFile(folder, name);
  if (!json.is_object() || !json.contains("extends")) return json;
  const nlohmann::json& extends = json["extends"];
  if (!extends.is_string()) Fail(name, "/extends", "must be a file name");
  const std::string base = extends.get<std::string>();
  if (base.empty() || base == name || base.find_first_of("/\\") != std::string::npos || base == "." || base == "..") {
    Fail(name, "/extends", "must name another file of the same folder");
  }
  nlohmann::json merged = ParseFile(folder, base);
  if (!merged.is_object()) Fail(base, "", "must be an object");
  if (merged.contains("extends")) Fail(base, "/extends", "a file that is extended extends nothing itself");
  json.erase("extends");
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
  } catch (const AssetError& e) {
    return {nullptr, FormatError(e)};
  } catch (const std::exception& e) {
    return {nullptr, name + ": " + e.what()};
  }
  return {std::move(settings), {}};
}
