#include "net/ChargeResponses.h"

#include "util/GameDevice.h"
#include "util/JsonHelper.h"

namespace {

// A missing end counts as no window, and the end second itself is already outside: end 100 holds
// for now 99, not for 100.
bool BeforeEnd(const std::optional<int>& end, int now) { return end && now < *end; }

}  // namespace

bool ChargeCreateResponse::Data::IsInRisk(int now) const {
  return IsRiskStep() && BeforeEnd(risk_charge_end_time, now);
}

bool CraeteOrderPayCResponse::Data::IsInRisk(int now) const {
  return IsRiskStep() && BeforeEnd(risk_charge_end_time, now) && !except_risk_control;
}

std::string CraeteOrderPayCResponse::Data::GetExtraParamJson(const engine::DeviceServices* device) {
  using engine::json::Value;
  if (!extra_params) extra_params.emplace();
  auto& map = *extra_params;
  const bool added =
      map.TryAdd("user_agent", Value(GameDevice::OperatingSystem(device))) &&
      map.TryAdd("platform", Value("Android")) && map.TryAdd("app_vesion", Value(GameDevice::AppVersion(device))) &&
      map.TryAdd("device_model", Value(GameDevice::DeviceModel(device))) && map.TryAdd("mobile_uid", Value(0)) &&
      map.TryAdd("language", Value(GameDevice::SystemLanguage(device))) && map.TryAdd("client_ips", Value(0));
  return added ? JsonHelper::ToJson(map) : std::string();
}

std::string ChargeCreateCreditResponse::Data::ChannelName() {
  if (!_channel.empty()) return _channel;
  if (order_id.empty()) return {};
  // "card_pay_17" gives "card_pay"; "_17" gives "" because nothing precedes the underscore.
  size_t last = order_id.rfind('_');
  if (last == std::string::npos || last == 0) return {};
  _channel = order_id.substr(0, last);
  return _channel;
}

std::string ChargeCreateCreditResponse::Data::ErrorEx() const {
  if (!error_code) return {};
  // Code 400 replaces the server's text with a fixed word.
  if (*error_code == 400) return "Fail";
  return Error();
}

std::vector<ChargeChannel> ChargeChannelPayCResponse::ToChargeChannels() const {
  std::vector<ChargeChannel> channels;
  for (const auto& [key, value] : data.channel_list) channels.push_back({key, {}, {}});
  return channels;
}
