/*
 * Turns the authored entries of the templates asset into build functions, each of which fills an
 * empty root object with components and child objects. RegisterObjectTemplates hands the library
 * one closure per entry, and the closure passes the root and its entry to the matching Build
 * function. Those functions share a few helpers for children, pictures, health bars and particles,
 * and finish by wiring raw pointers between the parts they made. The closures refer to the entries
 * inside GameAssets without copying them, so the assets must stay alive and unmoved for as long as
 * the templates are used.
 */
#include "scene/ObjectTemplates.h"

#include "battle/BloodSplatter.h"
#include "battle/BodyComponent.h"
#include "battle/Effects.h"
#include "battle/HPBar.h"
#include "battle/Projectile.h"
#include "battle/SortUnit.h"
#include "battle/TowerController.h"
#include "battle/UnitAnimation.h"
#include "battle/UnitController.h"
#include "config/GameAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem2D.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/CardTemplates.h"
#include "ui/battle/FlyingCoin.h"

namespace {

// The child is made in the parent's own scene and under its transform, so `at` is a local
// position: it moves and scales with the parent.
engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vec2 at) {
  engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(engine::Vec3{at});
  return child;
}

// Returns the renderer so that a caller can go on to set size or colour, which are left at their
// defaults here. Orders rank pictures within one layer, as the health bar does with 20, 21 and 22.
engine::SpriteRenderer& Picture(engine::GameObject& object, const std::string& sprite, const char* layer, int order) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.SetSortingLayerName(layer);
  renderer.sortingOrder = order;
  return renderer;
}

// The unit kind that uses a unit template; each kind has a template of its own.
const UnitConfig* UnitUsing(const GameAssets& assets, const std::string& templateName) {
  // Ages and their units are searched in order and the first match wins. The result points into
  // the assets, so the config is shared with the rest of the game and not copied.
  for (const StageConfig& age : assets.stageConfig) {
    for (const UnitConfig& unit : age.Units) {
      if (unit.unitPrefab.name == templateName) return &unit;
    }
  }
  // A template that no unit kind names gives null; BuildUnit then stores that null as the unit's
  // config.
  return nullptr;
}

// What differs between the two kinds of bar: a unit's is 0.8 by 0.1 with 18-point text, a base's
// 2.4 by 0.22 with 30-point text.
struct BarLook {
  engine::Vec2 size;
  engine::Color fill;
  float fontSize;
};

// A health bar: a background that shows and hides the bar, two value layers scaled in x from
// their left edge (the trailing fore layer under the core) and the health number above.
HPBar& BuildHealthBar(engine::GameObject& parent, engine::Vec2 at, const BarLook& look, const char* layer) {
  // HPBar sits on the root, while the fills and the number hang under Background, so hiding that
  // one child takes them along and leaves the component's own object alone.
  engine::GameObject& root = Child(parent, "HPBar", at);
  auto& bar = root.AddComponent<HPBar>();
  engine::GameObject& back = Child(root, "Background", {0, 0});
  Picture(back, "fx/hpbar/back", layer, 20).size = look.size;
  // Both fills have their origin on the background's left edge, at x = -0.4 for a bar 0.8 wide.
  // Scaling them in x then moves the right end alone, which relies on the fill sprite being drawn
  // rightwards from its origin.
  const engine::Vec2 left{-look.size.x * 0.5f, 0};
  engine::GameObject& fore = Child(back, "Fore", left);
  auto& foreFill = Picture(fore, "fx/hpbar/fill", layer, 21);
  foreFill.size = look.size;
  foreFill.color = {1.0f, 0.95f, 0.75f, 1};
  engine::GameObject& core = Child(back, "Core", left);
  auto& coreFill = Picture(core, "fx/hpbar/fill", layer, 22);
  coreFill.size = look.size;
  coreFill.color = look.fill;
  // Placed from the bar's top edge, so it clears bars of either height: 0.05 + 0.16 = 0.21 above
  // the centre for a unit, 0.11 + 0.16 = 0.27 for a base.
  engine::GameObject& number = Child(back, "Number", {0, look.size.y * 0.5f + 0.16f});
  auto& text = number.AddComponent<engine::TextMesh>();
  text.fontSize = look.fontSize;
  text.bold = true;
  bar.hpBackgroundValue = &back.transform();
  bar.hpForeValue = &fore.transform();
  bar.hpCoreValue = &core.transform();
  bar.hpCoreFill = &coreFill;
  bar.hpTxt = &text;
  return bar;
}

// Physics, sound and behaviour go on the root, the pictures under a View child. The order matters
// where one part is handed to another: the Animator must exist before UnitAnimation takes it from
// the unit, and the sprites before BodyComponent lists them.
void BuildUnit(engine::GameObject& root, const UnitTemplate& look, const UnitConfig* config) {
  root.SetTag("Unit");
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  auto& collider = root.AddComponent<engine::CircleCollider2D>();
  collider.radius = look.colliderRadius;
  collider.offset = look.colliderOffset;

  auto& unit = root.AddComponent<UnitController>();
  unit.rigidbody2D = &body;
  unit.animator = &root.AddComponent<engine::Animator>();
  unit.unitSfx = &root.AddComponent<engine::AudioSource>();
  unit.unitConfig = config;
  unit.trackingDistance = look.trackingDistance;
  unit.attackDistance = look.attackDistance;
  unit.fireTrigger = look.fireTrigger;
  unit.attackTimer = look.attackTimer;
  // The authored number becomes the enum value without a range check, so the asset's numbers and
  // the values of ATTACK_TYPE have to change together.
  unit.currentAttackType = static_cast<UnitController::ATTACK_TYPE>(look.attackType);
  // A child of the root and not of View, so the authored firing point is not multiplied by the
  // template's scale.
  unit.firePos = &Child(root, "FirePos", look.firePos).transform();

  // The picture: a shadow and the three parts, sorted as one unit on the battle layer. The
  // template's scale applies to the picture only, not to the physics.
  auto& group = root.AddComponent<engine::SortingGroup>();
  // The orders below rank the parts inside the unit: shadow -1, body 0, weapon 1, head 2.
  group.SetSortingLayerName("Battle");
  engine::GameObject& view = Child(root, "View", {0, 0});
  view.transform().SetLocalScale({look.scale, look.scale, 1});
  engine::GameObject& shadow = Child(view, "Shadow", {0, 0.02f});
  Picture(shadow, "fx/unit-shadow", "Battle", -1);
  engine::GameObject& bodyObject = Child(view, "Body", {0, 0});
  auto& bodySprite = Picture(bodyObject, look.bodySprite.name, "Battle", 0);
  engine::GameObject& weaponObject = Child(view, "Weapon", {0, 0});
  auto& weaponSprite = Picture(weaponObject, look.weaponSprite.name, "Battle", 1);
  // The head hangs under Body, so it follows whatever moves the body, while the weapon is a
  // sibling that can move by itself. Order 2 draws the head over the weapon too.
  auto& headSprite = Picture(Child(bodyObject, "Head", {0, 0}), look.headSprite.name, "Battle", 2);

  auto& parts = root.AddComponent<BodyComponent>();
  // The shadow is left out of the list, so whatever is applied to the listed sprites does not
  // reach it.
  parts.spriteArr = {&bodySprite, &weaponSprite, &headSprite};
  parts.bodyPart = &bodySprite;
  parts.headPart = &headSprite;
  parts.weapon = &weaponSprite;
  unit.bodyComponent = &parts;

  auto& sort = root.AddComponent<SortUnit>();
  sort.shadowTransform = &shadow.transform();
  sort.sortingGroup = &group;

  auto& animation = root.AddComponent<UnitAnimation>();
  animation.animator = unit.animator;
  animation.body = &bodyObject.transform();
  animation.weapon = &weaponObject.transform();

  // Hung on the root, so a large or small unit keeps a bar of the same size at the authored
  // offset.
  unit.hpBar = &BuildHealthBar(root, look.hpBarOffset, {{0.8f, 0.1f}, {0.35f, 0.85f, 0.3f, 1}, 18}, "BattleForeground");
}

// A base gets no Rigidbody2D, which leaves its collider static. Picture, collider, spawn point and
// explosion point are children of their own, each placed by its authored offset from the root.
void BuildBase(engine::GameObject& root, const BaseTemplate& look) {
  auto& tower = root.AddComponent<TowerController>();
  tower.unitSfx = &root.AddComponent<engine::AudioSource>();
  engine::GameObject& view = Child(root, "View", look.viewOffset);
  auto& picture = Picture(view, look.sprite.name, "Default", 0);
  picture.size = look.viewSize;
  tower.viewTrans = &view.transform();
  auto& parts = root.AddComponent<BodyComponent>();
  // With one picture for the whole base, the list has a single entry and the body, head and weapon
  // pointers are not set.
  parts.spriteArr = {&picture};
  tower.bodyComponent = &parts;
  engine::GameObject& colliderObject = Child(root, "Collider", look.colliderOffset);
  auto& collider = colliderObject.AddComponent<engine::BoxCollider2D>();
  collider.size = look.colliderSize;
  tower.baseCollider = &collider;
  tower.spawnPoint = &Child(root, "SpawnPoint", look.spawnPoint).transform();
  tower.explosionPos = &Child(root, "ExplosionPos", look.explosionPos).transform();
  tower.hpBar =
      &BuildHealthBar(root, look.hpBarOffset, {{2.4f, 0.22f}, {0.9f, 0.3f, 0.25f, 1}, 30}, "BattleForeground");
  // Kept as a name and not as an object; explosion templates are registered under their names
  // further down.
  tower.deathExplosion = look.deathExplosion.name;
}

void BuildMap(engine::GameObject& root, const MapTemplate& look) {
  Picture(Child(root, "Background", {0, 0}), look.background.name, "Background", 0).size = look.backgroundSize;
  for (const BoundBox& bound : look.bounds) {
    // One object per bound, since tag and layer belong to the object and a hit on any of the boxes
    // must identify itself as the map's edge. An empty list leaves a map with a picture and no
    // edges.
    engine::GameObject& box = Child(root, "Bound", bound.position);
    box.SetTag("BoundMap");
    box.SetLayer(look.boundLayer);
    box.AddComponent<engine::BoxCollider2D>().size = bound.size;
  }
}

// A missile is a dynamic trigger body moved by hand: Box2D reports contacts only where one
// side is dynamic, and the bases' colliders are static.
void BuildProjectile(engine::GameObject& root, const ProjectileTemplate& look) {
  root.SetLayer(look.layer);
  root.AddComponent<engine::Rigidbody2D>();
  auto& collider = root.AddComponent<engine::CircleCollider2D>();
  collider.radius = look.colliderRadius;
  // A trigger reports the overlap without a physical response, so a missile does not push what it
  // hits.
  collider.isTrigger = true;
  auto& missile = root.AddComponent<Projectile>();
  missile.isArrow = look.isArrow;
  missile.genExplosion = look.genExplosion;
  engine::GameObject& view = Child(root, "View", {0, 0});
  view.transform().SetLocalScale({look.scale, look.scale, 1});
  Picture(view, look.sprite.name, "BattleForeground", 0);
}

// The scale can go on the root here, because the object has no collider that it would distort.
// Order 5 puts the stain above the map's background, which has order 0 on the same layer.
void BuildBloodSplatter(engine::GameObject& root, const BloodSplatterTemplate& look) {
  root.transform().SetLocalScale({look.scale, look.scale, 1});
  // On the ground, under the units.
  root.AddComponent<BloodSplatter>().bloodSprite = &Picture(root, look.sprite.name, "Background", 5);
}

engine::ParticleSystem2D& Particles(engine::GameObject& object, int count, float speed, float lifetime,
                                    engine::Color color) {
  auto& particles = object.AddComponent<engine::ParticleSystem2D>();
  particles.SetSortingLayerName("Effects");
  particles.burstCount = count;
  particles.speedMin = speed * 0.5f;
  particles.speedMax = speed;
  particles.lifetimeMin = lifetime * 0.6f;
  particles.lifetimeMax = lifetime;
  particles.startColor = color;
  particles.endColor = color.WithAlpha(0);
  return particles;
}

// The scale goes on the Flash child, apart from the particles on the root, which take their speed
// and lifetime straight from the template.
void BuildExplosion(engine::GameObject& root, const ExplosionTemplate& look) {
  engine::GameObject& flash = Child(root, "Flash", {0, 0});
  flash.transform().SetLocalScale({look.scale, look.scale, 1});
  auto& sprite = Picture(flash, look.sprite.name, "Effects", 0);
  flash.AddComponent<FlashVfx>().sprite = &sprite;
  Particles(root, look.particleCount, look.particleSpeed, look.particleLifetime, look.color);
  root.AddComponent<DestroyVfx>();
}

// Negative gravity pulls the drops down, as y points up in the world. How long the object lasts is
// authored apart from the particles' lifetime.
void BuildBloodEffect(engine::GameObject& root, const BloodEffectTemplate& look) {
  auto& particles = Particles(root, look.particleCount, look.particleSpeed, look.particleLifetime, look.color);
  particles.gravity = -6;
  root.AddComponent<AutoDestroy>().destroyTime = look.destroyTime;
}

// A coin the battle screen flies into its counter.
void BuildFlyingCoin(engine::GameObject& root) {
  engine::RectTransform::Require(root).SetSizeDelta({64, 64});
  auto& image = root.AddComponent<engine::Image>();
  image.SetSprite("ui/icon/coin");
  // A coin crossing the screen must not catch presses meant for the buttons beneath it.
  image.SetRaycastTarget(false);
  root.AddComponent<FlyingCoin>();
}

// Works for any entry type with a `name`, given a build function that takes the root and that
// type. The closure keeps a reference to the vector's element, so the vector must not be resized
// or destroyed afterwards; `build` is copied.
template <class Look, class BuildFn>
void RegisterAll(engine::TemplateLibrary& library, const std::vector<Look>& looks, BuildFn build) {
  for (const Look& look : looks) {
    library.Register({look.name, [&look, build](engine::GameObject& root) { build(root, look); }});
  }
}

}  // namespace

// Units have a loop of their own because BuildUnit takes a third argument, the unit's config,
// which is looked up once here and not at each instantiation.
void RegisterObjectTemplates(engine::TemplateLibrary& library, const GameAssets& assets) {
  for (const UnitTemplate& look : assets.templates.units) {
    const UnitConfig* config = UnitUsing(assets, look.name);
    library.Register({look.name, [&look, config](engine::GameObject& root) { BuildUnit(root, look, config); }});
  }
  const TemplatesConfig& t = assets.templates;
  RegisterAll(library, t.bases, BuildBase);
  RegisterAll(library, t.maps, BuildMap);
  RegisterAll(library, t.projectiles, BuildProjectile);
  RegisterAll(library, t.bloodSplatters, BuildBloodSplatter);
  RegisterAll(library, t.explosions, BuildExplosion);
  RegisterAll(library, t.bloodEffects, BuildBloodEffect);
  library.Register({kFlyingCoinTemplate, BuildFlyingCoin});
  RegisterCardTemplates(library);
}
