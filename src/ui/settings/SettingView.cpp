/*
 * Draws the music, sound and vibration switches from the states AudioManager holds and flips them
 * on a press. The view keeps no switch state of its own: each toggle reads AudioManager, redraws
 * the pair of looks and passes the new value on. The link buttons go out through the device
 * service.
 */
#include "ui/settings/SettingView.h"

#include "monetisation/SupportMail.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "ui/common/AudioManager.h"

namespace {

// Shows the on look of a switch and hides its off look, or the reverse.
void ShowSwitch(engine::GameObject* on, engine::GameObject* off, bool isOn) {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}

}  // namespace

void SettingView::InitView() {
  const AudioManager& audio = *context->audio;
  ShowSwitch(musicOn, musicOff, audio.musicState != 0);
  ShowSwitch(soundOn, soundOff, audio.soundState != 0);
  ShowSwitch(vibrationOn, vibrationOff, audio.hapticState != 0);
}

void SettingView::ToggleSound() {
  AudioManager& audio = *context->audio;
  // A state of 0 is off and any other value is on, so 0 gives turnOn true and 1 gives false.
  bool turnOn = audio.soundState == 0;
  ShowSwitch(soundOn, soundOff, turnOn);
  audio.ToogleSound(turnOn);
}

void SettingView::ToggleMusic() {
  AudioManager& audio = *context->audio;
  bool turnOn = audio.musicState == 0;
  ShowSwitch(musicOn, musicOff, turnOn);
  audio.ToogleMusic(turnOn);
}

void SettingView::ToggleHaptic() {
  AudioManager& audio = *context->audio;
  bool turnOn = audio.hapticState == 0;
  ShowSwitch(vibrationOn, vibrationOff, turnOn);
  audio.ToogleHaptic(turnOn);
}

void SettingView::OpenUrl(const std::string& url) {
  // Without a device service in the scene the press does nothing.
  if (auto* device = scene().GetSystem<engine::DeviceServices>()) device->OpenURL(url);
}

void SettingView::Privacy() { OpenUrl(privacyUrl); }

void SettingView::JoinReddit() { OpenUrl(redditUrl); }

void SettingView::RateUs() { SendSupportMail(scene(), context->payments.hub); }
