/*
 * Ties a form piece to one interface node: the constructor keeps the node and its rectangle and
 * shows it, and later calls check the node again, giving null, false or no action without one.
 */
#include "monetisation/BaseCell.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

BaseCell::BaseCell(engine::GameObject& node)
    : gameObject_(&node), rectTransform_(node.GetComponent<engine::RectTransform>()) {
  SetActiveSelf(true);
}

engine::Transform* BaseCell::transform() const {
  engine::GameObject* node = gameObject_.get();
  return node ? &node->transform() : nullptr;
}

bool BaseCell::activeSelf() const {
  const engine::GameObject* node = gameObject_.get();
  return node && node->activeSelf();
}

void BaseCell::SetActiveSelf(bool active) {
  engine::GameObject* node = gameObject_.get();
  if (node && node->activeSelf() != active) node->SetActive(active);
}
