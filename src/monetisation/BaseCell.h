#pragma once

#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// A piece of a form built on one interface node: the node, its transform and its rectangle,
// and its visibility. Building one makes the node visible.
class BaseCell {
 public:
  explicit BaseCell(engine::GameObject& node);
  virtual ~BaseCell() = default;
  BaseCell(const BaseCell&) = delete;
  BaseCell& operator=(const BaseCell&) = delete;

  engine::GameObject* gameObject() const { return gameObject_.get(); }
  engine::Transform* transform() const;
  engine::RectTransform* rectTransform() const { return rectTransform_.get(); }

  bool activeSelf() const;
  // Setting the visibility it already has does nothing.
  void SetActiveSelf(bool active);

 private:
  engine::Ref<engine::GameObject> gameObject_;
  engine::Ref<engine::RectTransform> rectTransform_;
};
