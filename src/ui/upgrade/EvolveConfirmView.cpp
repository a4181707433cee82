/*
 * Fills a dialog with the next age, the cost and the coins at stake, then closes it on either
 * answer. Confirm hands the evolution to UpgradeView, whose Evolute result decides whether
 * Celebrate runs.
 */
#include "ui/upgrade/EvolveConfirmView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"
#include "ui/upgrade/UpgradeView.h"

void EvolveConfirmView::InitView() {
  const DataManager& data = *context->data;
  if (questionTxt) questionTxt->SetText("Evolve to the " + data.NextAge().Name + "?");
  if (priceTxt) priceTxt->SetText(Common::ConvertPrice(data.EvolveCost()));
  // The price and whatever is left after paying: every coin goes.
  if (lossTxt) lossTxt->SetText("You lose all " + Common::ConvertPrice(data.coinCache()) + " of your coins.");
  if (cycleTxt) {
    // At the last age NextAge names the age the climb restarts from, so the same call serves the
    // question and this line.
    const bool lastAge = data.playerStage() == data.LastAge();
    cycleTxt->SetText(lastAge ? "This is the last age: evolving starts the climb again from the " +
                                    data.NextAge().Name + ", with your cards kept."
                              : "");
    cycleTxt->gameObject().SetActive(lastAge);
  }
}

void EvolveConfirmView::Confirm() {
  // A press outside a showing is ignored, so one showing leads to at most one Evolute call.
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
