#pragma once

#include <filesystem>
#include <memory>
#include <string>

// Values set on single scene objects that depend on where the game runs rather than on how
// it plays: server root, keys, ad ids, link addresses. They live in a settings file chosen
// at run time (assets/settings.json for the desktop development run), one section per scene
// object, member names equal to the field names.

struct LoadingViewSettings {
  float timeLoading{};  // seconds the loading screen stays up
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
};

// The settings screen's links; only privacyUrl and redditUrl are opened.
struct SettingViewSettings {
  std::string androidGameUrl;
  std::string iosGameUrl;
  std::string termUrl;
  std::string privacyUrl;
  std::string contactUrl;
  std::string redditUrl;
};

// The card dialog's placeholder "callback_url" of card launches.
struct CreditCardUISettings {
  std::string callbackUrl;
};

struct SceneSettings {
  LoadingViewSettings loadingView;        // "LoadingView"
  FunctionDefineSettings functionDefine;  // "FunctionDefine"
  AdsControlSettings adsControl;          // "AdsControl"
  SettingViewSettings settingView;        // "SettingView"
  CreditCardUISettings creditCardUI;      // "CreditCardUI"
  bool devKeys{};  // development keys (G adds 1000 gems, ...) are active; false when absent
  // The game starts its own sandbox pay center on a free loopback port and sends every
  // payment there (the desktop run); never with an https:// server root. False when absent.
  bool testPayments{};
};

// Either the settings or one message "<file>: <JSON pointer>: <problem>".
struct SettingsLoadResult {
  std::unique_ptr<const SceneSettings> settings;
  std::string error;
};

SettingsLoadResult LoadSceneSettings(const std::filesystem::path& file);
