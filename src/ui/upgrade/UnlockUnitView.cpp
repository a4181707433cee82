/*
 * Switches one unit slot between its locked and unlocked looks and sells the unlock for coins.
 * UnlockView and LockView both call FillUnit, so the unit's texts and picture are written in
 * either state, and ShowStats then decides whether the name and numbers are seen. unitIndex must
 * be a valid index into the player's age before any of these run.
 */
#include "ui/upgrade/UnlockUnitView.h"
#include "ui/common/UIManager.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/common/AffordColor.h"
#include "ui/common/AudioManager.h"
#include "ui/common/ValueText.h"
#include "ui/common/Visibility.h"

namespace {

// A stat text is shown and hidden with its parent (the stat's icon and frame).
void SetStatShown(engine::Text* text, bool shown) {
  if (!text) return;
  engine::Transform* parent = text->transform().parent();
  // A text without a parent is shown and hidden by itself.
  ShowElement(parent ? &parent->gameObject() : &text->gameObject(), shown);
}

}  // namespace

int UnlockUnitView::Price() const {
  return context->data->PlayerAge().unitData[static_cast<size_t>(unitIndex)].priceUpgrade;
}

void UnlockUnitView::FillUnit() {
  const StageConfig& age = context->data->PlayerAge();
  const UnitConfig& unit = age.Units[static_cast<size_t>(unitIndex)];
  if (unitName) unitName->SetText(unit.unitName);
  if (unitIcon) unitIcon->SetSprite(age.unitIcons[static_cast<size_t>(unitIndex)].name);
  // The kind's own numbers, before the age's power and the cards.
  if (damageTxt) damageTxt->SetText(ValueText(unit.damage));
  if (hpTxt) hpTxt->SetText(ValueText(unit.hP));
}

void UnlockUnitView::ShowStats(bool shown) {
  // The name is switched on its own object, not through its parent as the two stats are.
  if (unitName) unitName->gameObject().SetActive(shown);
  SetStatShown(damageTxt, shown);
  SetStatShown(hpTxt, shown);
}

void UnlockUnitView::UnlockView() {
  ShowElement(unlockBtn ? &unlockBtn->gameObject() : nullptr, false);
  ShowElement(lockFrame, false);
  ShowElement(unlockFrame, true);
  FillUnit();
  ShowStats(true);
}

void UnlockUnitView::LockView() {
  ShowElement(unlockBtn ? &unlockBtn->gameObject() : nullptr, true);
  ShowElement(lockFrame, true);
  ShowElement(unlockFrame, false);
  FillUnit();
  ShowStats(false);
  const int price = Price();
  if (unlockPrice) unlockPrice->SetText(Common::ConvertPrice(price));
  const DataManager& data = *context->data;
  // Coins equal to the price count as enough, the same bound UnlockItem applies.
  if (unlockBtn) unlockBtn->SetColor(AffordColor(data, data.coinCache() >= price));
}

bool UnlockUnitView::UnlockItem() {
  GameManager& game = *context->game;
  DataManager& data = *game.dataManager;
  const int price = Price();
  if (data.coinCache() < price) return false;
  data.SubCoin(price);
  data.UnlockUnit(unitIndex);
  UnlockView();
  // The callback comes after the coins are taken and the unit is unlocked, so a page that
  // recolours in it reads the reduced balance.
  if (unlocked) unlocked();
  PlaySound(&AudioManager::PlayBtnDown);
  return true;
}
