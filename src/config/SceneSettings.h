#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "config/FieldChecks.h"

// Values set on single scene objects that depend on where the game runs rather than on how
// it plays: server root, keys, ad ids, link addresses. They live in a settings file chosen
// at run time (assets/settings.json for the desktop development run), one section per scene
// object, member names equal to the field names.

// What is wrong with one setting's value, or nothing; the reader names the file and path.
namespace setting_rules {
std::optional<std::string> LoadingTime(float seconds);
// A server root: http:// or https://, without a trailing "/", an address the client sends to.
std::optional<std::string> ServerRoot(const std::string& url);
std::optional<std::string> AesKey(const std::string& key);
std::optional<std::string> WebAddress(const std::string& url);
std::optional<std::string> MailAddress(const std::string& address);
std::optional<std::string> AdsBackend(const std::string& name);
std::optional<std::string> AdsType(int type);
}  // namespace setting_rules

struct LoadingViewSettings {
  float timeLoading{};  // seconds the loading screen stays up

  static constexpr const char* kRecordName = "LoadingView";
  template <class V>
  void Fields(V& v) {
    v("timeLoading", timeLoading, check::Rule{setting_rules::LoadingTime});
  }
};

// The result hub's settings. The game server and the pay center share one root,
// payCenterUrl: the game-server client sends to payCenterUrl + "/api", the pay-center
// client to payCenterUrl + "/api/v1".
struct FunctionDefineSettings {
  std::string payCenterUrl;        // scheme and host, no trailing "/"
  std::string payCenterAppKey;     // sent with every pay-center call
  std::string payCenterAppSecret;  // signs pay-center calls; the AES key of helper scripts (16, 24 or 32 bytes)
  bool isOpenMessageEncrypt{};     // send game-server bodies in the encrypted envelope
  std::string messageEncryptKey;   // AES key of that envelope (16, 24 or 32 bytes)
  std::string authKey;             // signing key of game-server calls
  std::string buildCode;           // sent as the version of merchant look-ups
  bool isPayCenter{};              // PayPal through the pay center (true) or the game server
  std::string serverEmail;         // support mail address

  static constexpr const char* kRecordName = "FunctionDefine";
  template <class V>
  void Fields(V& v) {
    v("payCenterUrl", payCenterUrl, check::Rule{setting_rules::ServerRoot});
    v("payCenterAppKey", payCenterAppKey, check::notEmpty);
    v("payCenterAppSecret", payCenterAppSecret, check::Rule{setting_rules::AesKey});
    v("isOpenMessageEncrypt", isOpenMessageEncrypt);
    // Only an envelope that is used needs its key.
    v("messageEncryptKey", messageEncryptKey, check::Rule{[this](const std::string& key) -> std::optional<std::string> {
        return isOpenMessageEncrypt ? setting_rules::AesKey(key) : std::nullopt;
      }});
    v("authKey", authKey, check::notEmpty);
    v("buildCode", buildCode, check::notEmpty);
    v("isPayCenter", isPayCenter);
    v("serverEmail", serverEmail, check::Rule{setting_rules::MailAddress});
  }
};

// The ad controller's ids; the iOS ones and the app ids are held but not read.
struct AdsControlSettings {
  // Where ads come from on this machine: "house" (the game's own promotional panels) or
  // "none" (every load fails, nothing is ever shown).
  std::string backend;
  std::string Android_AppID;
  std::string IOS_AppID;
  std::string Android_Banner_Key;
  std::string Android_Interestital_Key;
  std::string Android_RW_Key;
  std::string IOS_Banner_Key;
  std::string IOS_Interestital_Key;
  std::string IOS_RW_Key;
  std::string androidVideoGameId;
  std::string iOSVideoGameId;
  std::string androidVideoAdUnitId;
  std::string iOSVideoAdUnitId;
  std::string androidVideoRWAdUnitId;
  std::string iOSVideoRWAdUnitId;
  bool testMode{};
  int currentAdsType{};  // ADS_TYPE: 0 mobile, 1 video, 2 mediation; 0 when absent

  static constexpr const char* kRecordName = "AdsControl";
  template <class V>
  void Fields(V& v) {
    v("backend", backend, check::Rule{setting_rules::AdsBackend});
    v("Android_AppID", Android_AppID);
    v("IOS_AppID", IOS_AppID);
    v("Android_Banner_Key", Android_Banner_Key);
    v("Android_Interestital_Key", Android_Interestital_Key);
    v("Android_RW_Key", Android_RW_Key);
    v("IOS_Banner_Key", IOS_Banner_Key);
    v("IOS_Interestital_Key", IOS_Interestital_Key);
    v("IOS_RW_Key", IOS_RW_Key);
    v("androidVideoGameId", androidVideoGameId);
    v("iOSVideoGameId", iOSVideoGameId);
    v("androidVideoAdUnitId", androidVideoAdUnitId);
    v("iOSVideoAdUnitId", iOSVideoAdUnitId);
    v("androidVideoRWAdUnitId", androidVideoRWAdUnitId);
    v("iOSVideoRWAdUnitId", iOSVideoRWAdUnitId);
    v("testMode", testMode);
    v("currentAdsType", currentAdsType, check::Optional<int>{0}, check::Rule{setting_rules::AdsType});
  }
};

// The settings screen's links; only privacyUrl and redditUrl are opened.
struct SettingViewSettings {
  std::string androidGameUrl;
  std::string iosGameUrl;
  std::string termUrl;
  std::string privacyUrl;
  std::string contactUrl;
  std::string redditUrl;

  static constexpr const char* kRecordName = "SettingView";
  template <class V>
  void Fields(V& v) {
    v("androidGameUrl", androidGameUrl, check::notEmpty);
    v("iosGameUrl", iosGameUrl, check::notEmpty);
    v("termUrl", termUrl, check::notEmpty);
    v("privacyUrl", privacyUrl, check::notEmpty);
    v("contactUrl", contactUrl, check::notEmpty);
    v("redditUrl", redditUrl, check::notEmpty);
  }
};

// The card dialog's placeholder "callback_url" of card launches.
struct CreditCardUISettings {
  std::string callbackUrl;

  static constexpr const char* kRecordName = "CreditCardUI";
  template <class V>
  void Fields(V& v) {
    v("callbackUrl", callbackUrl, check::Rule{setting_rules::WebAddress});
  }
};

struct SceneSettings {
  LoadingViewSettings loadingView;        // "LoadingView"
  FunctionDefineSettings functionDefine;  // "FunctionDefine"
  AdsControlSettings adsControl;          // "AdsControl"
  SettingViewSettings settingView;        // "SettingView"
  CreditCardUISettings creditCardUI;      // "CreditCardUI"
  bool devKeys{};                         // development keys (G adds 1000 gems, ...) are active; false when absent
  // The game starts its own sandbox pay center on a free loopback port and sends every
  // payment there (the desktop run); never with an https:// server root. False when absent.
  bool testPayments{};

  static constexpr const char* kRecordName = "SceneSettings";
  template <class V>
  void Fields(V& v) {
    v("LoadingView", loadingView);
    v("FunctionDefine", functionDefine);
    v("AdsControl", adsControl);
    v("SettingView", settingView);
    v("CreditCardUI", creditCardUI);
    v("devKeys", devKeys, check::Optional<bool>{false});
    v("testPayments", testPayments, check::Optional<bool>{false});
  }
};

// Either the settings or one message "<file>: <JSON pointer>: <problem>".
struct SettingsLoadResult {
  std::unique_ptr<const SceneSettings> settings;
  std::string error;
};

SettingsLoadResult LoadSceneSettings(const std::filesystem::path& file);
