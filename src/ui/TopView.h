#pragma once

#include <string>

#include "ui/BaseView.h"

// The top bar: the coin and gem balances and the screen title.
class TopView final : public BaseView {
 public:
  std::string coinCacheTxt;
  std::string gemCacheTxt;
  std::string titleTxt;

  void InitView() override;
  void UpdateCoinTxt();
  void UpdateGemTxt();
  void UpdateCoinPanelVfx();
  void UpdateGemPanelVfx();
};
