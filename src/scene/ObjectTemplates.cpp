#include "scene/ObjectTemplates.h"

#include "battle/TowerController.h"
#include "battle/UnitController.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vec2 at) {
  engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(engine::Vec3{at});
  return child;
}

engine::SpriteRenderer& Picture(engine::GameObject& object, const SpriteRef& sprite, const char* layer, int order) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(sprite.name);
  renderer.SetSortingLayerName(layer);
  renderer.sortingOrder = order;
  return renderer;
}

// The unit kind that uses a unit template; each kind has a template of its own.
const UnitConfig* UnitUsing(const GameAssets& assets, const std::string& templateName) {
  for (const StageConfig& age : assets.stageConfig) {
    for (const UnitConfig& unit : age.Units) {
      if (unit.unitPrefab.name == templateName) return &unit;
    }
  }
  return nullptr;
}

void BuildUnit(engine::GameObject& root, const UnitTemplate& look, const UnitConfig* config) {
  root.SetTag("Unit");
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.mass = look.mass;
  auto& collider = root.AddComponent<engine::CircleCollider2D>();
  collider.radius = look.colliderRadius;
  collider.offset = look.colliderOffset;

  auto& unit = root.AddComponent<UnitController>();
  unit.rigidbody2D = &body;
  unit.unitConfig = config;
  unit.trackingDistance = look.trackingDistance;
  unit.attackDistance = look.attackDistance;
  unit.fireTrigger = look.fireTrigger;
  unit.attackTimer = look.attackTimer;
  unit.currentAttackType = static_cast<UnitController::ATTACK_TYPE>(look.attackType);
  unit.firePos = &Child(root, "FirePos", look.firePos).transform();

  // The picture: a shadow and the three parts, sorted as one unit on the battle layer. The
  // template's scale applies to the picture only, not to the physics.
  root.AddComponent<engine::SortingGroup>().SetSortingLayerName("Battle");
  engine::GameObject& view = Child(root, "View", {0, 0});
  view.transform().SetLocalScale({look.scale, look.scale, 1});
  Picture(Child(view, "Shadow", {0, 0.02f}), {"fx/unit-shadow"}, "Battle", -1);
  Picture(Child(view, "Body", {0, 0}), look.bodySprite, "Battle", 0);
  Picture(Child(view, "Weapon", {0, 0}), look.weaponSprite, "Battle", 1);
  Picture(Child(view, "Head", {0, 0}), look.headSprite, "Battle", 2);
}

void BuildBase(engine::GameObject& root, const BaseTemplate& look) {
  auto& tower = root.AddComponent<TowerController>();
  engine::GameObject& view = Child(root, "View", look.viewOffset);
  Picture(view, look.sprite, "Default", 0).size = look.viewSize;
  tower.viewTrans = &view.transform();
  engine::GameObject& colliderObject = Child(root, "Collider", look.colliderOffset);
  auto& collider = colliderObject.AddComponent<engine::BoxCollider2D>();
  collider.size = look.colliderSize;
  tower.baseCollider = &collider;
  tower.spawnPoint = &Child(root, "SpawnPoint", look.spawnPoint).transform();
  tower.explosionPos = &Child(root, "ExplosionPos", look.explosionPos).transform();
  tower.hpBarTransform = &Child(root, "HPBar", look.hpBarOffset).transform();
  tower.deathExplosion = look.deathExplosion.name;
}

void BuildMap(engine::GameObject& root, const MapTemplate& look) {
  Picture(Child(root, "Background", {0, 0}), look.background, "Background", 0).size = look.backgroundSize;
  for (const BoundBox& bound : look.bounds) {
    engine::GameObject& box = Child(root, "Bound", bound.position);
    box.SetTag("BoundMap");
    box.SetLayer(look.boundLayer);
    box.AddComponent<engine::BoxCollider2D>().size = bound.size;
  }
}

}  // namespace

void RegisterObjectTemplates(engine::TemplateLibrary& library, const GameAssets& assets) {
  for (const UnitTemplate& look : assets.templates.units) {
    const UnitConfig* config = UnitUsing(assets, look.name);
    library.Register({look.name, [&look, config](engine::GameObject& root) { BuildUnit(root, look, config); }});
  }
  for (const BaseTemplate& look : assets.templates.bases) {
    library.Register({look.name, [&look](engine::GameObject& root) { BuildBase(root, look); }});
  }
  for (const MapTemplate& look : assets.templates.maps) {
    library.Register({look.name, [&look](engine::GameObject& root) { BuildMap(root, look); }});
  }
}
