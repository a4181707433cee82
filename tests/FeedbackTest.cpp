// Every press gets an answer a player can see: what it bought pops, a press that is refused
// shakes the control, and a reward waiting to be claimed pulses.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "support/ShellFixture.h"
#include "ui/cards/CardDetailsView.h"
#include "ui/common/Feedback.h"
#include "ui/home/DailyTaskView.h"

namespace {

constexpr const char* kUpgrades = "Canvas/UpgradeView/Page/Pages/Upgrades/";

enum class Answer { Pop, Shake };

}  // namespace

class PressFeedback : public ShellFixture {
 protected:
  // Presses `control` and follows `element` (the control itself when empty) for a moment:
  // what it did, and that it came back to rest where it was.
  void ExpectAnswer(const std::string& control, const std::string& element, Answer answer) {
    SCOPED_TRACE(control);
    engine::GameObject* moved = scene().Find(element.empty() ? control : element);
    ASSERT_NE(moved, nullptr);
    const engine::Vec3 at = moved->transform().localPosition(), scale = moved->transform().localScale();
    ASSERT_TRUE(Click(control));
    Seconds(0.07);
    if (answer == Answer::Shake) {
      EXPECT_GT(std::abs(moved->transform().localPosition().x - at.x), 3) << "it shakes";
      EXPECT_FLOAT_EQ(moved->transform().localScale().x, scale.x);
    } else {
      EXPECT_GT(moved->transform().localScale().x, scale.x * 1.05f) << "it pops";
      EXPECT_FLOAT_EQ(moved->transform().localPosition().x, at.x);
    }
    Seconds(0.5);
    EXPECT_FLOAT_EQ(moved->transform().localPosition().x, at.x) << "back at rest";
    EXPECT_FLOAT_EQ(moved->transform().localScale().x, scale.x);
  }
};

TEST_F(PressFeedback, ALockedTabShakesAndAMissionNotDueIsFadedAndShakes) {
  LaunchToHome();  // a new player: every tab but Battle is locked
  Seconds(0.2);
  ExpectAnswer("Canvas/BottomView/Bar/CardTab", "", Answer::Shake);
  // Pressed twice in a row, it shakes from where it rests, not from where the first shake
  // had got to.
  engine::Transform& store = scene().Find("Canvas/BottomView/Bar/StoreTab")->transform();
  const float rest = store.localPosition().x;
  ASSERT_TRUE(Click("Canvas/BottomView/Bar/StoreTab"));
  Seconds(0.05);
  ASSERT_TRUE(Click("Canvas/BottomView/Bar/StoreTab"));
  Seconds(0.05);
  EXPECT_NE(store.localPosition().x, rest);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(store.localPosition().x, rest);

  DailyTaskView& daily = *ui().dailyTaskView;
  EXPECT_FLOAT_EQ(daily.claimGroup->alpha(), DailyTaskView::kClaimOffAlpha);
  EXPECT_FALSE(Feedback::Of(*daily.claimBtn).pulsing());
  ExpectAnswer("Canvas/DailyTaskView/Card/Claim", "", Answer::Shake);
}

TEST_F(PressFeedback, ADueMissionPulsesUntilItIsClaimed) {
  store().SetInt("TaskProgress0", assets.dailyTaskConfig.dailyTaskList[0].taskTotal);
  LaunchWithTutorialDone();
  DailyTaskView& daily = *ui().dailyTaskView;
  EXPECT_FLOAT_EQ(daily.claimGroup->alpha(), 1);
  EXPECT_TRUE(Feedback::Of(*daily.claimBtn).pulsing());
  float largest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    largest = std::max(largest, daily.claimBtn->transform().localScale().x);
  }
  EXPECT_GT(largest, 1.05f);
  ASSERT_TRUE(Click("Canvas/DailyTaskView/Card/Claim"));
  Seconds(0.1);
  EXPECT_FALSE(Feedback::Of(*daily.claimBtn).pulsing());
  EXPECT_FLOAT_EQ(daily.claimBtn->transform().localScale().x, 1) << "back at its size";
}

TEST_F(PressFeedback, APurchasePopsWhatItBoughtAndOneTheBalanceDoesNotCoverShakesItsButton) {
  store().SetInt(assets.gameConfig.coinCacheTag, 0);
  store().SetInt("UnlockCard0", 1);
  store().SetInt("CardLevel0", 1);
  store().SetInt("CardProgress0", 1);  // one duplicate short of level 2
  LaunchWithTutorialDone();
  ASSERT_TRUE(OpenTab("UpgradeTab"));
  const std::string up = kUpgrades;
  ExpectAnswer(up + "Food/Button", "", Answer::Shake);
  ExpectAnswer(up + "Slot1/Unlock", "", Answer::Shake);
  ASSERT_TRUE(Click("Canvas/UpgradeView/Page/Header/EvolutionButton"));
  ExpectAnswer("Canvas/UpgradeView/Page/Pages/Evolution/Evolve", "", Answer::Shake);
  ASSERT_TRUE(OpenTab("CardTab"));
  ExpectAnswer("Canvas/CardCollectionView/Page/Header/DrawOne", "", Answer::Shake);
  ASSERT_TRUE(Click("Canvas/CardCollectionView/Page/Cards/Content/Card0"));
  Seconds(0.3);
  const std::string levelUp = "Canvas/CardDetailsView/Box/Info/LevelUp";
  ExpectAnswer(levelUp, "", Answer::Shake);
  data().UpgradeCard(0);
  ui().cardDetailsView->Refresh();
  ExpectAnswer(levelUp, "Canvas/CardDetailsView/Box/Art", Answer::Pop);
  ui().cardDetailsView->HideView();
  Seconds(0.3);

  SetCoins(1000000);
  ASSERT_TRUE(OpenTab("UpgradeTab"));
  ExpectAnswer(up + "Food/Button", up + "Food/Value", Answer::Pop);
  ExpectAnswer(up + "Stronghold/Button", up + "Stronghold/Value", Answer::Pop);
  ExpectAnswer(up + "Slot1/Unlock", up + "Slot1", Answer::Pop);
}
