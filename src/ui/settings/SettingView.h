#pragma once

#include <string>

#include "ui/common/BaseView.h"

namespace engine {
class GameObject;
}

// The Setting tab: the music, sound and vibration switches and the links out of the game.
class SettingView final : public BaseView {
 public:
  engine::GameObject* musicOn = nullptr;
  engine::GameObject* musicOff = nullptr;
  engine::GameObject* soundOn = nullptr;
  engine::GameObject* soundOff = nullptr;
  engine::GameObject* vibrationOn = nullptr;
  engine::GameObject* vibrationOff = nullptr;
  std::string androidGameUrl;
  std::string iosGameUrl;
  std::string termUrl;
  std::string privacyUrl;
  std::string contactUrl;
  std::string redditUrl;

  void InitView() override;
  void ToggleSound();
  void ToggleMusic();
  void ToggleHaptic();
  void Privacy();
  void JoinReddit();
  // Opens the support mail.
  void RateUs();

 private:
  void OpenUrl(const std::string& url);
};
