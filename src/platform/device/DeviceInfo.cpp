/*
 * Answers questions about the device and the application, looking first for a value pinned through
 * SetOverrides and then asking SDL, the system or a built-in constant. The pinned values sit in
 * one static object behind Current(), which has no lock, so they must not be set while another
 * thread is asking. Device values are not cached: each call reads them again. SystemLanguage
 * passes the preferred locale through LanguageName, which depends on its arguments alone.
 */
#include "platform/device/DeviceInfo.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <ctime>
#include <fstream>
#include <utility>

#if defined(__ANDROID__)
#include <sys/system_properties.h>
#endif

#ifndef WARLANES_VERSION
// Used when the build does not define the version itself.
#define WARLANES_VERSION "0.0.0"
#endif

namespace engine::DeviceInfo {
namespace {

constexpr const char* kEngineVersion = "1.0.0";

Overrides& Current() {
  static Overrides overrides;
  return overrides;
}

// Text made up of white space alone comes back empty, which DeviceModel relies on to spot a blank
// product name. The casts matter because std::isspace is undefined for negative char values.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

#if defined(__ANDROID__)
// The zeroed buffer makes a property that is not set come back as an empty string.
std::string Property(const char* name) {
  char value[PROP_VALUE_MAX] = {};
  __system_property_get(name, value);
  return value;
}
#endif

}  // namespace

// Replaces the whole set, so a member left unset in this call goes back to the device's value even
// if an earlier call pinned it.
void SetOverrides(Overrides overrides) { Current() = std::move(overrides); }

std::string EngineVersion() { return Current().engineVersion.value_or(kEngineVersion); }

std::string AppVersion() { return Current().appVersion.value_or(WARLANES_VERSION); }

std::string PlatformName() {
  if (Current().platformName) return *Current().platformName;
  return SDL_GetPlatform();
}

std::string DeviceModel() {
  if (Current().deviceModel) return *Current().deviceModel;
#if defined(__ANDROID__)
  return Property("ro.product.model");
#else
  std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
  std::string name;
  // A file that is absent, unreadable or blank falls through to the machine type from uname, such
  // as "x86_64".
  if (product && std::getline(product, name) && !Trimmed(name).empty()) return Trimmed(name);
  utsname info{};
  return uname(&info) == 0 ? std::string(info.machine) : std::string("unknown");
#endif
}

std::string OperatingSystem() {
  if (Current().operatingSystem) return *Current().operatingSystem;
#if defined(__ANDROID__)
  return "Android OS " + Property("ro.build.version.release") + " / API-" + Property("ro.build.version.sdk");
#else
  utsname info{};
  if (uname(&info) != 0) return "unknown";
  return std::string(info.sysname) + " " + info.release;
#endif
}

// Expects a bare code in either case: "EN" is found, but "en-US" matches no entry and gives
// "Unknown". The country counts for Chinese alone, where anything but tw, hk or mo, an empty
// country included, means simplified.
std::string LanguageName(const std::string& languageCode, const std::string& countryCode) {
  const std::string language = Lower(languageCode);
  const std::string country = Lower(countryCode);
  if (language == "zh") {
    return country == "tw" || country == "hk" || country == "mo" ? "ChineseTraditional" : "ChineseSimplified";
  }
  // Some languages have several codes: "iw" and "in" are the older forms of "he" and "id".
  static const std::pair<const char*, const char*> kNames[] = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},       {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},       {"nl", "Dutch"},      {"en", "English"},
      {"et", "Estonian"},   {"fo", "Faroese"},   {"fi", "Finnish"},      {"fr", "French"},     {"de", "German"},
      {"el", "Greek"},      {"he", "Hebrew"},    {"iw", "Hebrew"},       {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},     {"ja", "Japanese"},   {"ko", "Korean"},
      {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},   {"nn", "Norwegian"},  {"no", "Norwegian"},
      {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},    {"ru", "Russian"},    {"sr", "SerboCroatian"},
      {"hr", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"},
      {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},      {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
      {"hi", "Hindi"},
  };
  for (const auto& [code, name] : kNames) {
    if (language == code) return name;
  }
  return "Unknown";
}

std::string SystemLanguage() {
  if (Current().systemLanguage) return *Current().systemLanguage;
  std::string name = "Unknown";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL lists locales by preference, so the first one decides. Its country may be null, which a
    // std::string must not be built from.
    if (locales[0].language) name = LanguageName(locales[0].language, locales[0].country ? locales[0].country : "");
    // The names were copied into `name`, so the list can go; SDL hands it over as a single block.
    SDL_free(locales);
  }
  return name;
}

long UtcOffsetSeconds() {
  if (Current().utcOffsetSeconds) return *Current().utcOffsetSeconds;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // A failed conversion counts as UTC. Otherwise the offset is positive east of Greenwich and
  // includes daylight saving: 7200 for UTC+2.
  if (!localtime_r(&now, &local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace engine::DeviceInfo
