#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// clang-format off
enum class Key : uint16_t {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Return, Escape, Backspace, Tab, Delete,
  Left, Right, Up, Down, Home, End,
  Count
};
// clang-format on

// A press, drag or release of the pointer (the mouse's main button, or a finger), at a point
// of the game's screen in pixels, y up.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  Vec2 position;
};

// The stable name of a key ("G", "7", "Space", "Left"), and back; Unknown for a name that is none.
const char* KeyName(Key key);
Key KeyFromName(std::string_view name);

// One thing fed to the input, as it came: a pointer press, drag or release, a key going down
// or up, typed text, or private text: characters typed into a field that keeps them to itself,
// of which only the count is kept.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, PrivateText };
  Kind kind = Kind::PointerDown;
  Vec2 position;           // pointer events
  Key key = Key::Unknown;  // key events
  std::string text;        // typed text
  int count = 0;           // private text: how many characters were typed

  static InputEvent Of(Kind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
  }
  static InputEvent Pointer(Kind kind, Vec2 position) {
    InputEvent event = Of(kind);
    event.position = position;
    return event;
  }
  static InputEvent OfKey(Kind kind, Key key) {
    InputEvent event = Of(kind);
    event.key = key;
    return event;
  }
  static InputEvent Typed(std::string_view text) {
    InputEvent event = Of(Kind::Text);
    event.text = text;
    return event;
  }
  static InputEvent Private(int count) {
    InputEvent event = Of(Kind::PrivateText);
    event.count = count;
    return event;
  }
  bool operator==(const InputEvent&) const = default;
};

// Keyboard, pointer and typed text as the game reads them each frame. Backends feed it
// events before the frame runs; "down", "up", pointer events and typed text hold for the one
// frame in which they happened.
class Input {
 public:
  bool GetKeyDown(Key key) const { return down_.test(Index(key)); }
  bool GetKeyUp(Key key) const { return up_.test(Index(key)); }
  bool GetKey(Key key) const { return held_.test(Index(key)); }
  bool anyKeyDown() const { return down_.any(); }

  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerHeld() const { return pointerHeld_; }
  // UTF-8 text typed this frame.
  const std::string& textTyped() const { return textTyped_; }
  // Characters of private text replayed this frame: typed, when they were recorded, into a
  // field that keeps its typing private; that field types its stand-in for them.
  int privateCharactersReplayed() const { return privateReplayed_; }

  // A text field with focus asks for text input (on a phone: the on-screen keyboard).
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
  bool textInputWanted() const { return textInputWanted_; }

  // A focused text field that keeps its typing private (card data, names, addresses) sets
  // this: while it is set, the text typed and the keys that type and edit it still reach the
  // game, but events() holds only how many characters came.
  void SetTypingPrivate(bool isPrivate) { typingPrivate_ = isPrivate; }
  bool typingPrivate() const { return typingPrivate_; }

  // Everything fed since the last frame ran, in the order it came (what a recording keeps),
  // private typing counted but not kept.
  const std::vector<InputEvent>& events() const { return events_; }

  // Backends report changes before a frame; the frame loop forgets the transitions once the
  // frame has run.
  void ClearTransitions() {
    down_.reset();
    up_.reset();
    pointerEvents_.clear();
    textTyped_.clear();
    privateReplayed_ = 0;
    events_.clear();
  }
  void PushPointer(PointerEvent::Kind kind, Vec2 position);
  void TypeText(std::string_view utf8);
  void PressKey(Key key);
  void ReleaseKey(Key key);
  // Feeds one event as the backend that saw it would have.
  void Apply(const InputEvent& event);

 private:
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  static size_t Index(Key key) { return static_cast<size_t>(key) % kKeyCount; }

  std::bitset<kKeyCount> held_, down_, up_;
  std::vector<PointerEvent> pointerEvents_;
  Vec2 pointerPosition_;
  bool pointerHeld_ = false;
  std::string textTyped_;
  int privateReplayed_ = 0;
  std::vector<InputEvent> events_;
  bool textInputWanted_ = false;
  bool typingPrivate_ = false;
  // Keys that went down while typing was private: their release is not kept either.
  std::bitset<kKeyCount> privateDown_;
};

}  // namespace engine
