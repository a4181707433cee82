#include "net/paycenter/PayCenterResponse.h"

#include "util/AESTool.h"

namespace NetWorkPayC {

std::string PayCenterResponse::ErrorString() const {
  if (!error) return {};
  // A missing message leaves the part after "error_msg=" empty.
  return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg.value_or(std::string());
}

std::string PayCenterResponse::ErrorStringToUser() const {
  if (!error || !error->error_msg || error->error_msg->find("Request Successfully") != std::string::npos) {
    return "Charge Failed";
  }
  return *error->error_msg;
}

std::optional<std::vector<JavaScript>> LaunchCreditCardResponse::Data::HelperToJavaScript(
    const std::string& appSecret) const {
  if (helpers.empty()) return std::nullopt;
  std::vector<JavaScript> scripts;
  for (const PageScriptHelper& helper : helpers) {
    if (helper.sub_string.empty() || helper.content.empty()) continue;
    const size_t hash = helper.content.find('#');
    if (hash == std::string::npos || helper.content.find('#', hash + 1) != std::string::npos) continue;
    AESTool tool(appSecret, helper.content.substr(0, hash), AESTool::Mode::CBC, AESTool::PaddingMode::PKCS7);
    scripts.push_back({helper.sub_string, tool.Decipher(helper.content.substr(hash + 1))});
  }
  return scripts;
}

}  // namespace NetWorkPayC
