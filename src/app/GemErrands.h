#pragma once

class GameManager;
struct UIManager;

namespace engine {
class Scene;
}

namespace app {

// The gem part of the progressing bot's visit home, through the real controls, one press a
// frame: on the Shop tab it claims the free gem reward while one is available; on the Card
// tab it draws single cards while the gems cover one, closing each draw's result, and levels
// up every card whose duplicates allow it. Locked tabs are skipped. A visit cut short by its
// frame limit (a balance that covers millions of draws) still closes the card screens it
// opened, so that nothing is left standing over the bar.
class GemErrands {
 public:
  // A visit stops pressing after this many frames, then closes what it left open.
  static constexpr int kFrameLimit = 3600;
  // Frames it then has to close the card screens; after that it ends whatever still stands.
  static constexpr int kLeaveFrameLimit = 600;
  // Frames between two presses on the Card tab: its popups pop in and out in a quarter second.
  static constexpr int kSettleFrames = 30;

  void Begin();
  // One frame; true once the errands are done.
  bool Step(engine::Scene& scene, GameManager& game, const UIManager& screens);
  // Gems spent on draws since the last call.
  int TakeGemsSpent();

 private:
  enum class Stage { OpenShop, ClaimFree, OpenCards, Spend, Leave, Done };

  bool ClaimFree(engine::Scene& scene, GameManager& game);
  bool Spend(engine::Scene& scene, GameManager& game, const UIManager& screens);
  // Closes a draw's result or a card's details left open; false once neither stands.
  bool CloseCardScreens(engine::Scene& scene, const UIManager& screens);

  Stage stage_ = Stage::Done;
  int frames_ = 0;
  int settle_ = 0;
  int gemsSpent_ = 0;
};

}  // namespace app
