/*
 * Looks up templates by name in the per-kind lists of TemplatesConfig. The typed finders share one
 * linear search, Has picks the finder that matches a kind, and TemplateKindName words a kind for
 * text. A miss comes back as null or false, leaving the caller to decide whether it matters.
 */
#include "config/TemplatesConfig.h"

namespace {

// Compares names exactly and returns the first match, so a later entry with the same name is not
// reached. The pointer refers into the vector itself and dangles once that list is reallocated or
// destroyed.
template <class T>
const T* FindByName(const std::vector<T>& list, std::string_view name) {
  for (const auto& entry : list) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

const UnitTemplate* TemplatesConfig::FindUnit(std::string_view name) const { return FindByName(units, name); }
const BaseTemplate* TemplatesConfig::FindBase(std::string_view name) const { return FindByName(bases, name); }
const MapTemplate* TemplatesConfig::FindMap(std::string_view name) const { return FindByName(maps, name); }
const ProjectileTemplate* TemplatesConfig::FindProjectile(std::string_view name) const {
  return FindByName(projectiles, name);
}
const BloodSplatterTemplate* TemplatesConfig::FindBloodSplatter(std::string_view name) const {
  return FindByName(bloodSplatters, name);
}
const ExplosionTemplate* TemplatesConfig::FindExplosion(std::string_view name) const {
  return FindByName(explosions, name);
}
const BloodEffectTemplate* TemplatesConfig::FindBloodEffect(std::string_view name) const {
  return FindByName(bloodEffects, name);
}

bool TemplatesConfig::Has(TemplateKind kind, std::string_view name) const {
  switch (kind) {
    case TemplateKind::Unit: return FindUnit(name) != nullptr;
    case TemplateKind::Base: return FindBase(name) != nullptr;
    case TemplateKind::Map: return FindMap(name) != nullptr;
    case TemplateKind::Projectile: return FindProjectile(name) != nullptr;
    case TemplateKind::BloodSplatter: return FindBloodSplatter(name) != nullptr;
    case TemplateKind::Explosion: return FindExplosion(name) != nullptr;
    case TemplateKind::BloodEffect: return FindBloodEffect(name) != nullptr;
  }
  // Reached only by a value outside the enumerators. With no default case, compilers that check
  // enum switches can warn about a kind added without a case.
  return false;
}

std::string_view TemplateKindName(TemplateKind kind) {
  switch (kind) {
    case TemplateKind::Unit: return "unit";
    case TemplateKind::Base: return "base";
    case TemplateKind::Map: return "map";
    case TemplateKind::Projectile: return "projectile";
    case TemplateKind::BloodSplatter: return "blood splatter";
    case TemplateKind::Explosion: return "explosion";
    case TemplateKind::BloodEffect: return "blood effect";
  }
  return "?";
}
