/*
 * Checks how sources, the device and the clip library work together, on SDL's dummy driver or with
 * no device at all. Clips are generated in memory, and time passes in simulated frames, so the
 * moment a sound ends can be pinned to a single frame. The library tests add a worker thread,
 * which is held back or waited for explicitly rather than by sleeping.
 */
#include <SDL2/SDL_mixer.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PlayWhenMade.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
  const int rate = 22050;
  // The length is cut to whole samples: 0.25 s at 22050 Hz is 5512.5, which gives 5512. Each
  // sample has the same non-zero level.
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * rate), 1000);
  return std::make_shared<const AudioClip>(name, rate, std::move(pcm));
}

class Audio : public EngineFixture {
 protected:
  // Each test opens the device itself, because the driver and the channel count have to be settled
  // before the system is created.
  AudioDevice& Device(int channels = 8, std::string driver = "dummy") {
    AudioDevice::Options options;
    options.driver = std::move(driver);
    options.channels = channels;
    return scene.AddSystem<AudioDevice>(scene, options);
  }
  AudioSource& Source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
    auto& source = scene.CreateObject("source").AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    return source;
  }
};

}  // namespace

TEST_F(Audio, TheHeadlessDeviceMixesIntoSdlsDummyDriver) {
  AudioDevice& device = Device();
  EXPECT_TRUE(device.isOpen());
  EXPECT_EQ(device.driver(), "dummy");
  // An argument of -1 asks SDL_mixer for the number of channels without changing it.
  EXPECT_EQ(Mix_AllocateChannels(-1), 8);
}

TEST_F(Audio, PlayCutsOffWhatTheSourceWasPlayingAndASoundEndsWithItsClip) {
  AudioDevice& device = Device();
  auto longClip = Clip("long", 2.0), shortClip = Clip("short", 0.25);
  AudioSource& source = Source(longClip);
  source.Play();
  Frames(3);
  source.clip = shortClip;
  source.Play();
  EXPECT_EQ(source.lastPlayed(), shortClip);
  EXPECT_EQ(device.busyChannels(), 1) << "the long clip no longer plays anywhere";
  EXPECT_EQ(device.clipOn(source.channel()), shortClip.get());
  // At 60 frames a second the clip lasts 15 frames; after 14 it stands at about 0.233 s and still
  // plays.
  Frames(14);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);  // 0.25 s after its Play
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device.busyChannels(), 0);
  EXPECT_EQ(source.lastPlayed(), shortClip) << "kept after the end";
}

TEST_F(Audio, VolumeZeroPlaysSilentlyAndVolumeChangesReachThePlayingSound) {
  Device();
  AudioSource& source = Source(Clip("hit", 1.0));
  source.volume = 0;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // Checked before the volume is read, since SDL_mixer takes channel -1 to mean all channels and
  // would return their average.
  ASSERT_GE(source.channel(), 0);
  EXPECT_EQ(Mix_Volume(source.channel(), -1), 0);
  source.volume = 0.5f;
  Frame();
  // The new volume arrives with the frame: half of 128 is 64. The -1 here only reads the level.
  EXPECT_EQ(Mix_Volume(source.channel(), -1), MIX_MAX_VOLUME / 2);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(Audio, WhenEveryChannelIsBusyTheNewestSoundTakesTheOldestOneShot) {
  AudioDevice& device = Device(3);
  AudioSource& music = Source(Clip("music", 1.0), true);
  AudioSource& first = Source(Clip("first", 5.0));
  AudioSource& second = Source(Clip("second", 5.0));
  AudioSource& third = Source(Clip("third", 5.0));
  music.Play();
  // A frame between the plays gives each sound its own start time, so it is clear which one is
  // oldest.
  Frame();
  first.Play();
  Frame();
  second.Play();
  Frame();
  third.Play();
  // Music, first and second hold the three channels. Music started earliest but loops, so the
  // first one-shot has to give way.
  EXPECT_FALSE(first.isPlaying());
  EXPECT_EQ(first.channel(), -1);
  EXPECT_TRUE(second.isPlaying());
  EXPECT_TRUE(third.isPlaying());
  EXPECT_TRUE(music.isPlaying()) << "the looping music keeps its channel";
  EXPECT_EQ(device.busyChannels(), 3);

  // Twice the length of the music clip, yet well inside the 5 s of the one-shots.
  Seconds(2);
  EXPECT_TRUE(music.isPlaying()) << "a loop outlasts its clip";
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  scene.Destroy(second.gameObject());
  Frame();
  // Music is stopped and second went with its object, which leaves third, about 2 s into its 5.
  EXPECT_EQ(device.busyChannels(), 1);
}

TEST_F(Audio, WithoutADeviceTheSceneRunsSilentAndSourcesStillKeepTime) {
  std::vector<std::string> warnings;
  Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  AudioDevice& device = Device(8, "no-such-driver");
  // The sink writes to a vector local to this test, so the previous one is put back as soon as the
  // device has been tried.
  Log::SetSink(previous);
  EXPECT_FALSE(device.isOpen());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("silent"), std::string::npos);

  AudioSource& source = Source(Clip("hit", 0.5));
  source.playOnAwake = true;
  source.gameObject().SetActive(false);
  source.gameObject().SetActive(true);  // enabling it plays it
  EXPECT_TRUE(source.isPlaying());
  // The clip lasts 0.5 s: at 0.45 s it still counts as playing, at 0.55 s it has ended, though no
  // mixer channel is behind it.
  Seconds(0.45);
  EXPECT_TRUE(source.isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(source.isPlaying());
}

// A clip made on a worker: not handed out while it is being made, waited for by Find, and
// played by the source that waits for it from the frame after it is ready, never before.
TEST_F(Audio, AClipMadeInTheBackgroundPlaysOnceItIsMade) {
  Device();
  auto& library = scene.AddSystem<AudioLibrary>();
  std::promise<void> release;
  // Shared, because a plain future cannot be copied and would make the recipe that captures it
  // uncopyable too.
  std::shared_future<void> released = release.get_future().share();
  auto theme = Clip("theme", 2.0);
  library.AddDeferred("theme", [released, theme] {
    released.wait();
    return theme;
  });
  library.MakeInBackground("theme");
  AudioSource& music = Source(nullptr, true);
  music.playOnAwake = true;
  auto& starter = music.gameObject().AddComponent<PlayWhenMade>();
  starter.source = &music;
  starter.clipName = "theme";
  // The worker is blocked throughout these frames, so neither the library nor the waiting source
  // may have the clip yet.
  Frames(3);
  EXPECT_EQ(library.FindIfReady("theme"), nullptr);
  EXPECT_FALSE(music.isPlaying());

  // Has to precede Find, which waits for the worker and would otherwise never return.
  release.set_value();
  EXPECT_EQ(library.Find("theme"), theme) << "Find waits for the worker";
  EXPECT_FALSE(music.isPlaying());
  Frame();
  EXPECT_EQ(music.clip, theme);
  EXPECT_TRUE(music.isPlaying());
  // Its work is done once the clip is handed over and playing, so it switches itself off.
  EXPECT_FALSE(starter.enabled());
}

// A recipe that fails in the background is reported once, as one on the main thread is.
TEST_F(Audio, AClipThatCannotBeMadeInTheBackgroundIsReported) {
  std::vector<std::string> warnings;
  Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  auto& library = scene.AddSystem<AudioLibrary>();
  // Returning an empty pointer is how a recipe fails.
  library.AddDeferred("broken", [] { return std::shared_ptr<const AudioClip>(); });
  library.MakeInBackground("broken");
  EXPECT_EQ(library.Find("broken"), nullptr);
  EXPECT_EQ(library.FindIfReady("broken"), nullptr);
  // Restored only after both lookups, so a second report from either would be counted.
  Log::SetSink(previous);
  EXPECT_EQ(warnings.size(), 1u);
}
