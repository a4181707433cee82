/*
 * Lights one of two marks on a notice and sets its text; SetW and SetR share Set, which skips a
 * missing child.
 */
#include "monetisation/NoticePanel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

NoticePanel::NoticePanel(engine::GameObject& node) : BaseCell(node) {
  if (engine::GameObject* label = node.Find("Text")) text_desc_ = label->GetComponent<engine::Text>();
  gob_w_ = node.Find("W");
  gob_r_ = node.Find("R");
}

void NoticePanel::SetW(const std::string& text) { Set(true, text); }

void NoticePanel::SetR(const std::string& text) { Set(false, text); }

void NoticePanel::Clear() { SetActiveSelf(false); }

void NoticePanel::Set(bool wrong, const std::string& text) {
  SetActiveSelf(true);
  if (engine::GameObject* w = gob_w_.get(); w && w->activeSelf() != wrong) w->SetActive(wrong);
  // The marks exclude each other: SetW on a notice showing R turns W on, then finds R active and
  // turns it off.
  if (engine::GameObject* r = gob_r_.get(); r && r->activeSelf() == wrong) r->SetActive(!wrong);
  if (engine::Text* label = text_desc_.get()) label->SetText(text);
}
