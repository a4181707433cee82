#include "net/CallPolicies.h"

#include "net/ApiNames.h"

namespace NetWork {

namespace {

struct PolicyRow {
  std::string_view api;
  CallPolicy policy;
};

// Every API whose calls are tried otherwise than its server's default. Money moves on the
// launches, commits and queries, so those are tried again after a lost answer.
constexpr PolicyRow kPolicies[] = {
    // Game server.
    {ApiName::ChargeWebviewCommit, {5, 0.0f, 150, true}},
    {ApiName::ChargeFormCommit, {1, 1.0f, 150, false}},
    {ApiName::PaymentQuery, {3, 0.0f, 60, true}},
    {ApiName::KycReward, {3, 1.0f, 15, false}},
    // Pay center.
    {ApiName::PaymentsPaypal, {5, 1.0f, 30, false}},
    {ApiName::PaymentsCreditCard, {5, 1.0f, 30, false}},
    {ApiName::PayMerchant, {5, 1.0f, 30, false}},
    {ApiName::PaymentsApplePay, {5, 1.0f, 30, false}},
    {ApiName::ClientOrdersQuery, {5, 2.0f, 60, false}},
};

}  // namespace

std::optional<CallPolicy> PolicyOf(std::string_view api) {
  for (const PolicyRow& row : kPolicies) {
    if (row.api == api) return row.policy;
  }
  return std::nullopt;
}

}  // namespace NetWork
