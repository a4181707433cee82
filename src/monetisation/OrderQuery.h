#pragma once
// The pay-center order query that both payment dialogs make once a payment is committed.
#include <memory>
#include <optional>
#include <string>

#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "platform/engine/Object.h"
#include "util/DebugLog.h"

// Asks how `order_no` stands, through the pay center the dialog was handed, and hands a
// readable, unfailed answer to `onResult` of the dialog that asked (an answer that names no order is about `order_no`); an answer that does not read
// or says failed goes to `onFailed(true)`. A dialog that is gone by the time the answer comes
// hears nothing.
template <typename Dialog>
void QueryPayCenterOrder(Dialog& dialog, const std::string& order_no, const char* trace, const char* waitName,
                         void (Dialog::*onResult)(const NetWorkPayC::QueryOrderResponse&),
                         void (Dialog::*onFailed)(bool)) {
  engine::Ref<Dialog> self(&dialog);
  NetWorkPayC::PayCenterHttpManager* payCenter = dialog.payments->payCenter;
  auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(
      payCenter, order_no, [self, order_no, trace, onResult, onFailed](const std::string& text) {
        Dialog* ui = self.get();
        if (!ui) return;
        std::optional<NetWorkPayC::QueryOrderResponse> response =
            NetWorkPayC::PayCenterResponse::TryToObject<NetWorkPayC::QueryOrderResponse>(text, trace);
        if (!response || response->IsFailed()) {
          (ui->*onFailed)(true);
          return;
        }
        if (response->data.order_no.empty()) response->data.order_no = order_no;
        (ui->*onResult)(*response);
      });
  request->waitName = waitName;
  request->Get();
}

// The log line of an answered order that is not paid: its state and the pay center's error, if any.
inline void LogUnpaidOrder(const NetWorkPayC::QueryOrderResponse& response) {
  const std::string errorCode = response.error ? std::to_string(response.error->error_code) : std::string();
  const std::string errorMsg = response.error ? response.error->error_msg.value_or("") : std::string();
  DebugLog::Log(std::string(DebugLog::DepositError) + "ConfirmResult: status=" + std::to_string(response.data.status) +
                " error_code=" + errorCode + " tips_msg=" + errorMsg + DebugLog::End);
}
