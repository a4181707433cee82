#pragma once

#include <string>

// One channel launch of a deposit: what the deposit dialog and the card dialog send.
struct DepositChargeData {
  std::string name;  // the channel: "paypal" or "credit_card"
  std::string method;
  std::string merchant_id;
  std::string app_order_id;  // the game's own order id
  double amount = 0;         // US dollars
  std::string call_back_url;
  std::string currency;
  int charge_id = 0;  // the commodity id
};
