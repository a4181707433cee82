#pragma once

#include <vector>

#include "config/AssetRefs.h"
#include "config/Enums.h"
#include "config/FieldChecks.h"

// One attack sound family; only Clips is read, one clip drawn at random per play.
struct HitSfxContainer {
  ::AttackSfx AttackSfx{};
  float Volume{};
  std::vector<SoundRef> Clips;

  static constexpr const char* kRecordName = "HitSfxContainer";
  template <class V>
  void Fields(V& v) {
    v("AttackSfx", AttackSfx);
    v("Volume", Volume);
    v("Clips", Clips, check::notEmpty);
  }
};

// One impact sound family.
struct ImpactSfxContainer {
  ::ImpactSfx ImpactSfx{};
  float Volume{};
  std::vector<SoundRef> Clips;

  static constexpr const char* kRecordName = "ImpactSfxContainer";
  template <class V>
  void Fields(V& v) {
    v("ImpactSfx", ImpactSfx);
    v("Volume", Volume);
    v("Clips", Clips, check::notEmpty);
  }
};

// The sound set. HitSfxContainers is indexed by the AttackSfx number (25 entries),
// ImpactSfxContainers by the ImpactSfx number (8 entries, position 6 included).
struct SfxConfig {
  float BattleSfxMasterVolume{};  // declared, not read
  std::vector<HitSfxContainer> HitSfxContainers;
  std::vector<ImpactSfxContainer> ImpactSfxContainers;
  std::vector<SoundRef> BaseDestroyedClips;  // the first is the stronghold explosion
  SoundRef StartBattle;
  SoundRef WinBattle;  // declared, not read
  SoundRef Evolve;
  SoundRef BeveledButtonDown;  // declared, not read
  SoundRef BeveledButtonUp;    // declared, not read
  SoundRef TabButtonDown;
  SoundRef TabButtonUp;
  std::vector<SoundRef> CoinSpawn;      // declared, not read
  std::vector<SoundRef> CoinFly;        // declared, not read
  std::vector<SoundRef> CoinDrop;       // the first is played
  std::vector<SoundRef> CoinCollected;  // one drawn at random
  SoundRef CardUpgrade;
  SoundRef CardSummon;

  static constexpr const char* kRecordName = "SfxConfig";
  template <class V>
  void Fields(V& v) {
    v("BattleSfxMasterVolume", BattleSfxMasterVolume);
    v("HitSfxContainers", HitSfxContainers);
    v("ImpactSfxContainers", ImpactSfxContainers);
    v("BaseDestroyedClips", BaseDestroyedClips, check::notEmpty);
    v("StartBattle", StartBattle);
    v("WinBattle", WinBattle);
    v("Evolve", Evolve);
    v("BeveledButtonDown", BeveledButtonDown);
    v("BeveledButtonUp", BeveledButtonUp);
    v("TabButtonDown", TabButtonDown);
    v("TabButtonUp", TabButtonUp);
    v("CoinSpawn", CoinSpawn);
    v("CoinFly", CoinFly);
    v("CoinDrop", CoinDrop, check::notEmpty);
    v("CoinCollected", CoinCollected, check::notEmpty);
    v("CardUpgrade", CardUpgrade);
    v("CardSummon", CardSummon);
  }
};
