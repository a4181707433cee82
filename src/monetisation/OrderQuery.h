#pragma once
// The pay-center order query that both payment dialogs make once a payment is committed.
#include <memory>
#include <optional>
#include <string>

#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "platform/engine/Object.h"

// Asks how `order_no` stands and hands a readable, unfailed answer to `onResult` of the dialog
// that asked; an answer that does not read or says failed goes to `onFailed(true)`. A dialog that
// is gone by the time the answer comes hears nothing.
template <typename Dialog>
void QueryPayCenterOrder(Dialog& dialog, const std::string& order_no, const char* trace, const char* waitName,
                         void (Dialog::*onResult)(const NetWorkPayC::QueryOrderResponse&),
                         void (Dialog::*onFailed)(bool)) {
  engine::Ref<Dialog> self(&dialog);
  NetWorkPayC::PayCenterHttpManager* payCenter = NetWorkPayC::PayCenterHttpManager::Instance(dialog.scene());
  auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(
      payCenter, order_no, [self, trace, onResult, onFailed](const std::string& text) {
        Dialog* ui = self.get();
        if (!ui) return;
        std::optional<NetWorkPayC::QueryOrderResponse> response =
            NetWorkPayC::PayCenterResponse::TryToObject<NetWorkPayC::QueryOrderResponse>(text, trace);
        if (!response || response->IsFailed()) {
          (ui->*onFailed)(true);
          return;
        }
        (ui->*onResult)(*response);
      });
  request->waitName = waitName;
  request->Get();
}
