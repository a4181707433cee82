#pragma once

namespace engine {
class CanvasGroup;
}

// Shows or hides a view's group at once: seen and taking input, or neither.
void SetGroupShown(engine::CanvasGroup* group, bool shown);
// A view that starts to fade in covers what lies behind it at once, but takes no press until
// it is fully shown: a tap during the fade neither reaches it nor falls through to the screen
// it is covering.
void SetGroupArriving(engine::CanvasGroup* group);
// A view that starts to fade out takes no more input: a second tap on the control that hid it
// lands on whatever is behind.
void SetGroupLeaving(engine::CanvasGroup* group);
