#pragma once

#include "monetisation/PaymentContext.h"
#include "platform/engine/Component.h"
#include "ui/common/UIManager.h"

class AdsControl;
class AudioManager;
class DataManager;
class GameManager;

// What the scene hands every view, panel and control of the interface when it builds them:
// the game and its progress store, the sounds, the ads, the payment objects (which the scene
// hands its dialogs, the checkout and the deposit recovery too), and the screen registry
// through which a view reaches the few others it calls. The scene owns the one context and keeps it
// beyond its last object, so a view holds a pointer to it and never looks a neighbour up.
struct SceneContext {
  GameManager* game = nullptr;
  DataManager* data = nullptr;
  AudioManager* audio = nullptr;
  AdsControl* ads = nullptr;
  PaymentContext payments;
  UIManager screens;
};

// Base of the interface's components: each is handed the scene's context when it is built,
// and a control built later (a card tile, a flying coin) by the view that builds it.
class ViewComponent : public engine::Component {
 public:
  SceneContext* context = nullptr;

 protected:
  // Plays one of the interface sounds, when the scene has its sounds.
  void PlaySound(void (AudioManager::*sound)()) const;
};
