#pragma once

#include <bitset>
#include <cstdint>

namespace engine {

enum class Key : uint16_t {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Return, Escape, Backspace, Tab, Delete,
  Left, Right, Up, Down, Home, End,
  Count
};

// Keyboard state as the game reads it each frame. Backends feed it events before the frame
// runs; "down" and "up" hold for the one frame in which the key changed.
class Input {
 public:
  bool GetKeyDown(Key key) const { return down_.test(Index(key)); }
  bool GetKeyUp(Key key) const { return up_.test(Index(key)); }
  bool GetKey(Key key) const { return held_.test(Index(key)); }
  bool anyKeyDown() const { return down_.any(); }

  // Backends report key changes before a frame; the frame loop forgets the transitions
  // once the frame has run.
  void ClearTransitions() {
    down_.reset();
    up_.reset();
  }
  void PressKey(Key key) {
    if (!held_.test(Index(key))) down_.set(Index(key));
    held_.set(Index(key));
  }
  void ReleaseKey(Key key) {
    if (held_.test(Index(key))) up_.set(Index(key));
    held_.reset(Index(key));
  }

 private:
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  static size_t Index(Key key) { return static_cast<size_t>(key) % kKeyCount; }

  std::bitset<kKeyCount> held_, down_, up_;
};

}  // namespace engine
