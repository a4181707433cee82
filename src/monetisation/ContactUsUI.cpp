#include "monetisation/ContactUsUI.h"

#include "monetisation/SupportMail.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

void ContactUsUI::Awake() {
  contactUsBtn = gameObject().GetComponent<engine::Button>();
  if (!contactUsBtn) return;
  contactUsBtn->onClick.RemoveAllListeners();
  contactUsBtn->onClick.AddListener([this] { OnContactUsBtn(); });
}

void ContactUsUI::OnContactUsBtn() {
  SendServiceEmail();
  // A node without a parent has no holder, so it hides itself instead.
  engine::Transform* holder = transform().parent();
  (holder ? holder->gameObject() : gameObject()).SetActive(false);
}

void ContactUsUI::SendServiceEmail() { SendSupportMail(scene(), hub); }
