#include "monetisation/SupportMail.h"

#include "monetisation/FunctionDefine.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Scene.h"
#include "platform/http/PercentEncoding.h"

namespace SupportMail {

std::string NormaliseUri(const std::string& uri) { return engine::PercentEncode(uri, "-._~:/?#[]@!$&'()*+,;=%"); }

namespace {

// A value inside the address's query: everything that could end it early or change what it
// says ("&", "#", "+", "=", "%", spaces, line breaks, bytes beyond ASCII) is percent-encoded,
// so a device text holding such a character cannot cut the mail short.
std::string QueryValue(const std::string& text) { return engine::PercentEncode(text, "-._~:@/?!$'()*,;"); }

}  // namespace

std::string Compose(const engine::Scene& scene, int userId, const std::string& serverEmail) {
  const auto* device = const_cast<engine::Scene&>(scene).GetSystem<engine::DeviceServices>();
  std::string info = "ID:" + std::to_string(userId) + "\nVersion:" + (device ? device->appVersion() : "") +
                     "\nModel:" + (device ? device->deviceModel() : "") + "\n" +
                     (device ? device->operatingSystem() : "");
  std::string body = SupportEmailBody;
  body.replace(body.find("{0}"), 3, info);
  return NormaliseUri("mailto:" + serverEmail) + "?subject=" + QueryValue("Contact us") + "&body=" + QueryValue(body);
}

}  // namespace SupportMail

void SendSupportMail(engine::Scene& scene, const FunctionDefine* hub) {
  if (!hub) return;
  if (auto* device = scene.GetSystem<engine::DeviceServices>()) {
    device->OpenURL(SupportMail::Compose(scene, hub->userId, hub->serverEmail));
  }
}
