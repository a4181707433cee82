#pragma once

#include <string_view>
#include <vector>

#include "config/AssetRefs.h"
#include "config/StoreKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

struct SfxConfig;

namespace engine {
class AudioSource;
}

// The player's three switches (music, sound effects, vibration), kept in the store, and
// every interface and event sound of the game, played on one source. While sound is off no
// sound plays at all: the switch also silences units and bases.
class AudioManager final : public engine::Component {
 public:
  engine::AudioSource* gameSound = nullptr;
  engine::AudioSource* characterSound = nullptr;
  engine::AudioSource* backgroundMusic = nullptr;
  std::vector<engine::AudioSource*> soundList;  // muted and unmuted by the sound switch
  int musicState = 1;
  int soundState = 1;
  int hapticState = 1;

  const SfxConfig* soundConfig = nullptr;

  static constexpr const char* kMusicKey = store_keys::kMusic;
  static constexpr const char* kSoundKey = store_keys::kSound;
  static constexpr const char* kHapticKey = store_keys::kHaptic;

  // The audio manager of `scene`: the first one created there; null without one.
  static AudioManager* instance(const engine::Scene& scene);

  void Awake() override;

  void ToogleMusic(bool toogle);
  void ToogleSound(bool toogle);
  void ToogleHaptic(bool toogle);

  void PlayStartBattle();
  void PlayCoinDrop();
  void PlayCoinCollect();
  void PlayBtnDown();
  void PlayBtnUp();
  void PlayOpenCard();
  void PlayUpgradeCard();
  void PlayEvole();
  void PlayExplosion();
  // A base was hit: the phone gives a medium buzz while vibration is on.
  void VibrateOnHit();

  // Sound effects are on in `scene`; every sound source of the game asks before it plays.
  static bool SoundOn(const engine::Scene& scene);

 private:
  void Play(const SoundRef& clip);
  void Play(const std::vector<SoundRef>& clips, bool random);
};
