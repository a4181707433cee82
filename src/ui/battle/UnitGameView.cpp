/*
 * Drives one unit button from the battle session: InitItem fills in cost and picture,
 * RefreshUnitView switches the mask as food changes, and GenerateUnit handles the press. The
 * session and unitIndex must be set before any of these run, since they are used unchecked.
 */
#include "ui/battle/UnitGameView.h"

#include "battle/BattleSession.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/battle/BattleView.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"

void UnitGameView::InitItem() {
  // The button starts masked and stays so until a RefreshUnitView finds the unit affordable.
  DisableUnit();
  if (foodTxt) foodTxt->SetText(std::to_string(session->UnitCost(unitIndex)));
  const StageConfig& age = session->data->PlayerAge();
  if (unitIcon) unitIcon->SetSprite(age.unitIcons[static_cast<size_t>(unitIndex)].name);
}

void UnitGameView::RefreshUnitView() {
  if (session->Affordable(unitIndex)) EnableUnit();
  else DisableUnit();
}

void UnitGameView::EnableUnit() {
  isEnable = true;
  if (maskItem) maskItem->SetActive(false);
}

void UnitGameView::DisableUnit() {
  isEnable = false;
  if (maskItem) maskItem->SetActive(true);
}

// The food is tested by the session, not through the button's look.
void UnitGameView::GenerateUnit() {
  if (!session->CanSend(unitIndex)) return;
  PlaySound(&AudioManager::PlayBtnDown);
  session->SendUnit(unitIndex);
  // The tutorial hears of the unit only after it was sent, so a refused press leaves the arrow up.
  if (tutorial::Follow(*session->data, TutorialEvent::UnitSent).hideArrow) {
    context->screens.battleView->HideArrow();
  }
}
