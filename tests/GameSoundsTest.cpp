/*
 * Checks the game's synthesized effects, its background music and a launch without an audio
 * device. The effect tests flatten the sound configuration into a list of clip names, then look
 * them up in the launched scene's library or pass them straight to the synthesizer. The music test
 * reads the playing source and its raw 16-bit samples. Log warnings are gathered only while a
 * Warnings object lives, so a test that counts them creates it before launching the game.
 */
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "scene/sound/Music.h"
#include "scene/sound/SoundRecipes.h"
#include "support/GameFixture.h"

namespace {

// Every clip name of a sound set, walked field by field.
std::vector<std::string> AllNames(const SfxConfig& c) {
  std::vector<std::string> names;
  auto add = [&](const SoundRef& r) { names.push_back(r.name); };
  // Names are appended without removing duplicates, so the length of the list counts references,
  // not distinct clips.
  auto addAll = [&](const std::vector<SoundRef>& refs) {
    for (const auto& r : refs) add(r);
  };
  for (const auto& family : c.HitSfxContainers) addAll(family.Clips);
  for (const auto& family : c.ImpactSfxContainers) addAll(family.Clips);
  addAll(c.BaseDestroyedClips);
  addAll(c.CoinSpawn);
  addAll(c.CoinFly);
  addAll(c.CoinDrop);
  addAll(c.CoinCollected);
  for (const SoundRef* r : {&c.StartBattle, &c.WinBattle, &c.Evolve, &c.BeveledButtonDown, &c.BeveledButtonUp,
                            &c.TabButtonDown, &c.TabButtonUp, &c.CardUpgrade, &c.CardSummon}) {
    add(*r);
  }
  return names;
}

// Root mean square as a share of full scale: a clip whose samples are all 16384 gives 0.5. An
// empty clip divides by 1 instead of 0 and gives 0, so it fails a loudness check rather than
// producing NaN.
double Rms(const engine::AudioClip& clip) {
  double sum = 0;
  for (int16_t v : clip.samples()) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / std::max<size_t>(1, clip.samples().size())) / 32768.0;
}

// Swaps in its own log sink and puts the previous one back when destroyed. The sink captures this,
// so the object has to stay where it was built, and nested ones must end in reverse order.
struct Warnings {
  std::vector<std::string> lines;
  engine::Log::Sink previous;
  Warnings() {
    previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Warning) lines.emplace_back(text);
    });
  }
  ~Warnings() { engine::Log::SetSink(previous); }
};

class GameSounds : public GameFixture {};

}  // namespace

TEST_F(GameSounds, EveryClipNameOfTheSoundSetHasASynthesizedClip) {
  Warnings warnings;
  Launch();
  auto& library = *scene().GetSystem<engine::AudioLibrary>();
  const std::vector<std::string> names = AllNames(assets.soundConfig);
  // Fixing the count first stops a configuration that loads fewer clips from passing with a
  // shorter loop.
  ASSERT_EQ(names.size(), 108u);
  for (const std::string& name : names) {
    auto clip = library.Find(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.04) << name;
    EXPECT_LT(clip->length(), 2.0) << name;
    EXPECT_GT(Rms(*clip), 0.02) << name << " is all but silent";
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST_F(GameSounds, EachFamilyAndEachVariantIsASoundOfItsOwnAndTheSameEveryTime) {
  std::map<std::vector<int16_t>, std::string> seen;
  for (const std::string& name : AllNames(assets.soundConfig)) {
    auto clip = SynthesizeSound(name);
    ASSERT_TRUE(clip) << name;
    // Keyed by the samples: emplace keeps an existing entry, so on a clash the iterator still
    // holds the earlier name for the message.
    auto [it, fresh] = seen.emplace(clip->samples(), name);
    EXPECT_TRUE(fresh) << name << " sounds exactly like " << it->second;
  }
  EXPECT_EQ(SynthesizeSound("sfx/hit/bow/2")->samples(), SynthesizeSound("sfx/hit/bow/2")->samples());
  EXPECT_FALSE(SynthesizeSound("sfx/hit/kazoo/1"));
  // Only the trailing number is split off as the variant; the dash stays in the family, and a name
  // without a number is a family as a whole.
  EXPECT_EQ(ParseSoundName("sfx/hit/sword-small/3").family, "sfx/hit/sword-small");
  EXPECT_EQ(ParseSoundName("sfx/hit/sword-small/3").variant, 3);
  EXPECT_EQ(ParseSoundName("sfx/evolve").family, "sfx/evolve");
}

TEST_F(GameSounds, TheMusicIsAQuietSeamlessLoopPlayingFromTheFirstFrame) {
  Launch();
  Frames(1);
  auto* device = scene().GetSystem<engine::AudioDevice>();
  ASSERT_TRUE(device && device->isOpen());
  engine::GameObject* object = scene().Find("AudioManager/BackgroundMusic");
  ASSERT_TRUE(object);
  auto* music = object->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(music && music->clip);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  // Compares pointers, so the channel must hold this very clip and not an equal copy.
  EXPECT_EQ(device->clipOn(music->channel()), music->clip.get());

  const engine::AudioClip& clip = *music->clip;
  EXPECT_EQ(clip.name(), kMusicClipName);
  EXPECT_GE(clip.length(), 20.0);
  EXPECT_LE(clip.length(), 30.0);
  int peak = 0, largestStep = 0;
  const auto& pcm = clip.samples();
  for (size_t i = 0; i < pcm.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    largestStep = std::max(largestStep, std::abs(pcm[i] - pcm[i == 0 ? pcm.size() - 1 : i - 1]));
  }
  // The bound is about 18021 of 32767.
  EXPECT_LE(peak, 0.55 * 32767) << "music stays under the effects";
  EXPECT_GT(Rms(clip), 0.03);
  const int seam = std::abs(pcm.front() - pcm.back());
  EXPECT_LE(seam, largestStep) << "the step from the end back to the start is no bigger than any step inside";
  // As long as the longest clip accepted above, so a source that stopped at the end of its clip
  // would show here.
  Seconds(30);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(GameSounds, WithNoAudioDeviceTheGameRunsSilentAndAsUsual) {
  Warnings warnings;
  // Set before the launch, which is when the device is opened.
  devices.audioDriver = "no-such-driver";
  LaunchToHome();
  auto* device = scene().GetSystem<engine::AudioDevice>();
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->isOpen());
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("silent"), std::string::npos);
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::HOME);
  // The source still reports that it plays, so game code need not know that the device is closed.
  EXPECT_TRUE(scene().Find("AudioManager/BackgroundMusic")->GetComponent<engine::AudioSource>()->isPlaying());
}
