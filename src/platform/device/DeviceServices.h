#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneSystem.h"

namespace engine {

struct TimeZone {
  std::string name;          // as the system writes it ("CET", "UTC")
  int utcOffsetSeconds = 0;  // now, daylight saving included
};

// What the device offers the game beyond the frame loop: the system's URL handler (the
// browser for web addresses, the mail app for mailto: addresses), the clipboard, and what
// the device and the app are. A scene has one, as a system:
//
//   scene.GetSystem<DeviceServices>()->OpenURL(privacyUrl);
//
// The program adds the SDL-backed SdlDeviceServices; tests and tools add a
// RecordingDeviceServices instead, which opens nothing and keeps what it was asked.
class DeviceServices : public SceneSystem {
 public:
  // Hands `url` to the system as it is (see NormaliseUri); false when nothing took it.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string GetClipboardText() = 0;

  virtual std::string appVersion() const = 0;
  virtual std::string engineVersion() const = 0;
  // "Android", "Linux", "iOS", ...
  virtual std::string platformName() const = 0;
  virtual std::string deviceModel() const = 0;
  virtual std::string operatingSystem() const = 0;
  // The language's name, as LanguageName gives it ("English", "ChineseSimplified").
  virtual std::string systemLanguage() const = 0;
  virtual TimeZone localTimeZone() const = 0;
};

// The version of the engine layer, part of engineVersion().
inline constexpr const char* kEngineVersion = "1.0";

// `uri` written as an absolute URI: spaces, line breaks and other control characters, the
// characters that may not stand in a URI (" < > \ ^ ` { | }), bytes beyond ASCII and "%"
// signs that do not start an escape are percent-encoded; the rest stays as it is.
std::string NormaliseUri(std::string_view uri);

// The name of a language from its ISO 639-1 code and, for Chinese, the country or script:
// ("en") -> "English", ("zh", "CN") -> "ChineseSimplified", ("zh", "TW") -> "ChineseTraditional";
// "Unknown" for a code it does not know.
std::string LanguageName(std::string_view language, std::string_view country = {});

// The services of the device the program runs on, through SDL and the system.
class SdlDeviceServices final : public DeviceServices {
 public:
  explicit SdlDeviceServices(std::string appVersion);

  bool OpenURL(const std::string& url) override;
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;

  std::string appVersion() const override { return appVersion_; }
  std::string engineVersion() const override { return engineVersion_; }
  std::string platformName() const override { return platformName_; }
  std::string deviceModel() const override { return deviceModel_; }
  std::string operatingSystem() const override { return operatingSystem_; }
  std::string systemLanguage() const override { return systemLanguage_; }
  TimeZone localTimeZone() const override;

 private:
  std::string appVersion_, engineVersion_, platformName_, deviceModel_, operatingSystem_, systemLanguage_;
  std::string localClipboard_;  // used while there is no video system to hold the clipboard
};

// Device services for tests and tools: nothing leaves the process. Opened URLs and clipboard
// writes are recorded; the device description is whatever `info` says.
class RecordingDeviceServices final : public DeviceServices {
 public:
  struct Info {
    std::string appVersion = "1.0.0";
    std::string engineVersion = std::string(kEngineVersion) + " (test)";
    std::string platformName = "Android";
    std::string deviceModel = "Test Device";
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string systemLanguage = "English";
    TimeZone timeZone{"UTC", 0};
  };

  Info info;
  std::vector<std::string> openedUrls;
  std::vector<std::string> clipboardWrites;
  bool urlsOpen = true;  // what OpenURL answers

  bool OpenURL(const std::string& url) override {
    openedUrls.push_back(url);
    return urlsOpen;
  }
  void SetClipboardText(const std::string& text) override { clipboardWrites.push_back(text); }
  std::string GetClipboardText() override { return clipboardWrites.empty() ? std::string() : clipboardWrites.back(); }

  std::string appVersion() const override { return info.appVersion; }
  std::string engineVersion() const override { return info.engineVersion; }
  std::string platformName() const override { return info.platformName; }
  std::string deviceModel() const override { return info.deviceModel; }
  std::string operatingSystem() const override { return info.operatingSystem; }
  std::string systemLanguage() const override { return info.systemLanguage; }
  TimeZone localTimeZone() const override { return info.timeZone; }
};

}  // namespace engine
