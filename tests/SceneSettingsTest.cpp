/*
 * Checks how LoadSceneSettings turns a settings JSON file into either a settings object or an
 * error text. The first tests load shipped or copied files that must succeed, and cover `extends`
 * and the default for `devKeys`. The table-driven suite at the end breaks one thing per case in a
 * fresh AssetFolderCopy, loads the result, and expects null settings with an error that names the
 * file, the place and the problem.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "ConfigTestSupport.h"
#include "config/SceneSettings.h"

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

TEST(SceneSettings, ThePlayersSettingsHaveNoDevelopmentKeysAndTheDevelopmentFileTurnsThemOn) {
  SettingsLoadResult player = LoadSceneSettings(kShippedAssets / "settings.json");
  // The ASSERTs stop the test here on a failed load, before the lines below dereference a null
  // `settings`.
  ASSERT_EQ(player.error, "");
  ASSERT_NE(player.settings, nullptr);
  EXPECT_FALSE(player.settings->devKeys) << "no free gems on G for a player";
  EXPECT_THAT(player.settings->functionDefine.payCenterUrl, StartsWith("http://127.0.0.1:"));

  SettingsLoadResult dev = LoadSceneSettings(kShippedAssets / "settings.dev.json");
  ASSERT_EQ(dev.error, "");
  ASSERT_NE(dev.settings, nullptr);
  EXPECT_TRUE(dev.settings->devKeys);
  // An inherited value stands for everything the development file leaves unnamed.
  EXPECT_EQ(dev.settings->functionDefine.authKey, player.settings->functionDefine.authKey)
      << "the rest is the player's";
}

TEST(SceneSettings, AFileThatExtendsAnotherChangesOnlyWhatItNames) {
  AssetFolderCopy copy(kShippedAssets);
  // Only one member of LoadingView is overridden, so the ad key compared below has to come through
  // `extends` from settings.json.
  copy.WriteJson("mine.json", {{"extends", "settings.json"}, {"LoadingView", {{"timeLoading", 0.5}}}});
  SettingsLoadResult result = LoadSceneSettings(copy.dir() / "mine.json");
  ASSERT_NE(result.settings, nullptr) << result.error;
  EXPECT_FLOAT_EQ(result.settings->loadingView.timeLoading, 0.5f);
  EXPECT_EQ(result.settings->adsControl.Android_RW_Key,
            LoadSceneSettings(kShippedAssets / "settings.json").settings->adsControl.Android_RW_Key);

  // Each case is a value for `extends` that must be refused: a path out of the folder, the file
  // itself, a non-string, a file that itself extends another, and a file that does not exist.
  const struct {
    json extends;
    const char* problem;
  } refused[] = {{"../settings.json", "must name another file of the same folder"},
                 {"mine.json", "must name another file of the same folder"},
                 {42, "must be a file name"},
                 {"chained.json", "extends nothing itself"},
                 {"missing.json", "cannot read"}};
  // Written once before the loop, while mine.json is rewritten for each case; the fourth case thus
  // forms the chain mine.json, chained.json, settings.json, one link too long.
  copy.WriteJson("chained.json", {{"extends", "settings.json"}});
  for (const auto& c : refused) {
    SCOPED_TRACE(c.extends.dump());
    copy.WriteJson("mine.json", {{"extends", c.extends}});
    SettingsLoadResult bad = LoadSceneSettings(copy.dir() / "mine.json");
    EXPECT_EQ(bad.settings, nullptr);
    EXPECT_THAT(bad.error, HasSubstr(c.problem));
  }
}

TEST(SceneSettings, DevelopmentKeysAreOffWhenNotMentioned) {
  AssetFolderCopy copy(kShippedAssets);
  // Erasing the key must still load, unlike `authKey`, whose absence is an error in the table
  // below.
  copy.Edit("settings.json", [](json& j) { j.erase("devKeys"); });
  SettingsLoadResult result = LoadSceneSettings(copy.dir() / "settings.json");
  ASSERT_NE(result.settings, nullptr) << result.error;
  EXPECT_FALSE(result.settings->devKeys);
}

struct BrokenSettings {
  const char* name;
  std::function<void(json&)> edit;  // null: the file is replaced by broken text
  const char* prefix;
  const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenSettings; without it a failure would print the struct's raw bytes.
void PrintTo(const BrokenSettings& c, std::ostream* os) { *os << c.name; }

// Each edit leaves the rest of the file intact, so the expected message can only come from that
// edit. The prefix holds the JSON path of the fault, except for malformed text, which has no path
// to give. The loading time of 61 sits just past the limit of 60.
const BrokenSettings kBrokenSettings[] = {
    {"Malformed", nullptr, "settings.json: ", "malformed JSON"},
    {"MissingMember", [](json& j) { j["FunctionDefine"].erase("authKey"); },
     "settings.json: /FunctionDefine/authKey: ", "missing member"},
    {"WrongType", [](json& j) { j["FunctionDefine"]["isPayCenter"] = "yes"; },
     "settings.json: /FunctionDefine/isPayCenter: ", "expected true or false"},
    {"SecretIsNoAesKey", [](json& j) { j["FunctionDefine"]["payCenterAppSecret"] = "short"; },
     "settings.json: /FunctionDefine/payCenterAppSecret: ", "16, 24 or 32 bytes"},
    {"RootWithTrailingSlash", [](json& j) { j["FunctionDefine"]["payCenterUrl"] = "http://127.0.0.1:9/"; },
     "settings.json: /FunctionDefine/payCenterUrl: ", "without \"/\""},
    {"UnknownAdSource", [](json& j) { j["AdsControl"]["currentAdsType"] = 3; },
     "settings.json: /AdsControl/currentAdsType: ", "ADS_TYPE"},
    {"UnknownAdsBackend", [](json& j) { j["AdsControl"]["backend"] = "admob"; },
     "settings.json: /AdsControl/backend: ", "\"house\" or \"none\""},
    {"LoadingBeyondAMinute", [](json& j) { j["LoadingView"]["timeLoading"] = 61; },
     "settings.json: /LoadingView/timeLoading: ", "at most 60 seconds, is 61"},
    {"MisspeltSection", [](json& j) { j["SettingsView"] = j["SettingView"]; },
     "settings.json: /SettingsView: ", "undeclared member"},
};

class BrokenSceneSettings : public ::testing::TestWithParam<BrokenSettings> {};

TEST_P(BrokenSceneSettings, GiveOneMessageNamingFilePathAndProblem) {
  const BrokenSettings& c = GetParam();
  AssetFolderCopy copy(kShippedAssets);
  // An empty std::function tests false, which selects the text that breaks off after a colon,
  // where a value must follow.
  if (c.edit) copy.Edit("settings.json", c.edit);
  else copy.WriteText("settings.json", "{\"LoadingView\": ");
  SettingsLoadResult result = LoadSceneSettings(copy.dir() / "settings.json");
  EXPECT_EQ(result.settings, nullptr);
  // The prefix must open the message, while the problem may stand anywhere in it, so wording
  // around it can change freely.
  EXPECT_THAT(result.error, StartsWith(c.prefix));
  EXPECT_THAT(result.error, HasSubstr(c.problem));
}

// The case name becomes the test name's suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SceneSettings, BrokenSceneSettings, ::testing::ValuesIn(kBrokenSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
