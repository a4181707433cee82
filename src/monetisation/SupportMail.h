#pragma once

#include <string>

class FunctionDefine;

namespace engine {
class Scene;
}

// The prefilled support mail: the player's id, the app version, the device model and the
// system, then a line for the player's question.
namespace SupportMail {
inline constexpr const char* SupportEmailBody =
    "{0}\n------------------------------\nPlease tell us how can we help you:\n";

// The mail's address, as the mail app is handed it.
std::string Compose(const engine::Scene& scene, int userId, const std::string& serverEmail);
// Percent-encodes what may not stand in an absolute address (spaces, line breaks, ...).
std::string NormaliseUri(const std::string& uri);
}  // namespace SupportMail

// Opens the support mail in the mail app, to the address of `hub` and with its user id;
// nothing without a hub.
void SendSupportMail(engine::Scene& scene, const FunctionDefine* hub);
