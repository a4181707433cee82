/*
 * Checks the painted sprite atlas against what the game asks of it. The names come from the
 * shipped configuration and from the interface's own list; each is looked up in one shared atlas,
 * then interface sprites are checked for their slicing borders and unit kinds for pixels that tell
 * them apart.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "scene/art/GameArt.h"
#include "support/GameFixture.h"

namespace {

const engine::SpriteAtlas& GameAtlas() {
  // Built on first use and kept until the process ends, so the tests share one build and the
  // sprite pointers they take from it stay valid.
  static const engine::SpriteAtlas atlas = BuildGameAtlas();
  return atlas;
}

// Every sprite name the configuration assets hold, with where it was found.
std::map<std::string, std::string> AssetSpriteNames(const GameAssets& a) {
  std::map<std::string, std::string> names;
  auto add = [&](const SpriteRef& ref, const std::string& where) {
    // An unset reference asks for no sprite. When a name is used in several places, emplace keeps
    // the first, and a failure reports that place.
    if (!ref.name.empty()) names.emplace(ref.name, where);
  };
  for (const StageConfig& age : a.stageConfig) {
    add(age.Icon, "stages.json " + age.Name + " Icon");
    for (const SpriteRef& icon : age.unitIcons) add(icon, "stages.json " + age.Name + " unitIcons");
  }
  for (const CardDataConfig& card : a.cardData) add(card.cardIcon, "cards.json " + card.cardName);
  add(a.iconConfig.healthIcon, "icons.json");
  add(a.iconConfig.damageIcon, "icons.json");
  add(a.iconConfig.foodIcon, "icons.json");
  const CoinSpriteConfig& c = a.coinSpriteConfig;
  for (const SpriteRef* ref : {&c.WorldCoin, &c.Coin, &c.CoinS, &c.CoinM, &c.CoinL, &c.CoinXL, &c.CoinXXL, &c.Food}) {
    add(*ref, "coinsprites.json");
  }
  const TemplatesConfig& t = a.templates;
  for (const UnitTemplate& u : t.units) {
    for (const SpriteRef* ref : {&u.bodySprite, &u.headSprite, &u.weaponSprite}) add(*ref, "templates.json " + u.name);
  }
  for (const BaseTemplate& b : t.bases) add(b.sprite, "templates.json " + b.name);
  for (const MapTemplate& m : t.maps) add(m.background, "templates.json " + m.name);
  for (const ProjectileTemplate& p : t.projectiles) add(p.sprite, "templates.json " + p.name);
  for (const BloodSplatterTemplate& s : t.bloodSplatters) add(s.sprite, "templates.json " + s.name);
  for (const ExplosionTemplate& e : t.explosions) add(e.sprite, "templates.json " + e.name);
  return names;
}

}  // namespace

TEST(GameArt, EverySpriteTheAssetsNameIsPainted) {
  std::map<std::string, std::string> names = AssetSpriteNames(ShippedAssets());
  // Without a floor on the count, the loop below would pass even if no names had been collected.
  EXPECT_GT(names.size(), 100u);
  for (const auto& [name, where] : names) {
    EXPECT_NE(GameAtlas().Find(name), nullptr) << name << " (" << where << ")";
  }
}

TEST(GameArt, TheInterfaceSpritesExistAndPanelsSliceInNine) {
  for (const std::string& name : InterfaceSpriteNames()) {
    const engine::Sprite* sprite = GameAtlas().Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    // Both directions are checked: a sprite in this group must have a border and one outside it
    // must have none. "ui/button/battle" shares the button prefix but is drawn whole.
    bool sliced = name.starts_with("ui/panel/") || name.starts_with("ui/bar/") || name == "ui/rounded" ||
                  name == "ui/tab/back" || (name.starts_with("ui/button/") && name != "ui/button/battle");
    EXPECT_EQ(sprite->border.any(), sliced) << name;
    if (sliced) {
      // Strictly less, so a middle is left to stretch: borders of 10 and 10 on a sprite 20 wide
      // would fail.
      EXPECT_LT(sprite->border.left + sprite->border.right, sprite->pixels.w) << name;
      EXPECT_LT(sprite->border.bottom + sprite->border.top, sprite->pixels.h) << name;
    }
  }
}

TEST(GameArt, EveryUnitKindLooksDifferent) {
  // The painted pixels of body and weapon together, per kind: no two kinds may share them.
  std::set<std::vector<uint32_t>> seen;
  for (const UnitTemplate& unit : ShippedAssets().templates.units) {
    std::vector<uint32_t> pixels;
    for (const SpriteRef* part : {&unit.bodySprite, &unit.weaponSprite}) {
      const engine::Sprite* sprite = GameAtlas().Find(part->name);
      ASSERT_NE(sprite, nullptr) << part->name;
      const engine::AtlasPage& page = GameAtlas().pages()[static_cast<size_t>(sprite->page)];
      // The size goes in front of the pixels, width in the upper 16 bits: 64 by 32 gives
      // 0x00400020. Without it, a 2 by 3 and a 3 by 2 sprite of one colour would give the same six
      // values.
      pixels.push_back(static_cast<uint32_t>(sprite->pixels.w) << 16 | static_cast<uint32_t>(sprite->pixels.h));
      for (int y = 0; y < sprite->pixels.h; ++y) {
        for (int x = 0; x < sprite->pixels.w; ++x) {
          // A sprite is a rectangle within its page, so a step down one row is the page's width,
          // not the sprite's.
          pixels.push_back(page.pixels[static_cast<size_t>(sprite->pixels.y + y) * page.width + sprite->pixels.x + x]);
        }
      }
    }
    // insert reports false when an equal vector is already in the set. Heads are not part of it,
    // so two kinds that differ only in the head fail here.
    EXPECT_TRUE(seen.insert(std::move(pixels)).second) << unit.name << " looks like another kind";
  }
}
