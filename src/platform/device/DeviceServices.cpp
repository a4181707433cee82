/*
 * Collects descriptions of the device from SDL and the operating system, and passes URL and
 * clipboard requests on to SDL. Free functions build the texts, from Android or desktop sources
 * chosen at compile time; SdlDeviceServices runs them once in its constructor and its getters hand
 * out the stored results. The time zone and the clipboard are read on each request instead, since
 * they can change while the program runs. A source that cannot be read leads to empty or fallback
 * text, not to an error.
 */
#include "platform/device/DeviceServices.h"

#include "platform/file/RegularFile.h"
#include "platform/http/PercentEncoding.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sys/utsname.h>

#include <cctype>
#include <ctime>
#include <sstream>
#include <utility>

#if defined(__ANDROID__)
#include <jni.h>
#endif

namespace engine {
namespace {

// The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
// bytes beyond ASCII.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A small system file's text; empty when it cannot be read.
std::string SystemFileText(const char* path) {
  constexpr size_t kMaxBytes = 64 * 1024;
  // The reason for a failed read is dropped; callers see only empty text and choose their own
  // fallback.
  std::string error;
  return file::ReadRegularFile(path, kMaxBytes, error).value_or("");
}

std::string FirstLine(const char* path) {
  const std::string text = SystemFileText(path);
  // Without a line break, find gives npos and substr takes the whole text.
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

#if defined(__ANDROID__)
// A static String field of an Android class, such as android.os.Build.MODEL.
std::string JavaStaticString(const char* className, const char* field) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  // No JNI environment means no Java call is possible, so the answer is empty.
  if (!env) return {};
  std::string out;
  jclass cls = env->FindClass(className);
  if (cls) {
    jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
    if (id) {
      auto value = static_cast<jstring>(env->GetStaticObjectField(cls, id));
      if (value) {
        if (const char* chars = env->GetStringUTFChars(value, nullptr)) {
          // The characters belong to the JVM until they are released, so they are copied first.
          out = chars;
          env->ReleaseStringUTFChars(value, chars);
        }
        env->DeleteLocalRef(value);
      }
    }
    env->DeleteLocalRef(cls);
  }
  // A failed class or field lookup leaves a Java exception pending, and most JNI calls are not
  // allowed until it is cleared.
  if (env->ExceptionCheck()) env->ExceptionClear();
  return out;
}
#endif

std::string DeviceModelText() {
#if defined(__ANDROID__)
  std::string maker = JavaStaticString("android/os/Build", "MANUFACTURER");
  std::string model = JavaStaticString("android/os/Build", "MODEL");
  return maker.empty() ? model : maker + " " + model;
#else
  std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/class/dmi/id/product_name");
  // The product name decides: without it the answer is "PC", even when a vendor was read.
  if (product.empty()) return "PC";
  return vendor.empty() ? product : vendor + " " + product;
#endif
}

std::string OperatingSystemText() {
#if defined(__ANDROID__)
  // JNI names a nested class with "$", so this is the VERSION class inside android.os.Build.
  return "Android OS " + JavaStaticString("android/os/Build$VERSION", "RELEASE") + " / API-" +
         std::to_string(SDL_GetAndroidSDKVersion());
#else
  // This platform name remains as the text only if uname fails.
  std::string text = SDL_GetPlatform();
  utsname u{};
  if (uname(&u) == 0) text = std::string(u.sysname) + " " + u.release + " " + u.machine;
  std::istringstream release(SystemFileText("/etc/os-release"));
  for (std::string line; std::getline(release, line);) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of "PRETTY_NAME=". A line PRETTY_NAME="Debian" adds " (Debian)" to the
    // text, and later lines are not looked at.
    std::string name = line.substr(12);
    // The size check keeps a lone quote from counting as both the opening and the closing one,
    // which would make size() - 2 wrap around.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (!name.empty()) text += " (" + name + ")";
    break;
  }
  return text;
#endif
}

std::string LanguageText() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  // An empty code matches no table entry, so this gives "Unknown".
  if (!locales) return LanguageName("");
  std::string name =
      LanguageName(locales[0].language ? locales[0].language : "", locales[0].country ? locales[0].country : "");
  // SDL returns the list as a single allocation, strings included, so one call frees it, and only
  // after the name has been built from it.
  SDL_free(locales);
  return name;
}

std::string EngineVersionText() {
  SDL_version sdl;
  // Asks the SDL library that is actually running, which may differ from the headers used for the
  // build.
  SDL_GetVersion(&sdl);
  // The SDL_mixer the game is built for: the library itself is loaded only when sound plays.
  SDL_version mixer;
  SDL_MIXER_VERSION(&mixer);
  auto text = [](const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  };
  return std::string(kEngineVersion) + " (SDL " + text(sdl) + ", SDL_mixer " + text(mixer) + ")";
}

}  // namespace

// The lambda answers false for a byte to be encoded. A "%" is kept only when two hex digits
// follow, so "%20" is not escaped twice while the "%" in "50%" is encoded; the length test comes
// first so that nothing past the end is read.
std::string NormaliseUri(std::string_view uri) {
  static constexpr std::string_view kUnsafe = " \"<>\\^`{|}";
  return PercentEncodeWhere(uri, [](std::string_view s, size_t i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte < 0x20 || byte >= 0x7F || kUnsafe.find(s[i]) != std::string_view::npos) return false;
    return s[i] != '%' || (i + 2 < s.size() && IsHex(s[i + 1]) && IsHex(s[i + 2]));
  });
}

std::string LanguageName(std::string_view language, std::string_view country) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
      {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
      {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
      {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
      {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
      {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
      {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
      {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
      {"ro", "Romanian"},      {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
      {"sr", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
      {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
      {"vi", "Vietnamese"},
  };
  std::string code;
  // Only the part before the first "-" or "_" counts, in lower case: "pt_BR" becomes "pt" and
  // gives "Portuguese".
  for (char c : language.substr(0, language.find_first_of("-_"))) {
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Chinese is handled before the table because the code alone does not settle the script. The
  // country is compared in upper case, so "tw" works like "TW"; an empty country without "Hant" in
  // the language gives "ChineseSimplified".
  if (code == "zh") {
    std::string where;
    for (char c : country) where += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool traditional = where == "TW" || where == "HK" || where == "MO" || where == "HANT" ||
                             language.find("Hant") != std::string_view::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const auto& [iso, name] : kNames) {
    if (iso == code) return std::string(name);
  }
  return "Unknown";
}

// Everything here is read once, so a system language changed later is not noticed by this object.
SdlDeviceServices::SdlDeviceServices(std::string appVersion)
    : appVersion_(std::move(appVersion)),
      engineVersion_(EngineVersionText()),
      platformName_(SDL_GetPlatform()),
      deviceModel_(DeviceModelText()),
      operatingSystem_(OperatingSystemText()),
      systemLanguage_(LanguageText()) {}

bool SdlDeviceServices::OpenURL(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void SdlDeviceServices::SetClipboardText(const std::string& text) {
  // The local copy is kept even when SDL takes the text, but it is read back only while video is
  // not initialised.
  localClipboard_ = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

std::string SdlDeviceServices::GetClipboardText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return localClipboard_;
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocates the returned text, so it must be freed with SDL_free, after the copy.
  SDL_free(text);
  return out;
}

TimeZone SdlDeviceServices::localTimeZone() const {
  // Computed afresh on each call because the offset moves with daylight saving.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TimeZone{local.tm_zone ? local.tm_zone : "", static_cast<int>(local.tm_gmtoff)};
}

}  // namespace engine
