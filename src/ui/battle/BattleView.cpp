/*
 * Runs the battle screen: it mirrors the session's food, coins and bonus offer, shows the wave
 * banners and the outcome, and flies dropped coins to the counter. The session holds the numbers;
 * its food events refresh the text and the unit buttons, while the production meter is read anew
 * on each update. A dropped coin gets a sampled path and reports back on landing, and the session
 * then decides whether it counts. Follow must come before InitView, since it supplies the session.
 */
#include "ui/battle/BattleView.h"

#include <cmath>

#include "battle/BattleSession.h"
#include "battle/Common.h"
#include "config/GameAssets.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/battle/FlyingCoin.h"
#include "ui/battle/PauseView.h"
#include "ui/battle/UnitGameView.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"
#include "ui/common/Visibility.h"

namespace {

// A banner lasts 1 + 2 + 1 = 4 seconds: fade in, hold, fade out.
constexpr float kBannerFadeSeconds = 1.0f;
constexpr float kBannerHoldSeconds = 2.0f;
// Samples for each half of the arc, both ends included, so a path has 2 x 10 = 20 points.
constexpr int kArcSamples = 10;

}  // namespace

void BattleView::Follow(BattleSession& battle) {
  session = &battle;
  battle.foodChanged.Subscribe(this, &BattleView::OnFoodChanged);
  battle.foodProduced.Subscribe(this, &BattleView::OnFoodProduced);
}

void BattleView::InitView() {
  const DataManager& data = *session->data;
  startBattle = true;
  ShowElement(outcomePanel, false);
  for (size_t i = 0; i < unitGameViewArr.size(); ++i) {
    UnitGameView& button = *unitGameViewArr[i];
    // An age with fewer unit kinds than the screen has buttons shows only its own.
    bool unlocked = i < data.unlockUnit().size() && data.unlockUnit()[i] == 1 && i < data.PlayerAge().unitData.size();
    button.gameObject().SetActive(unlocked);
    // InitItem looks the unit up in the age's data, where a slot past the last kind has no entry.
    // It leaves the button masked until a food change refreshes it.
    if (unlocked) button.InitItem();
  }
  UpdateCoinTxt();
  UpdateFoodTxt();
  foodRewardValue = session->foodOffer().food;
  if (foodRewardTxt) foodRewardTxt->SetText(std::to_string(foodRewardValue));
  if (foodRewardBtn) foodRewardBtn->SetActive(session->foodOffer().offered);
  ShowElement(foodBonusQuestion, false);
  if (foodProductionProgress) foodProductionProgress->SetFillAmount(0);
}

// The meter keeps its last fill between battles; a new battle starts it empty.
void BattleView::Update() {
  if (foodProductionProgress) foodProductionProgress->SetFillAmount(session->foodMeter().fill());
}

void BattleView::OnFoodChanged() {
  UpdateFoodTxt();
  RefreshUnlockUnits();
}

// The tutorial points at the first unit button once the food nears its cost.
void BattleView::OnFoodProduced() {
  if (tutorial::PointsAtUnitButtons(*session->data, session->food())) ShowArrow();
}

void BattleView::UpdateCoinTxt() {
  if (coinInGameTxt) coinInGameTxt->SetText(Common::ConvertPrice(session->coinInGame()));
}

void BattleView::UpdateFoodTxt() {
  if (foodTxt) foodTxt->SetText(std::to_string(session->food()));
}

void BattleView::RefreshUnlockUnits() {
  for (UnitGameView* button : unitGameViewArr) button->RefreshUnitView();
}

void BattleView::ShowArrow() {
  if (arrowObj) arrowObj->SetActive(true);
}

void BattleView::HideArrow() {
  if (arrowObj) arrowObj->SetActive(false);
}

void BattleView::PauseGame() {
  PauseView& pause = *context->screens.pauseView;
  pause.InitView();
  pause.ShowView();
}

// Only asks; the gems are spent once WatchAds confirms.
void BattleView::AskFoodBonus() {
  PlaySound(&AudioManager::PlayBtnDown);
  if (foodBonusQuestionTxt) {
    foodBonusQuestionTxt->SetText("Buy " + std::to_string(foodRewardValue) + " food for " +
                                  std::to_string(kFoodBonusGems) + " gems?");
  }
  ShowElement(foodBonusQuestion, true);
}

void BattleView::CancelFoodBonus() {
  PlaySound(&AudioManager::PlayBtnDown);
  ShowElement(foodBonusQuestion, false);
}

bool BattleView::WatchAds() {
  PlaySound(&AudioManager::PlayBtnDown);
  return ShowRWVideoAds();
}

// No advertisement is involved: the bonus costs gems.
bool BattleView::ShowRWVideoAds() {
  // A refused purchase leaves the question and the offer button as they are.
  if (!session->BuyFoodBonus()) return false;
  ShowFoodBonusTaken();
  return true;
}

void BattleView::ClaimFoodReward() {
  if (session->ClaimFoodBonus()) ShowFoodBonusTaken();
}

// Shared end of buying and claiming: the offer button stays hidden until InitView asks the session
// again.
void BattleView::ShowFoodBonusTaken() {
  PlaySound(&AudioManager::PlayBtnUp);
  if (foodRewardBtn) foodRewardBtn->SetActive(false);
  ShowElement(foodBonusQuestion, false);
}

void BattleView::FadeWavePanel(int waveIndex) {
  // Indexes 0 and 1 read "Wave 1" and "Wave 2"; from 2 on the banner says "Final Wave".
  const bool ordinary = waveIndex <= 1;
  engine::TweenSystem& t = tweens();
  auto banner = [&t](engine::Graphic& graphic, engine::Color color) {
    // Stops a banner still running, whose closing step would otherwise hide the new one early.
    t.KillAll(graphic);
    graphic.gameObject().SetActive(true);
    graphic.SetColor(color.WithAlpha(0));
    engine::GameObject* object = &graphic.gameObject();
    t.CreateSequence(graphic)
        .Append(engine::FadeGraphic(t, graphic, 1.0f, kBannerFadeSeconds))
        .AppendInterval(kBannerHoldSeconds)
        .Append(engine::FadeGraphic(t, graphic, 0.0f, kBannerFadeSeconds))
        .OnComplete([object] { object->SetActive(false); });
  };
  if (wavePanel) banner(*wavePanel, ordinary ? normalWaveColor : finalWaveColor);
  if (waveTxt) {
    waveTxt->SetText(ordinary ? "Wave " + std::to_string(waveIndex + 1) : "Final Wave");
    banner(*waveTxt, engine::Color::White());
  }
}

void BattleView::SpawnCoin(engine::Vec3 spawnPos, int coinValue) {
  delayGetCoin = random().Range(0.75f, 1.5f);
  engine::GameObject* coin = scene().Instantiate(coinPrefab, {0, 0, 0});
  const engine::Camera* camera = scene().mainCamera();
  if (!coin || !coinRootPanel || !targetRoot || !camera) return;
  coinObj = &coin->transform();
  coinObj->SetParent(coinRootPanel, false);
  coinObj->SetLocalScale(engine::Vec3::One());
  // Projects a point shifted against the camera's forward direction, not the spawn point itself.
  engine::Vec3 screen = WorldToCanvasPosition(*camera, spawnPos - camera->transform().forward());
  coinObj->SetPosition({screen.x, screen.y, 0});

  arcPoint.clear();
  // Both ends are local positions, so they line up only while the coin panel and the target's
  // parent share one frame.
  const engine::Vec3 start = coinObj->localPosition();
  const engine::Vec3 end = targetRoot->localPosition();
  // Splitting the way here gives an S-curve: the first half bows downward by 100, the second
  // upward by 100.
  midlePoint = start + (end - start) * 0.5f;
  for (int i = 0; i < kArcSamples; ++i) {
    // Runs t through 0, 1/9, ... 1. The cast keeps the division from truncating to 0, and the
    // midpoint both closes this half and opens the next.
    arcPoint.push_back(SampleParabola(start, midlePoint, -100, static_cast<float>(i) / (kArcSamples - 1)));
  }
  for (int j = 0; j < kArcSamples; ++j) {
    arcPoint.push_back(SampleParabola(midlePoint, end, 100, static_cast<float>(j) / (kArcSamples - 1)));
  }
  if (auto* flying = coin->GetComponent<FlyingCoin>()) {
    flying->counter = coinImage;
    // The coin reports back later, when the view may be gone, so the callback checks the reference
    // first.
    flying->landed = [view = engine::Ref<BattleView>(this)](int value) {
      if (BattleView* live = view.get()) live->CoinLanded(value);
    };
    flying->StartFly(arcPoint, coinValue, delayGetCoin);
  }
}

void BattleView::CoinLanded(int coinValue) {
  // A coin the session refuses changes neither the counter nor plays a sound.
  if (!session->LandCoin(coinValue)) return;
  UpdateCoinTxt();
  PlaySound(&AudioManager::PlayCoinDrop);
}

void BattleView::EndInput() {
  if (canvasGroup) canvasGroup->SetInteractable(false);
}

void BattleView::ShowOutcome(bool won) {
  if (!outcomePanel) return;
  if (outcomeTxt) outcomeTxt->SetText(won ? "Victory!" : "Defeat");
  outcomePanel->SetActive(true);
  engine::Transform& panel = outcomePanel->transform();
  // Starts at 60% and grows to full size in 0.3 seconds; OutBack overshoots a little before it
  // settles.
  panel.SetLocalScale(engine::Vec3::One() * 0.6f);
  tweens().Scale(panel, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

void BattleView::LandCoinsInFlight() {
  // One sound for the whole batch, and none if no coin was dropped; the counter is refreshed
  // either way.
  if (ClearCoinsInFlight()) PlaySound(&AudioManager::PlayCoinDrop);
  UpdateCoinTxt();
}

void BattleView::DropCoinsInFlight() { ClearCoinsInFlight(); }

bool BattleView::ClearCoinsInFlight() {
  if (!coinRootPanel) return false;
  // Coins whose flight is over but whose counter pulse has not settled are inactive.
  bool any = false;
  // The |= does not short-circuit, so Drop still runs on the coins after the first success.
  for (FlyingCoin* coin : coinRootPanel->gameObject().GetComponentsInChildren<FlyingCoin>(true)) any |= coin->Drop();
  return any;
}

engine::Vec3 BattleView::WorldToCanvasPosition(const engine::Camera& camera, engine::Vec3 position) {
  return camera.WorldToScreenPoint(position);
}

engine::Vec3 BattleView::SampleParabola(engine::Vec3 start, engine::Vec3 end, float height, float t) {
  // Half a sine wave: 0 at both ends and the full height at t = 0.5, so consecutive arcs join
  // without a gap.
  const float bump = std::sin(engine::kPi * t) * height;
  const engine::Vec3 d = end - start;
  const engine::Vec3 base = start + d * t;
  // For a nearly level line the cross products below shrink towards zero and give no usable
  // direction, so the bump goes straight along y.
  if (std::fabs(start.y - end.y) < 0.1f) return base + engine::Vec3{0, bump, 0};
  const engine::Vec3 level{d.x, 0, d.z};
  const engine::Vec3 right = engine::Cross(d, level);
  engine::Vec3 up = engine::Cross(right, d);
  // Keeps the perpendicular pointing upward whether the line climbs or falls, so the sign of the
  // height alone decides which way the arc bows.
  if (end.y > start.y) up = -up;
  return base + up.Normalised() * bump;
}
