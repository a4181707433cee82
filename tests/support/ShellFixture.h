#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiActions.h"
#include "support/GameFixture.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"

// The home screens of the real main scene, pressed through their controls.
class ShellFixture : public GameFixture {
 protected:
  using State = GameManager::GAME_STATE;

  void LaunchWithTutorialDone() {
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    Seconds(0.2);  // the home screen's own fades settle
  }
  UIManager& ui() { return screens(); }
  // Presses the control at `path`; false when there is none or it took no press.
  bool Click(const std::string& path) {
    engine::GameObject* control = scene().Find(path);
    return control && engine::ui::Click(*control);
  }
  // Presses a tab of the bottom bar and waits until its page has faded in.
  bool OpenTab(const std::string& tab) {
    const bool pressed = Click("Canvas/BottomView/Bar/" + tab);
    Seconds(0.3);
    return pressed;
  }
  // The clip the interface last played, or "".
  std::string LastSound() {
    const auto& clip = AudioManager::instance(scene())->gameSound->lastPlayed();
    return clip ? clip->name() : "";
  }
  // The clip the interface is playing now, or "" when it is silent.
  std::string Heard() { return AudioManager::instance(scene())->gameSound->isPlaying() ? LastSound() : ""; }
  void ForgetSound() { AudioManager::instance(scene())->gameSound->Stop(); }
};
