#pragma once

#include <string>

#include "monetisation/BaseCell.h"

namespace engine {
class Text;
}

// The small panel under a form field that marks it wrong ("W") or right ("R") with a line
// of text ("Text").
class NoticePanel final : public BaseCell {
 public:
  explicit NoticePanel(engine::GameObject& node);

  void SetW(const std::string& text);
  void SetR(const std::string& text);
  void Clear();

  engine::Text* text_desc() const { return text_desc_.get(); }
  engine::GameObject* gob_w() const { return gob_w_.get(); }
  engine::GameObject* gob_r() const { return gob_r_.get(); }

 private:
  void Set(bool wrong, const std::string& text);

  engine::Ref<engine::Text> text_desc_;
  engine::Ref<engine::GameObject> gob_w_;
  engine::Ref<engine::GameObject> gob_r_;
};
