#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// What a configuration record says of a field besides its name. A record names its fields
// once, in file order, as the server's records do (platform/json/Json.h):
//
//   template <class V> void Fields(V& v) {
//     v("unitName", unitName);
//     v("hP", hP, check::positive);
//   }
//
// and the asset reader (config/AssetReader.h) applies the checks where the value stands, so
// that a failure names the file and the JSON path. Every named member is required unless it
// is marked optional; a member the record does not name fails the read.
namespace check {

// A number above 0; for a list of numbers, each entry.
struct Positive {};
inline constexpr Positive positive{};

// A text or a list with something in it.
struct NotEmpty {};
inline constexpr NotEmpty notEmpty{};

// An integer of at least `minimum`.
struct AtLeast {
  int minimum;
};

// A count of things the game makes (units, particles, effects): `minimum` to the reader's
// bound on counts.
struct Count {
  int minimum;
};

// Both sides of a size above 0; `problem` is the message otherwise.
struct PositiveSize {
  const char* problem;
};

// A member that may be absent; the field then takes `fallback`.
template <class T>
struct Optional {
  T fallback;
};

// A check of the field's value: `problem(value)` says what is wrong with it, or nothing.
template <class F>
struct Rule {
  F problem;
};
template <class F>
Rule(F) -> Rule<F>;

// Checks that also say how the value is written.

// An integer field written as the name of a physics layer: the layer's index.
struct LayerName {};
inline constexpr LayerName layerName{};

// An integer field written as one of `names`: its position in that list.
struct OneOf {
  const char* what;  // for messages: "unknown <what> "X" (known: ...)"
  std::span<const char* const> names;
};

// The layer list of the physics file: names that are not empty and not repeated, at most
// as many as the engine has layers.
struct LayerList {};
inline constexpr LayerList layerList{};

// A list of layer pairs naming layers of `layers` (read before it in the same file).
struct LayerPairsOf {
  const std::vector<std::string>* layers;
};

}  // namespace check
