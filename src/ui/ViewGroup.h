#pragma once

namespace engine {
class CanvasGroup;
}

// Shows or hides a view's group at once: seen and taking input, or neither.
void SetGroupShown(engine::CanvasGroup* group, bool shown);
