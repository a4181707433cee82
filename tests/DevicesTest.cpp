/*
 * Checks the device side of the engine: what a launched scene offers for links, clipboard, haptics
 * and audio, and the helpers that encode URIs and name languages. The scene tests use a fixture
 * and call Launch() before they ask for a system, so anything a test hands over must be in
 * `devices` by then. The other tests need no scene and call the helpers or build the service
 * objects directly. One of them changes the process's time zone and puts it back at the end.
 */
#include <cstdlib>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Tween.h"
#include "platform/http/PercentEncoding.h"
#include "support/GameFixture.h"

using engine::DeviceServices;
using engine::RecordingDeviceServices;

class SceneDevices : public GameFixture {};

TEST_F(SceneDevices, TheSceneHasTweensAudioHapticsAndDeviceServicesThatOnlyRecord) {
  Launch();
  EXPECT_TRUE(scene().GetSystem<engine::TweenSystem>());
  EXPECT_TRUE(scene().GetSystem<engine::Haptics>());
  EXPECT_EQ(scene().GetSystem<engine::AudioDevice>()->driver(), "dummy");
  // The cast yields null if the scene holds any other kind of device services, and the ASSERT then
  // ends the test before a URL can be opened through them.
  auto* services = dynamic_cast<RecordingDeviceServices*>(scene().GetSystem<DeviceServices>());
  ASSERT_TRUE(services) << "tests open no real browser";
  services->OpenURL("https://example.org/privacy");
  services->SetClipboardText("ORDER-1");
  EXPECT_EQ(services->openedUrls, std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_EQ(services->GetClipboardText(), "ORDER-1");
}

TEST_F(SceneDevices, ATestCanHandTheSceneItsOwnDeviceServices) {
  auto own = std::make_unique<RecordingDeviceServices>();
  own->info.deviceModel = "Pixel 7";
  // Taken before the move, which leaves `own` null. The pointer doesn't own the object; it only
  // lets the test check that the scene uses this very instance and not a copy.
  RecordingDeviceServices* given = own.get();
  devices.deviceServices = std::move(own);
  Launch();
  EXPECT_EQ(scene().GetSystem<DeviceServices>(), given);
  EXPECT_EQ(scene().GetSystem<DeviceServices>()->deviceModel(), "Pixel 7");
}

TEST(DeviceServices, NormaliseUriEncodesWhatMayNotStandInAUri) {
  struct Case {
    std::string in, out;
  };
  // A percent sign stays only when two hex digits follow: "%41" is kept, while "%zz" and the
  // cut-off "%4" get their sign encoded as "%25". Text outside ASCII is encoded byte by byte, so
  // the two bytes C3 A9 become "%C3%A9".
  const Case cases[] = {
      {"mailto:help@example.org?subject=Contact us&body=ID:42\nVersion:1.0",
       "mailto:help@example.org?subject=Contact%20us&body=ID:42%0AVersion:1.0"},
      {"https://example.org/a%20b?q=<x>|{y}", "https://example.org/a%20b?q=%3Cx%3E%7C%7By%7D"},
      {"100%", "100%25"},
      {"%zz", "%25zz"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"tab\there\r", "tab%09here%0D"},
      {"end%41", "end%41"},
      {"end%4", "end%254"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::NormaliseUri(c.in), c.out) << c.in;
}

TEST(PercentEncoding, KeepsLettersDigitsAndTheNamedMarksOnly) {
  using namespace std::string_literals;
  EXPECT_EQ(engine::PercentEncode("a b&c=d~-._", engine::kUnreservedMarks), "a%20b%26c%3Dd~-._");
  // The `s` suffix makes a four-byte std::string. As a plain C string the text would end at the
  // zero byte, and neither "%00" nor what follows it would be tested.
  EXPECT_EQ(engine::PercentEncode("x\0y\xFF"s, "-"), "x%00y%FF");
  EXPECT_EQ(engine::PercentEncode("a/b:c", ":/"), "a/b:c");
  EXPECT_EQ(engine::PercentEncode("", "-"), "");
}

TEST(DeviceServices, LanguageNamesAreTheEnginesNames) {
  struct Case {
    const char* language;
    const char* country;
    const char* name;
  };
  // The language matches in either case and may carry a region or script after "_" or "-". For
  // "zh" the country picks the script, and "zh-Hant" settles it without a country.
  const Case cases[] = {
      {"en", "US", "English"},
      {"EN", "", "English"},
      {"zh", "CN", "ChineseSimplified"},
      {"zh", "TW", "ChineseTraditional"},
      {"zh-Hant", "", "ChineseTraditional"},
      {"pt_BR", "", "Portuguese"},
      {"nb", "NO", "Norwegian"},
      {"xx", "", "Unknown"},
      {"", "", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::LanguageName(c.language, c.country), c.name) << c.language;
}

TEST(DeviceServices, TheSdlServicesDescribeThisMachineAndItsTimeZone) {
  engine::SdlDeviceServices services("2.3.4");
  EXPECT_EQ(services.appVersion(), "2.3.4");
  EXPECT_EQ(services.platformName(), "Linux");
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  EXPECT_EQ(services.engineVersion().rfind(engine::kEngineVersion, 0), 0u) << services.engineVersion();
  EXPECT_NE(services.engineVersion().find("SDL 2."), std::string::npos);
  EXPECT_FALSE(services.deviceModel().empty());
  EXPECT_EQ(services.operatingSystem().rfind("Linux ", 0), 0u) << services.operatingSystem();
  EXPECT_FALSE(services.systemLanguage().empty());

  // Without a window the clipboard stays inside the program.
  services.SetClipboardText("copied");
  EXPECT_EQ(services.GetClipboardText(), "copied");

  const char* saved = std::getenv("TZ");
  // Copied because the setenv calls below may invalidate the text that getenv returned.
  const std::string previous = saved ? saved : "";
  // POSIX counts hours west of UTC as positive, so "PST8" lies eight hours behind and the offset
  // is -28800 seconds.
  setenv("TZ", "PST8", 1);
  tzset();
  EXPECT_EQ(services.localTimeZone().utcOffsetSeconds, -8 * 3600);
  EXPECT_EQ(services.localTimeZone().name, "PST");
  setenv("TZ", "UTC0", 1);
  // Makes the C library read TZ again. The same services object must then report the new zone, so
  // it can't keep the one it saw first.
  tzset();
  EXPECT_EQ(services.localTimeZone().utcOffsetSeconds, 0);
  // An unset variable is restored as unset, not as empty, so tests that run later in this process
  // see the zone they would have had.
  if (saved) setenv("TZ", previous.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(Haptics, EveryMediumImpactIsCountedWithOrWithoutADevice) {
  engine::Haptics haptics;
  EXPECT_EQ(haptics.mediumImpactCount(), 0);
  haptics.PlayMediumImpact();
  haptics.PlayMediumImpact();
  EXPECT_EQ(haptics.mediumImpactCount(), 2);
}
