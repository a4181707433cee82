// The units: every kind of every age in three parts, body, weapon and head, painted on one
// canvas so that the parts overlay at the unit's origin. Bodies and weapons are drawn in
// light neutral tones (the side's colours are multiplied in at run time); heads keep their
// own colours and also carry hands, eyes and glows. Every unit faces right. The recipes
// live in one file per age (Units<Age>.cpp).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scene/art/UnitParts.h"

namespace art {
namespace {

using unit::Kind;

struct AgeKinds {
  const char* age;
  std::vector<unit::NamedKind> (*kinds)();
};

// The ages in order; each lists its kinds in slot order.
constexpr AgeKinds kAges[] = {
    {"stone", unit::StoneKinds},         {"bronze", unit::BronzeKinds}, {"medieval", unit::MedievalKinds},
    {"gunpowder", unit::GunpowderKinds}, {"future", unit::FutureKinds},
};

struct Registry {
  std::vector<UnitKindName> names;
  std::map<std::string, Kind> kinds;
};

const Registry& Kinds() {
  static const Registry registry = [] {
    Registry r;
    for (const AgeKinds& age : kAges) {
      for (unit::NamedKind& kind : age.kinds()) {
        std::string name = std::string("unit/") + age.age + "/" + kind.name;
        r.names.push_back({age.age, name});
        r.kinds.emplace(std::move(name), std::move(kind.parts));
      }
    }
    return r;
  }();
  return registry;
}

}  // namespace

const std::vector<UnitKindName>& UnitKindNames() { return Kinds().names; }

bool PaintUnit(Painter& p, const std::string& kind, Color bodyTint, Color weaponTint) {
  const auto& kinds = Kinds().kinds;
  auto it = kinds.find(kind);
  if (it == kinds.end()) return false;
  p.Save();
  p.SetTint(bodyTint);
  it->second.body(p);
  p.SetTint(weaponTint);
  it->second.weapon(p);
  p.SetTint(Color::White());
  it->second.head(p);
  p.Restore();
  return true;
}

void AddUnitArt(engine::AtlasBuilder& atlas) {
  const engine::SpriteOptions options = WorldSprite({0.5f, 1 - kUnitGround / kUnitHeight});
  for (const auto& [name, kind] : Kinds().kinds) {
    const Kind* k = &kind;
    atlas.Add(name + "/body", kUnitWidth, kUnitHeight, [k](Painter& p) { k->body(p); }, options);
    atlas.Add(name + "/head", kUnitWidth, kUnitHeight, [k](Painter& p) { k->head(p); }, options);
    atlas.Add(name + "/weapon", kUnitWidth, kUnitHeight, [k](Painter& p) { k->weapon(p); }, options);
  }
}

}  // namespace art
