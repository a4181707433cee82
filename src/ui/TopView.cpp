#include "ui/TopView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "progress/DataManager.h"

void TopView::InitView() {
  UpdateCoinTxt();
  UpdateGemTxt();
}

void TopView::UpdateCoinTxt() { coinCacheTxt = Common::ConvertPrice(GameManager::instance->dataManager->coinCache); }

void TopView::UpdateGemTxt() { gemCacheTxt = std::to_string(GameManager::instance->dataManager->gems); }

void TopView::UpdateCoinPanelVfx() {}

void TopView::UpdateGemPanelVfx() {}
