/*
 * Two paths change the text. Code sets it whole through Assign, while ProcessKeyboard feeds a
 * focused field one character or key at a time through Append and Erase. Characters pass Validate
 * on either path, except in a Standard field without a validator set from code, and a real change
 * refreshes the label before handlers hear of it. The caret and limit count characters and are
 * turned into byte offsets only where the string is cut. Focus is shared with UiSystem, and the
 * scene's Input is told when typing is wanted and whether it is private.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiLetter(char32_t c) { return IsUpper(c) || IsLower(c); }
// Letters beyond ASCII count as letters for names (accented Latin and other scripts), except
// the two arithmetic signs of the Latin-1 block.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

// The character at `index`, or 0 outside the text.
char32_t CharAt(const std::string& text, int index) {
  // Validate looks at `pos - 1`, which is -1 at the start of the text.
  if (index < 0) return 0;
  size_t pos = utf8::Offset(text, index);
  return pos < text.size() ? utf8::Next(text, pos) : 0;
}

bool Contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

}  // namespace

int InputField::length() const { return utf8::Length(text_); }

void InputField::SetReadOnly(bool on) {
  readOnly_ = on;
  // The field keeps its focus; only the request for typing follows the flag.
  if (focused_) WantTextInput(!readOnly_);
}

// Text already in the field is not filtered again; only its display changes, for instance to
// asterisks.
void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
  const int len = length();
  // Callers may overshoot: Left at the start passes -1 and stays at 0.
  caret_ = position < 0 ? 0 : (position > len ? len : position);
  RestartBlink();
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateLabel();
}

// `text` is the text before the insertion and `pos` the character index where `ch` would go. A set
// onValidateInput replaces the content type's rules entirely.
char32_t InputField::Validate(const std::string& text, int pos, char32_t ch) const {
  if (onValidateInput) return onValidateInput(text, pos, ch);
  switch (contentType_) {
    case ContentType::Standard:
    case ContentType::Password: return ch;
    case ContentType::Pin: return IsDigit(ch) ? ch : 0;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber: {
      // Nothing goes in front of a minus sign.
      if (pos == 0 && !text.empty() && text[0] == '-') return 0;
      if (IsDigit(ch)) return ch;
      if (ch == '-' && pos == 0) return ch;
      if (ch == '.' && contentType_ == ContentType::DecimalNumber && !Contains(text, '.')) return ch;
      return 0;
    }
    case ContentType::Alphanumeric: return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case ContentType::Name: {
      const char32_t before = CharAt(text, pos - 1);
      const char32_t after = CharAt(text, pos);
      if (IsLetter(ch)) {
        // Words start upper-case; letters inside a word are lower-case.
        if (IsLower(ch) && (pos == 0 || before == ' ')) return ch - 'a' + 'A';
        // Typing "B" after "A" gives "Ab". After an apostrophe either case stands, so "O'B" is
        // kept. Case is changed for ASCII letters only.
        if (IsUpper(ch) && pos > 0 && before != ' ' && before != '\'') return ch - 'A' + 'a';
        return ch;
      }
      // Both sides count because the caret may stand inside the text: in "Ann Lee" with the caret
      // at 3, a second space is refused for the one after it.
      const bool besideSeparator = before == ' ' || before == '\'' || after == ' ' || after == '\'';
      if (ch == '\'' && !Contains(text, '\'') && !besideSeparator) return ch;
      if (ch == ' ' && pos != 0 && !besideSeparator) return ch;
      return 0;
    }
    case ContentType::EmailAddress: {
      if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
      if (ch == '@') return Contains(text, '@') ? 0 : ch;
      static constexpr std::string_view kSpecial = "!#$%&'*+-/=?^_`{|}~";
      // The range test must come before the cast, which would cut U+0121 down to 0x21 and accept
      // it as "!".
      if (ch < 0x80 && kSpecial.find(static_cast<char>(ch)) != std::string_view::npos) return ch;
      if (ch == '.') return CharAt(text, pos - 1) != '.' && CharAt(text, pos) != '.' ? ch : 0;
      return 0;
    }
  }
  return ch;
}

// Filtering rebuilds the text from empty, each character judged against those already accepted. An
// IntegerNumber field given "1-2" ends up with "12", and refused characters do not use up the
// limit.
void InputField::Assign(std::string_view value, bool notify) {
  std::string result;
  if (filters()) {
    int count = 0;
    for (size_t pos = 0; pos < value.size();) {
      if (characterLimit_ > 0 && count >= characterLimit_) break;
      const char32_t c = Validate(result, count, utf8::Next(value, pos));
      if (c == 0) continue;
      utf8::Append(result, c);
      ++count;
    }
  } else {
    result.assign(value.substr(0, characterLimit_ > 0 ? utf8::Offset(value, characterLimit_) : value.size()));
  }
  // An unchanged result fires nothing, so a handler that sets the same text again does not call
  // itself forever.
  if (result == text_) return;
  text_ = std::move(result);
  const int len = length();
  // The caret keeps its place unless the new text is too short for it.
  if (caret_ > len) caret_ = len;
  UpdateLabel();
  if (notify) Notify(onValueChanged);
}

void InputField::Append(char32_t ch) {
  if (readOnly_) return;
  const char32_t c = Validate(text_, caret_, ch);
  if (c == 0) return;
  if (characterLimit_ > 0 && length() >= characterLimit_) return;
  text_.insert(utf8::Offset(text_, caret_), utf8::Encode(c));
  // Moved before Changed, so that handlers see the caret behind the new character.
  ++caret_;
  Changed();
}

void InputField::Erase(int index) {
  const size_t from = utf8::Offset(text_, index);
  size_t to = from;
  if (to >= text_.size()) return;
  // Steps over one whole character, however many bytes it takes.
  utf8::Next(text_, to);
  text_.erase(from, to - from);
  // With "abc" and the caret at 2, Backspace erases index 1 and the caret moves to 1; Delete
  // erases index 2 and the caret stays.
  if (caret_ > index) --caret_;
  Changed();
}

void InputField::Changed() {
  RestartBlink();
  UpdateLabel();
  Notify(onValueChanged);
}

void InputField::Notify(const UiEvent<const std::string&>& event) const {
  // Every handler hears the text this change made, even when one before it rewrites the text.
  const std::string value = text_;
  event.Invoke(value);
}

void InputField::KeepTypingPrivate(std::string standIn) {
  standIn_ = std::move(standIn);
  // A field already in focus passes its new privacy on to the input at once.
  if (focused_) WantTextInput(!readOnly_);
}

void InputField::ProcessKeyboard(const Input& input) {
  if (!focused_) return;
  // Typing replayed from a recording that kept it private: the field holds its stand-in.
  if (input.privateCharactersReplayed() > 0 && typingPrivate() && !readOnly_) {
    SetText(standIn_);
    SetCaretPosition(length());
  }
  const std::string& typed = input.textTyped();
  // Focus is tested for each character because an onValueChanged handler may end the edit, and the
  // rest of the frame's typing must then be dropped.
  for (size_t pos = 0; pos < typed.size() && focused_;) {
    const char32_t c = utf8::Next(typed, pos);
    if (c < 0x20 || c == 0x7F) continue;  // line breaks and controls come as keys
    Append(c);
  }
  if (!focused_) return;
  if (!readOnly_ && input.GetKeyDown(Key::Backspace) && caret_ > 0) Erase(caret_ - 1);
  if (!readOnly_ && input.GetKeyDown(Key::Delete) && caret_ < length()) Erase(caret_);
  if (input.GetKeyDown(Key::Left)) SetCaretPosition(caret_ - 1);
  if (input.GetKeyDown(Key::Right)) SetCaretPosition(caret_ + 1);
  if (input.GetKeyDown(Key::Home)) SetCaretPosition(0);
  if (input.GetKeyDown(Key::End)) SetCaretPosition(length());
  // Handled last, so onEndEdit carries the characters and deletions of the same frame.
  if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  UiSystem& ui = UiSystem::Of(scene());
  // The other field goes first: its deactivation turns text input off, which would otherwise undo
  // the request made below.
  if (InputField* other = ui.focusedField(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  ui.SetFocus(this);
  caret_ = length();
  RestartBlink();
  WantTextInput(!readOnly_);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before anything else, so a handler of onEndEdit that calls this again returns at once.
  focused_ = false;
  if (UiSystem* ui = scene().GetSystem<UiSystem>(); ui && ui->focusedField() == this) ui->SetFocus(nullptr);
  WantTextInput(false);
  // A field going down with its object ends its edit silently.
  if (IsAlive()) Notify(onEndEdit);
}

void InputField::WantTextInput(bool wanted) {
  Input& input = scene().input();
  input.SetTextInputWanted(wanted);
  // Privacy is tied to the request, so giving up text input also ends it.
  input.SetTypingPrivate(wanted && typingPrivate());
}

void InputField::RestartBlink() { blinkStart_ = scene().time().unscaledTime(); }

bool InputField::caretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate_ <= 0) return true;
  const double period = 1.0 / caretBlinkRate_;
  // Each period starts visible: at a rate of 0.5 it lasts 2 seconds, with the caret shown for the
  // first. RestartBlink therefore shows the caret right after an edit or move.
  return std::fmod(scene().time().unscaledTime() - blinkStart_, period) < period * 0.5;
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // A disabled field must not hold the focus or the text input request.
  DeactivateInputField();
  Selectable::OnDisable();
}

std::string InputField::DisplayText() const {
  // One asterisk per character, not per byte, so the caret index fits the masked text too.
  return masked() ? std::string(static_cast<size_t>(length()), '*') : text_;
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.get()) label->SetText(DisplayText());
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::DrawOverlay(RenderContext& context, const UiDrawState& state) {
  Text* label = textComponent_.get();
  if (!caretVisible() || !label || !label->isActiveAndEnabled()) return;
  const UiGeometry g = label->rectTransform().geometry();
  const ScreenRect r = g.drawRect();
  const TextStyle style = label->StyleFor(g.scale.y, label->color());
  const std::string& shown = label->text();
  // Measured on the label's own text, since asterisks and the real characters differ in width.
  const float before = context.MeasureText(std::string_view(shown).substr(0, utf8::Offset(shown, caret_)), style).x;
  const float whole = context.MeasureText(shown, style).x;
  const int align = static_cast<int>(label->alignment());
  // An alignment of 5 gives column 2 and row 1, the right end of the middle row.
  const int column = align % 3, row = align / 3;  // alignment order: upper, middle, lower rows
  float x = r.x + before;
  // In a label 200 wide, with 80 of text and 30 before the caret, the caret stands at 60 + 30 = 90
  // from the left edge.
  if (column == 1) x = r.x + (r.w - whole) * 0.5f + before;
  if (column == 2) x = r.x + r.w - whole + before;
  const float h = style.fontSize;
  float y = r.y + (r.h - h) * 0.5f;
  // Screen y runs upward, so the upper row sits at the far end of the rectangle.
  if (row == 0) y = r.y + r.h - h;
  if (row == 2) y = r.y;
  Color c = caretColor_;
  c.a *= state.alpha;
  context.FillRect({x - caretWidth_ * 0.5f, y, caretWidth_, h}, c);
}

}  // namespace engine
