#pragma once

#include <string_view>

// The path of every API the game calls, below each server's base address ("<base>/api/" for
// the game server, "<base>/api/v1/" for the pay center). The clients, the answer catalogue and
// the sandbox server all name them from here, so the three never drift apart.
namespace ApiName {

// Game server.
inline constexpr std::string_view ChargeChannel = "charge/channel";
inline constexpr std::string_view ChargeMall = "charge/mall";
// A charge launch: this prefix and the payment method's name.
inline constexpr std::string_view ChargeCreatePrefix = "charge/create/";
inline constexpr std::string_view ChargeCreatePaypal = "charge/create/paypal";
inline constexpr std::string_view ChargeCreateCredit = "charge/create/credit_card";
inline constexpr std::string_view ChargeWebviewCommit = "charge/webview/commit";
inline constexpr std::string_view ChargeRecommendChannel = "charge/recommend/channel";
inline constexpr std::string_view ChargeFormCommit = "charge/form/commit";
inline constexpr std::string_view PaymentUserChannel = "payment/user/channel";
inline constexpr std::string_view PaymentOrder = "payment/order";
inline constexpr std::string_view PaymentQuery = "payment/query";
inline constexpr std::string_view KycToken = "kyc/token";
inline constexpr std::string_view KycSubmit = "kyc/submit";
inline constexpr std::string_view KycInfo = "kyc/info";
inline constexpr std::string_view KycReward = "kyc/reward";
inline constexpr std::string_view KycStatus = "kyc/status";

// Pay center.
inline constexpr std::string_view PayCenterVersion = "v1";
inline constexpr std::string_view PaymentsPaypal = "payments/paypal";
inline constexpr std::string_view PaymentsCreditCard = "payments/credit_card";
inline constexpr std::string_view PayMerchant = "pay/merchant";
inline constexpr std::string_view PaymentsApplePay = "payments/apple_pay";
inline constexpr std::string_view ClientOrdersQuery = "client/orders/query";

}  // namespace ApiName
