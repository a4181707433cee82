#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The one notice that progress cannot be saved. It shows while the store holds writes the
// file refused, naming the cause, and goes once they have landed; it never interrupts play.
class SaveWarningView final : public engine::Component {
 public:
  engine::GameObject* panel = nullptr;
  engine::Text* messageTxt = nullptr;

  void Start() override;
  void Update() override;

  // The notice's words for a cause the store gives ("the disk is full").
  static std::string NoticeFor(const std::string& problem);

 private:
  void Show(bool shown);
  bool shown_ = false;
  std::string problem_;
};
