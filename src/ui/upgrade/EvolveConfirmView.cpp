#include "ui/upgrade/EvolveConfirmView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"
#include "ui/upgrade/UpgradeView.h"

void EvolveConfirmView::InitView() {
  const DataManager& data = *context->data;
  if (questionTxt) questionTxt->SetText("Evolve to the " + data.NextAge().Name + "?");
  if (priceTxt) priceTxt->SetText(Common::ConvertPrice(data.EvolveCost()));
}

void EvolveConfirmView::Confirm() {
  if (!isShow) return;
  HideView();
  UpgradeView& upgrade = *context->screens.upgradeView;
  if (upgrade.Evolute()) upgrade.Celebrate();
}

void EvolveConfirmView::Cancel() {
  if (!isShow) return;
  PlaySound(&AudioManager::PlayBtnDown);
  HideView();
}
