#pragma once

#include <optional>
#include <string>

// What the game may say about the device and itself: versions, platform, model, system and
// language, and the local time zone. Tests and tools can pin any value.
namespace engine::DeviceInfo {

// The engine's version text.
std::string EngineVersion();
// The application's version text (the project version of the build).
std::string AppVersion();
// The running platform's name: "Android", "Linux", ...
std::string PlatformName();
// The device model ("Pixel 7"; the machine's product name on a desktop).
std::string DeviceModel();
// The operating system's description ("Linux 6.1.0-18-amd64").
std::string OperatingSystem();
// The system language's name: "English", "ChineseSimplified", ...; "Unknown" when none is set.
std::string SystemLanguage();
// The local time zone's offset from UTC in seconds, at the current local time.
long UtcOffsetSeconds();

// Values that replace what the device reports (unset members keep the device's value).
struct Overrides {
  std::optional<std::string> engineVersion, appVersion, platformName, deviceModel, operatingSystem, systemLanguage;
  std::optional<long> utcOffsetSeconds;
};
void SetOverrides(Overrides overrides);

// The language name for a locale's language and country code ("zh", "TW").
std::string LanguageName(const std::string& language, const std::string& country);

}  // namespace engine::DeviceInfo
