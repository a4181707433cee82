/*
 * Prepares the player's session on creation and passes charge results on to their subscribers.
 * OnInstanceAwake requests the permissions not yet granted, sets the game clock from the device's
 * time in seconds and settles the user id.
 */
#include "monetisation/FunctionDefine.h"

#include <chrono>

#include "platform/device/Permissions.h"
#include "platform/engine/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "util/DebugLog.h"
#include "util/ServerTimeTool.h"

void FunctionDefine::OnInstanceAwake() {
  for (const auto& permission : permissionStr) {
    if (!engine::Permissions::HasUserAuthorizedPermission(permission)) {
      engine::Permissions::RequestUserPermission(permission);
    }
  }
  auto now = std::chrono::system_clock::now().time_since_epoch();
  serverTime_.Set(static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));

  userId = prefs().GetInt(kUserIdKey, 0);
  // 0 marks a missing id and lies outside the drawn range of 10000 to 49999. The draw is stored,
  // so later runs keep the same id.
  if (userId == 0) {
    userId = random().Range(kUserIdMin, kUserIdEnd);
    prefs().SetInt(kUserIdKey, userId);
  }
}

void FunctionDefine::OnChargeFailed(const Commodity& commodity, int, const std::string&, bool) {
  DebugLog::Log("OnChargeFailed commondity id = " + std::to_string(commodity.id));
  if (chargeFailCallBackParams1.HasSubscribers()) chargeFailCallBackParams1.Invoke(commodity);
  // Runs after the subscribers, so they have handled this failure before anything it sets off.
  if (afterChargeFailed) afterChargeFailed();
}

void FunctionDefine::OnChargeSucc(const Commodity& commodity) {
  if (chargeSuccessCallBackParams1.HasSubscribers()) chargeSuccessCallBackParams1.Invoke(commodity);
}
