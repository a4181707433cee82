/*
 * Keeps the music, sound and vibration switches in step with the store, and plays effects by clip
 * name. Each switch method updates its field and writes it back. The named play methods choose a
 * clip or a list from the sound configuration and pass it to a private Play, which checks the
 * sound switch before it hands the clip to the one effects source.
 */
#include "ui/common/AudioManager.h"

#include "config/SfxConfig.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Haptics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/store/PlayerPrefs.h"

AudioManager* AudioManager::instance(const engine::Scene& scene) { return scene.Unique<AudioManager>(); }

void AudioManager::Awake() {
  engine::PlayerPrefs& store = prefs();
  for (const char* key : {kMusicKey, kSoundKey, kHapticKey}) {
    // A key not yet stored is written as 1, so a first run starts with all three switches on.
    if (!store.HasKey(key)) store.SetInt(key, 1);
  }
  // Going through the switch methods sets the volumes along with the fields. Only a stored 1
  // counts as on: a 2 would switch the music off and be written back as 0.
  ToogleMusic(store.GetInt(kMusicKey) == 1);
  ToogleSound(store.GetInt(kSoundKey) == 1);
  ToogleHaptic(store.GetInt(kHapticKey) == 1);
  if (!scene().ClaimUnique(*this)) scene().Destroy(gameObject());
}

void AudioManager::ToogleMusic(bool toogle) {
  musicState = toogle ? 1 : 0;
  if (backgroundMusic) backgroundMusic->volume = toogle ? 1.0f : 0.0f;
  prefs().SetInt(kMusicKey, musicState);
}

void AudioManager::ToogleSound(bool toogle) {
  for (engine::AudioSource* source : soundList) source->volume = toogle ? 1.0f : 0.0f;
  soundState = toogle ? 1 : 0;
  prefs().SetInt(kSoundKey, soundState);
}

void AudioManager::ToogleHaptic(bool toogle) {
  hapticState = toogle ? 1 : 0;
  prefs().SetInt(kHapticKey, hapticState);
}

bool AudioManager::SoundOn(const engine::Scene& scene) {
  const AudioManager* audio = instance(scene);
  // A scene without a manager counts as having sound on, so its sources still play.
  return !audio || audio->soundState != 0;
}

void AudioManager::Play(const SoundRef& clip) {
  if (soundState == 0 || !gameSound) return;
  auto* library = scene().GetSystem<engine::AudioLibrary>();
  if (!library) return;
  gameSound->clip = library->Find(clip.name);
  gameSound->Play();  // cuts off whatever was playing
}

void AudioManager::Play(const std::vector<SoundRef>& clips, bool random) {
  if (clips.empty()) return;
  size_t index = random ? static_cast<size_t>(this->random().Range(0, static_cast<int>(clips.size()))) : 0;
  Play(clips[index]);
}

// soundConfig must be set before any of these calls, since it is read before Play checks the sound
// switch.
void AudioManager::PlayStartBattle() { Play(soundConfig->StartBattle); }
void AudioManager::PlayCoinDrop() { Play(soundConfig->CoinDrop, false); }
void AudioManager::PlayCoinCollect() { Play(soundConfig->CoinCollected, true); }
void AudioManager::PlayBtnDown() { Play(soundConfig->TabButtonDown); }
void AudioManager::PlayBtnUp() { Play(soundConfig->TabButtonUp); }
void AudioManager::PlayOpenCard() { Play(soundConfig->CardSummon); }
void AudioManager::PlayUpgradeCard() { Play(soundConfig->CardUpgrade); }
void AudioManager::PlayEvole() { Play(soundConfig->Evolve); }
void AudioManager::PlayExplosion() { Play(soundConfig->BaseDestroyedClips, false); }

void AudioManager::VibrateOnHit() {
  if (hapticState != 1) return;
  if (auto* haptics = scene().GetSystem<engine::Haptics>()) haptics->PlayMediumImpact();
}
