/*
 * Answers questions about the device from the engine's device services, with a fallback for each
 * when the pointer is null, so callers need no test of their own.
 */
#include "util/GameDevice.h"

#include <ctime>

#include "platform/device/DeviceServices.h"

namespace GameDevice {

std::string AppVersion(const engine::DeviceServices* device) { return device ? device->appVersion() : std::string(); }
std::string EngineVersion(const engine::DeviceServices* device) {
  // Falls back to the engine's own constant, not to an empty string.
  return device ? device->engineVersion() : std::string(engine::kEngineVersion);
}
std::string PlatformName(const engine::DeviceServices* device) {
  return device ? device->platformName() : std::string();
}
std::string DeviceModel(const engine::DeviceServices* device) { return device ? device->deviceModel() : std::string(); }
std::string OperatingSystem(const engine::DeviceServices* device) {
  return device ? device->operatingSystem() : std::string();
}
std::string SystemLanguage(const engine::DeviceServices* device) {
  return device ? device->systemLanguage() : std::string("Unknown");
}

// Seconds to add to UTC for local time: 7200 at UTC+2, negative west of it.
long UtcOffsetSeconds(const engine::DeviceServices* device) {
  if (device) return device->localTimeZone().utcOffsetSeconds;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The offset is the one in force now, daylight saving included; a failed conversion counts as
  // UTC.
  return localtime_r(&now, &local) ? local.tm_gmtoff : 0;
}

}  // namespace GameDevice
