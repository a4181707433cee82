#pragma once

#include <string>
#include <vector>

#include "net/ChargeResponses.h"

// One checkout page: the channel and order it pays, the first address, the end markers and
// the page scripts (Base64 until DeBase64JS decodes them).
struct WebViewParams {
  std::string deposite_type;  // "paypal" or "credit_card"
  int charge_id = 0;
  std::string order_id;  // the app's or the game server's order id
  std::string order_no;  // the pay center's order number; empty on the game-server path
  std::string channel;   // cleared once a pay-center result is handled
  std::string url;
  std::string currency;
  // The payment has ended when the visited address contains one of these.
  std::vector<std::string> sub_string;
  std::vector<JavaScript> javascripts;

  // "USD" when no currency is set.
  std::string Currency() const { return currency.empty() ? "USD" : currency; }
  // Whether `address` contains an end marker; an empty marker matches nothing, so that a
  // blank entry cannot end every payment at its first page.
  bool CheckChargeEnd(const std::string& address) const;
  // The script of the first page script whose marker `address` contains; "" when none.
  std::string CheckEvaluateJavaScript(const std::string& address) const;
  // Replaces every script by its Base64 decoding.
  void DeBase64JS();
  // The scripts as the developer panel lists them, each marker in large red type.
  std::string JavaScriptsToString() const;
  // `channel`, or else the order id's part before its last "_" (kept in `channel`); "" when
  // neither gives one.
  std::string ChannelName();
};
