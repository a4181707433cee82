#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Input;
class Text;

// A one-line text field. A click focuses it; while focused it asks for text input (the
// on-screen keyboard on a phone), takes the frame's typed text at the caret, and edits with
// Backspace, Delete, Left, Right, Home and End; Return, a press anywhere else, or losing
// interactability ends the edit. Text is UTF-8; lengths, limits and caret positions count
// characters (code points).
//
// Every typed character passes a filter first: onValidateInput when it is set, else the
// content type's rule. The filter returns the character to insert (possibly changed) or 0 to
// refuse it. Text set from code goes through the same filter and the character limit. Each
// change of the text fires onValueChanged once, with the caret already moved; handlers may
// set the text and the caret themselves.
class InputField final : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType {
    Standard,       // anything
    IntegerNumber,  // digits, with a minus sign in front
    DecimalNumber,  // the same and one decimal point
    Alphanumeric,   // ASCII letters and digits
    Name,           // letters, single spaces and one apostrophe; words start upper-case
    EmailAddress,   // letters, digits, the address punctuation, one "@", no ".."
    Password,       // anything, shown as asterisks
    Pin,            // digits, shown as asterisks
  };
  using Validator = std::function<char32_t(const std::string& text, int position, char32_t character)>;

  UiEvent<const std::string&> onValueChanged;
  // Fired when an edit ends, with the text as it stands.
  UiEvent<const std::string&> onEndEdit;
  Validator onValidateInput;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { Assign(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }
  // Characters in the text.
  int length() const;

  // 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type);

  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);
  // Shown instead of the text while the text is empty.
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder);

  // Blinks per second; 0 keeps the caret steady.
  float caretBlinkRate() const { return caretBlinkRate_; }
  void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
  float caretWidth() const { return caretWidth_; }
  void SetCaretWidth(float pixels) { caretWidth_ = pixels; }
  Color caretColor() const { return caretColor_; }
  void SetCaretColor(Color color) { caretColor_ = color; }
  // Whether the blinking caret is in its visible half now (and the field is focused).
  bool caretVisible() const;

  // Keeps what is typed into this field out of the input's log of events, which is what a
  // recording of the session writes: while the field has focus the log holds only how many
  // characters came. A replay of such a log types `standIn` (a value of the same shape) into
  // the field instead, so that the session still plays through. An empty stand-in ends it.
  void KeepTypingPrivate(std::string standIn);
  bool typingPrivate() const { return !standIn_.empty(); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Applies the frame's typed text and editing keys; the toolkit calls it on the focused field.
  void ProcessKeyboard(const Input& input);
  // One character typed at the caret, through the filter and the limit.
  void Append(char32_t character);

  void OnPointerClick(const PointerEventData& event) override;
  void DrawOverlay(RenderContext& context, const UiDrawState& state) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  char32_t Validate(const std::string& text, int position, char32_t character) const;
  bool filters() const { return onValidateInput || contentType_ != ContentType::Standard; }
  void Assign(std::string_view value, bool notify);
  void Erase(int index);
  void Changed();
  void Notify(const UiEvent<const std::string&>& event) const;
  void UpdateLabel();
  std::string DisplayText() const;
  bool masked() const { return contentType_ == ContentType::Password || contentType_ == ContentType::Pin; }
  void RestartBlink();
  void WantTextInput(bool wanted);

  std::string text_;
  int caret_ = 0;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  float caretBlinkRate_ = 0.85f;
  float caretWidth_ = 3;
  Color caretColor_{0.2f, 0.2f, 0.2f, 1};
  bool focused_ = false;
  double blinkStart_ = 0;
  std::string standIn_;
};

}  // namespace engine
