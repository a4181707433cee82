#pragma once

#include <string>

// Names by which the configuration assets refer to things that are not assets themselves.
// They are plain names, resolved by the code that owns the named things; the loader only
// checks their form (and, for templates, that the template exists and is of the right kind).
//
// A name is one or more segments separated by "/", each made of lower-case letters, digits,
// "-" and "_" (for example "unit/stone/clubman/body").

// A sprite of the procedural atlas generated at start-up. The atlas draws each sprite from
// its name, so the names follow one scheme:
//   age/<age>                       the age's picture on the evolution page
//   unit/<age>/<kind>/body|head|weapon   the three tinted parts of a unit's body
//   icon/unit/<age>/<kind>          a unit slot's button picture
//   base/<age>                      a stronghold
//   map/<age>                       a battlefield background
//   missile/<kind>                  a missile (rock, arrow, bolt, cannonball, bullet, ...)
//   fx/<effect>                     effect sprites (blood splatter, explosion, ...)
//   card/<card>                     a card picture
//   icon/health|damage|food         the card stat icons
//   coin/<size>                     coin pictures (world, ui, s, m, l, xl, xxl)
// <age> is the age's key (stone, bronze, medieval, gunpowder, future), <kind> the unit
// kind's key, lower case with "-" between words.
struct SpriteRef {
  std::string name;
  bool operator==(const SpriteRef&) const = default;
};

// A sound clip synthesized at start-up, named by what it sounds like:
//   sfx/hit/<attack>/<n>      attack sounds, <attack> the AttackSfx name in lower case with
//                             "-" between words (sword-small, laser-gun, ...)
//   sfx/impact/<impact>/<n>   missile impact sounds, named the same way; the family at
//                             position 6, which has no ImpactSfx name, is "thud"
//   sfx/base/<event>/<n>      stronghold sounds; sfx/coin/<event>/<n> coin sounds
//   sfx/ui/<control>          button sounds; sfx/battle/<event>, sfx/card/<event>, sfx/evolve
// <n> counts the variants of one family from 1.
struct SoundRef {
  std::string name;
  bool operator==(const SoundRef&) const = default;
};

// An entry of the object templates asset (templates.json). Template names share one
// namespace across all kinds:
//   unit/<age>/<kind>   base/<age>   map/<age>   missile/<kind>   fx/<effect>
// An empty name means "none"; only a melee unit's missile may be none.
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};
