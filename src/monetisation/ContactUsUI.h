#pragma once

#include "platform/engine/Component.h"

class FunctionDefine;

namespace engine {
class Button;
}

// A contact-us button: opens the prefilled support mail (the same mail as the deposit
// dialog's contact button), then hides the node that holds the button.
class ContactUsUI final : public engine::Component {
 public:
  static constexpr const char* SupportEmailBody =
      "{0}\n------------------------------\nPlease tell us how can we help you:\n";

  engine::Button* contactUsBtn = nullptr;
  // Whose support address and user id the mail carries; set by whoever builds the button.
  const FunctionDefine* hub = nullptr;

  void Awake() override;
  void OnContactUsBtn();
  // Opens the support mail through the device's URL opener.
  void SendServiceEmail();
};
