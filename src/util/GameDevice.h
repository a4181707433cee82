#pragma once

#include <string>

namespace engine {
class DeviceServices;
}

// The device as the clients see it: the device services of the running game scene (found
// through FunctionDefine), with the system's own answers where there is no scene (tools).
namespace GameDevice {

// The scene's device services, or null outside a game scene.
engine::DeviceServices* Services();

std::string AppVersion();
std::string EngineVersion();
std::string PlatformName();
std::string DeviceModel();
std::string OperatingSystem();
std::string SystemLanguage();
// The local time zone's offset from UTC now, in seconds.
long UtcOffsetSeconds();

}  // namespace GameDevice
