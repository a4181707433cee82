#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/DataResponse.h"

// One purchasable deposit package, carried from the shop through the deposit dialog and the
// checkout to the charge result.
struct ChargeMallCommodity {
  int id = 0;
  std::string type;
  double amount = 0;
  std::map<std::string, double> extra_items;
  int posision = 0;
  std::optional<int> first_buy;
  std::string productId;
  int extra_recommend = 0;

  bool IsFirstBuy() const { return first_buy && *first_buy > 0; }
  int UseChannelRecommend() const { return extra_recommend > 0 ? 1 : 0; }
  double RewardCash() const { return Extra("1"); }
  double RewardDiamond() const { return Extra("2"); }
  double StartTime() const { return Extra("start_time"); }
  int PackId() const { return TruncateToInt(Extra("pack_id")); }
  int CardNum() const { return TruncateToInt(Extra("card_number")); }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("amount", amount);
    v("extra_items", extra_items);
    v("posision", posision);
    v("first_buy", first_buy);
    v("productId", productId);
    v("extra_recommend", extra_recommend);
  }

 private:
  // Toward zero; a server value beyond the int range is held at its end.
  static int TruncateToInt(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
  }
  double Extra(const std::string& key) const {
    auto it = extra_items.find(key);
    return it == extra_items.end() ? 0.0 : it->second;
  }
};

struct ChargeMallConfig {
  std::string diamond;

  template <class V>
  void Fields(V& v) {
    v("diamond", diamond);
  }
};

struct ChargeMallResponseData {
  std::vector<ChargeMallCommodity> list;
  ChargeMallConfig config;
  std::vector<ChargeMallCommodity> season_card_list;

  template <class V>
  void Fields(V& v) {
    v("list", list);
    v("config", config);
    v("season_card_list", season_card_list);
  }
};

// The game server's deposit catalogue ("charge/mall").
class ChargeMallResponse : public DataResponse<ChargeMallResponseData> {
 public:
  using Commodity = ChargeMallCommodity;
  using Config = ChargeMallConfig;
};

namespace CallbackDef {
// Beside the commodity it carries, since the other callback shapes sit below net/.
using OnCallBackParams1_Commodity = std::function<void(const ChargeMallResponse::Commodity& commodity)>;
}  // namespace CallbackDef
