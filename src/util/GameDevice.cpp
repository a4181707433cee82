#include "util/GameDevice.h"

#include <ctime>

#include "monetisation/FunctionDefine.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Scene.h"

namespace GameDevice {

engine::DeviceServices* Services() {
  FunctionDefine* hub = FunctionDefine::Instance();
  return hub ? hub->scene().GetSystem<engine::DeviceServices>() : nullptr;
}

std::string AppVersion() { return Services() ? Services()->appVersion() : std::string(); }
std::string EngineVersion() { return Services() ? Services()->engineVersion() : std::string(engine::kEngineVersion); }
std::string PlatformName() { return Services() ? Services()->platformName() : std::string(); }
std::string DeviceModel() { return Services() ? Services()->deviceModel() : std::string(); }
std::string OperatingSystem() { return Services() ? Services()->operatingSystem() : std::string(); }
std::string SystemLanguage() { return Services() ? Services()->systemLanguage() : std::string("Unknown"); }

long UtcOffsetSeconds() {
  if (engine::DeviceServices* device = Services()) return device->localTimeZone().utcOffsetSeconds;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  return localtime_r(&now, &local) ? local.tm_gmtoff : 0;
}

}  // namespace GameDevice
