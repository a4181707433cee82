#pragma once

#include <array>
#include <functional>
#include <string>

#include "config/StoreKeys.h"
#include "net/ChargeMallResponse.h"
#include "net/ServerSettings.h"
#include "util/Event.h"
#include "util/InstanceMonoBase.h"

class ServerTimeTool;

// The deposit configuration and the hub of charge results. On creation it asks for the
// Android permissions, sets the game clock and makes sure the player has a user id.
class FunctionDefine final : public InstanceMonoBase<FunctionDefine>, public NetWork::ServerSettings {
 public:
  using Commodity = ChargeMallResponse::Commodity;

  // `serverTime` is the clock of the scene it belongs to, which it sets on creation.
  explicit FunctionDefine(ServerTimeTool& serverTime) : serverTime_(serverTime) {}

  static constexpr const char* kUserIdKey = store_keys::kUserId;
  static constexpr int kUserIdMin = 10000;
  static constexpr int kUserIdEnd = 50000;  // exclusive
  static inline const std::array<std::string, 2> permissionStr = {"android.permission.READ_PHONE_STATE",
                                                                  "android.permission.ACCESS_NETWORK_STATE"};

  // Settings, set from the scene settings file; the server ones (and the user id, drawn on
  // creation) are the clients'.
  bool isPayCenter = false;
  std::string serverEmail;

  Event<const Commodity&> chargeSuccessCallBackParams1;
  Event<const Commodity&> chargeFailCallBackParams1;

  // The player's user id in `scene`; 0 before there is one.
  static int GetUserId(const engine::Scene& scene) { return UserIdOf(Instance(scene)); }
  // The same of the hub a payment object was handed; 0 without one.
  static int UserIdOf(const FunctionDefine* hub) { return hub ? hub->userId : 0; }

  // Called after every reported failure, so that the pending deposits are asked about again
  // (a failed query may have hidden a payment that went through).
  std::function<void()> afterChargeFailed;

  void OnChargeFailed(const Commodity& commodity, int errorCode, const std::string& errorMsg, bool isCallBack);
  void OnChargeSucc(const Commodity& commodity);

 protected:
  void OnInstanceAwake() override;

 private:
  ServerTimeTool& serverTime_;
};
