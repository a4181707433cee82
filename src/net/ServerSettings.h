#pragma once

#include <string>

namespace NetWork {

// What the two server clients know of the game's deployment and of the player they speak
// for: the one root both servers sit under, the keys they sign and encrypt with, the pay
// center's application credentials, and the player's user id.
// The scene hands the clients the object that holds them (the deposit settings hub), so a
// value changed there is the one the next call uses.
struct ServerSettings {
  std::string payCenterUrl;
  std::string payCenterAppKey;
  std::string payCenterAppSecret;
  bool isOpenMessageEncrypt = false;
  std::string messageEncryptKey;
  std::string authKey;
  std::string buildCode;
  int userId = 0;
};

}  // namespace NetWork
