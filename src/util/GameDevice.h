#pragma once

#include <string>

namespace engine {
class DeviceServices;
}

// The device as the clients see it: the given device services of a game scene, with the
// system's own answers where there are none (tools).
namespace GameDevice {

std::string AppVersion(const engine::DeviceServices* device);
std::string EngineVersion(const engine::DeviceServices* device);
std::string PlatformName(const engine::DeviceServices* device);
std::string DeviceModel(const engine::DeviceServices* device);
std::string OperatingSystem(const engine::DeviceServices* device);
std::string SystemLanguage(const engine::DeviceServices* device);
// The local time zone's offset from UTC now, in seconds.
long UtcOffsetSeconds(const engine::DeviceServices* device);

}  // namespace GameDevice
