#pragma once

#include "config/AssetRefs.h"
#include "config/FieldChecks.h"
#include "platform/engine/Math.h"

// The main camera's framing: orthographic, looking along +z at the lane.
struct CameraFraming {
  float orthographicSize{};  // half the visible height, world units
  engine::Vec2 aspect;       // width : height of the screen, e.g. 16 : 9
  engine::Vec3 position;

  float HalfWidth() const { return orthographicSize * aspect.x / aspect.y; }

  static constexpr const char* kRecordName = "CameraFraming";
  template <class V>
  void Fields(V& v) {
    v("orthographicSize", orthographicSize, check::positive);
    v("aspect", aspect, check::PositiveSize{"an aspect ratio is positive"});
    v("position", position);
  }
};

// Each base stands this far outside its edge of the camera's view, level with the camera.
inline constexpr float kBaseOutsideView = 0.25f;

// The blood effect pool.
struct PoolSettings {
  int initAmount{};            // effects made up front
  TemplateRef bloodVfxPrefab;  // a blood effect template
  int maxUnitsPerSide{};       // live units a side may have; spawns beyond it are skipped

  static constexpr const char* kRecordName = "PoolManager";
  template <class V>
  void Fields(V& v) {
    v("initAmount", initAmount, check::Count{0});
    v("bloodVfxPrefab", bloodVfxPrefab);
    v("maxUnitsPerSide", maxUnitsPerSide, check::Count{1});
  }
};

// The free-reward counter's authored values.
struct FreeAdsTimerSettings {
  int DefaultFreeAds{};     // capacity on a first run
  bool SimpleHourFormat{};  // show whole hours above one hour

  static constexpr const char* kRecordName = "FreeAdsTimer";
  template <class V>
  void Fields(V& v) {
    v("DefaultFreeAds", DefaultFreeAds, check::Count{0});
    v("SimpleHourFormat", SimpleHourFormat);
  }
};

// Authored values of the main scene's objects (scene.json).
struct SceneConfig {
  CameraFraming camera;
  PoolSettings poolManager;
  FreeAdsTimerSettings freeAdsTimer;

  static constexpr const char* kRecordName = "SceneConfig";
  template <class V>
  void Fields(V& v) {
    v("camera", camera);
    v("PoolManager", poolManager);
    v("FreeAdsTimer", freeAdsTimer);
  }
};
