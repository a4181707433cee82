/*
 * Turns pointer, key and text input into two views of a frame: the state the game polls, and an
 * ordered event list that Apply can feed back in. While typing is private the game still gets its
 * text and keys, but the list gets a character count and only those keys that leave a field.
 * Transitions gather until ClearTransitions; held keys, the pointer position and the private marks
 * outlast it.
 */
#include "platform/engine/Input.h"

#include <array>
#include <climits>

namespace engine {
namespace {

// clang-format off
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down", "Home", "End"};
// clang-format on
static_assert(kKeyNames.back() != nullptr, "every key has a name");

InputEvent::Kind KindOf(PointerEvent::Kind kind) {
  switch (kind) {
    case PointerEvent::Kind::Down: return InputEvent::Kind::PointerDown;
    case PointerEvent::Kind::Move: return InputEvent::Kind::PointerMove;
    case PointerEvent::Kind::Up: return InputEvent::Kind::PointerUp;
  }
  return InputEvent::Kind::PointerDown;
}

// Keys that end or leave an edit; every other key types or edits the text.
bool LeavesTheText(Key key) {
  return key == Key::Return || key == Key::Escape || key == Key::Tab || key == Key::Up || key == Key::Down;
}

}  // namespace

const char* KeyName(Key key) {
  size_t index = static_cast<size_t>(key);
  return index < kKeyNames.size() ? kKeyNames[index] : kKeyNames[0];
}

Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyNames.size(); ++i) {
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  }
  return Key::Unknown;
}

void Input::PushPointer(PointerEvent::Kind kind, Vec2 position) {
  events_.push_back(InputEvent::Pointer(KindOf(kind), position));
  pointerEvents_.push_back({kind, position});
  pointerPosition_ = position;
  if (kind == PointerEvent::Kind::Down) pointerHeld_ = true;
  if (kind == PointerEvent::Kind::Up) pointerHeld_ = false;
}

void Input::TypeText(std::string_view utf8) {
  if (typingPrivate_) {
    int characters = 0;
    // Counts code points, not bytes: UTF-8 continuation bytes look like 10xxxxxx and add nothing,
    // so "é" (C3 A9) adds 1.
    for (char byte : utf8) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    events_.push_back(InputEvent::Private(characters));
  } else {
    events_.push_back(InputEvent::Typed(utf8));
  }
  textTyped_.append(utf8);
}

void Input::PressKey(Key key) {
  const size_t i = Index(key);
  const bool kept = !typingPrivate_ || LeavesTheText(key);
  if (kept) events_.push_back(InputEvent::OfKey(InputEvent::Kind::KeyDown, key));
  // A repeated press of a held key makes no new down transition, and the private mark stays as the
  // first press left it.
  if (!held_.test(i)) {
    down_.set(i);
    privateDown_.set(i, !kept);
  }
  held_.set(i);
}

void Input::ReleaseKey(Key key) {
  // A key goes up as seen as it went down, whatever the typing is now.
  const size_t i = Index(key);
  // G pressed openly and released after typing turned private is listed, since it is held and
  // unmarked. A release with no press behind it goes by the current mode and sets no up
  // transition.
  const bool kept = !privateDown_.test(i) && (held_.test(i) || !typingPrivate_ || LeavesTheText(key));
  if (kept) events_.push_back(InputEvent::OfKey(InputEvent::Kind::KeyUp, key));
  privateDown_.reset(i);
  if (held_.test(i)) up_.set(i);
  held_.reset(i);
}

void Input::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::PointerDown: PushPointer(PointerEvent::Kind::Down, event.position); break;
    case InputEvent::Kind::PointerMove: PushPointer(PointerEvent::Kind::Move, event.position); break;
    case InputEvent::Kind::PointerUp: PushPointer(PointerEvent::Kind::Up, event.position); break;
    case InputEvent::Kind::KeyDown: PressKey(event.key); break;
    case InputEvent::Kind::KeyUp: ReleaseKey(event.key); break;
    case InputEvent::Kind::Text: TypeText(event.text); break;
    case InputEvent::Kind::PrivateText:
      events_.push_back(event);
      // Only whether characters came matters; a recording full of huge counts saturates.
      if (event.count > 0) {
        // Tests against the room left before adding, because a signed sum past INT_MAX is
        // undefined: with 5 counted, a count of INT_MAX gives INT_MAX.
        privateReplayed_ = event.count > INT_MAX - privateReplayed_ ? INT_MAX : privateReplayed_ + event.count;
      }
      break;
  }
}

}  // namespace engine
