#include "monetisation/NoticeInputField.h"

#include <charconv>
#include <ctime>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "util/CreditCard.h"
#include "util/HelperFuncs.h"

namespace {

using engine::InputField;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char32_t c) { return IsUpper(c) || IsLower(c); }
char32_t ToLower(char32_t c) { return IsUpper(c) ? c - 'A' + 'a' : c; }
char32_t ToUpper(char32_t c) { return IsLower(c) ? c - 'a' + 'A' : c; }

// The character each kind lets through for `c` typed into `text`: `c`, a changed `c`, or 0.
char32_t Filter(NIFType kind, const std::string& text, char32_t c) {
  auto pass = [c](bool ok) { return ok ? c : 0; };
  switch (kind) {
    case NIFType::Email:
      // Capitals are changed rather than refused: typing "A@B" gives "a@b". Invite codes do the
      // reverse and turn small letters into capitals.
      if (IsUpper(c)) return ToLower(c);
      return pass(IsDigit(c) || IsLower(c) || c == '-' || c == '.' || c == '@' || c == '_');
    case NIFType::CardNumber: return pass(IsDigit(c) || c == ' ');
    case NIFType::CreditDate: return pass(IsDigit(c) || c == '/');
    case NIFType::EnName: return pass(IsLetter(c));
    case NIFType::CVC:
    case NIFType::Numbers: return pass(IsDigit(c));
    case NIFType::Cash: return pass(HelperFuncs::IsCashChar(text, c));
    case NIFType::CashNoMark: return pass(HelperFuncs::IsCashCharNoMark(text, c));
    case NIFType::InviteCode: return IsLower(c) ? ToUpper(c) : pass(IsDigit(c) || IsUpper(c));
    case NIFType::PhoneNumber: return pass(IsDigit(c) || c == '+');
    case NIFType::ZipCode: return pass(IsLetter(c) || IsDigit(c));
    case NIFType::CountryCode: return pass(IsLetter(c));
    case NIFType::State: return pass(IsLetter(c) || c == ' ');
    case NIFType::City: return pass(HelperFuncs::IsCityChar(c));
    case NIFType::Null:
    case NIFType::MMDDYYYY:
    case NIFType::Password:
    case NIFType::ZipCodeUS: return c;
  }
  return c;
}

// What a replay types for text that was typed into a field of `kind` and kept out of the
// recording: a valid value of the kind's shape (a test card, a far expiry, a name, an address),
// so that a replayed form checks and sends as the recorded one did.
const char* StandIn(NIFType kind) {
  switch (kind) {
    case NIFType::Email: return "player@example.com";
    case NIFType::CardNumber: return "4242424242424242";
    case NIFType::CreditDate: return "12/99";
    case NIFType::EnName: return "Sam";
    case NIFType::CVC: return "123";
    case NIFType::Cash: return "$10.00";
    case NIFType::CashNoMark: return "10.00";
    case NIFType::MMDDYYYY: return "01/01/2000";
    case NIFType::Numbers: return "12345";
    case NIFType::InviteCode: return "ABC123";
    case NIFType::PhoneNumber: return "+15550100";
    case NIFType::Password: return "stand-in-1";
    case NIFType::ZipCode:
    case NIFType::ZipCodeUS: return "10001";
    case NIFType::CountryCode: return "US";
    case NIFType::State: return "New York";
    case NIFType::City: return "Springfield";
    case NIFType::Null: return "1 Main Street";
  }
  return "stand-in";
}

// False for the kinds that Filter lets through unchanged. The two lists have to agree: a new kind
// with a rule in Filter gets that rule only if this returns true.
bool HasFilter(NIFType kind) {
  return kind != NIFType::Null && kind != NIFType::MMDDYYYY && kind != NIFType::Password && kind != NIFType::ZipCodeUS;
}

// A whole non-negative number made of ASCII digits only, or -1.
int Number(std::string_view digits) {
  // Nine digits reach at most 999999999, which fits an int. The empty text has to be turned away
  // here, since front() below needs a character.
  if (digits.empty() || digits.size() > 9) return -1;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() && digits.front() != '+' ? value : -1;
}

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct instead of a shared one. tm_year counts from 1900,
  // so 125 means 2025.
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

void SetLabel(engine::GameObject& node, const char* child, const std::string& text) {
  engine::GameObject* label = node.Find(child);
  // A node without that child, or a child without a Text component, is passed over in silence.
  if (engine::Text* t = label ? label->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

}  // namespace

NoticeInputField::NoticeInputField(engine::GameObject& node, const std::string& title, NIFType kind) : BaseCell(node) {
  if (!title.empty()) SetLabel(node, "Title", title);
  Init(kind);
}

void NoticeInputField::Init(NIFType kind) {
  InputClearNotice = true;
  engine::GameObject* node = gameObject();
  inputField_ = node ? node->GetComponent<InputField>() : nullptr;
  if (InputField* input = inputField_.get()) {
    // Removed first so that a second Init does not leave two listeners, which would format each
    // change twice.
    input->onValueChanged.RemoveAllListeners();
    input->onValueChanged.AddListener([this](const std::string& text) { OnValueChanged(text); });
  }
  if (engine::GameObject* notice = node ? node->Find("Notice") : nullptr) {
    noticePanel_ = std::make_unique<NoticePanel>(*notice);
    noticePanel_->Clear();
  }
  // Has to be set before InitMode, which takes the content type, the limit and the filter from it.
  Mode = kind;
  InitMode();
}

void NoticeInputField::InitMode() {
  InputField* input = inputField_.get();
  if (!input) return;
  input->SetContentType(Mode == NIFType::ZipCodeUS ? InputField::ContentType::IntegerNumber
                                                   : InputField::ContentType::Standard);
  if (Mode == NIFType::ZipCodeUS) input->SetCharacterLimit(5);
  // Whatever a form asks for (card data, names, addresses) is typed for the form alone.
  input->KeepTypingPrivate(StandIn(Mode));
  if (HasFilter(Mode)) {
    const NIFType kind = Mode;
    input->onValidateInput = [kind](const std::string& text, int, char32_t c) { return Filter(kind, text, c); };
  } else {
    input->onValidateInput = nullptr;
  }
}

std::string NoticeInputField::Value() const {
  const InputField* input = inputField_.get();
  return input ? input->text() : std::string();
}

void NoticeInputField::SetValue(const std::string& value) {
  if (InputField* input = inputField_.get()) input->SetText(value);
}

void NoticeInputField::SetValueNoNotify(const std::string& value) { SetValue(value); }

int NoticeInputField::LimitLength() const {
  const InputField* input = inputField_.get();
  return input ? input->characterLimit() : 0;
}

void NoticeInputField::SetLimitLength(int limit) {
  if (InputField* input = inputField_.get()) input->SetCharacterLimit(limit);
}

bool NoticeInputField::ReadOnly() const {
  const InputField* input = inputField_.get();
  return input && input->readOnly();
}

void NoticeInputField::SetReadOnly(bool readOnly) {
  if (InputField* input = inputField_.get()) input->SetReadOnly(readOnly);
}

void NoticeInputField::SetPlaceholderText(const std::string& text) {
  const InputField* input = inputField_.get();
  // A placeholder that is not a Text makes the cast give null, and the call then does nothing.
  if (auto* label = input ? dynamic_cast<engine::Text*>(input->placeholder()) : nullptr) label->SetText(text);
}

// Only e-mail and name fields have a check here; any other kind gives false whatever its value.
bool NoticeInputField::CheckModeValue() {
  if (Mode == NIFType::Email) return CheckEmail(false);
  if (Mode == NIFType::EnName) return CheckFirstName(false);
  return false;
}

// Takes out the spaces that GroupCardNumber puts in: "1234 5678" becomes "12345678".
std::string NoticeInputField::ToCardNumber() const {
  std::string digits;
  for (char c : Value()) {
    if (c != ' ') digits += c;
  }
  return digits;
}

void NoticeInputField::OnValueChanged(const std::string& text) {
  if (InputClearNotice && noticePanel_) noticePanel_->Clear();
  if (Mode == NIFType::CardNumber) GroupCardNumber(text);
  else if (Mode == NIFType::CreditDate) FormatExpiry(text);
}

void NoticeInputField::Rewrite(const std::string& text, int caret) {
  InputField* input = inputField_.get();
  if (!input) return;
  // Set without notifying, since a notification would lead back into OnValueChanged and format the
  // text again.
  input->SetTextWithoutNotify(text);
  input->SetCaretPosition(caret);
}

void NoticeInputField::GroupCardNumber(const std::string& text) {
  if (text.empty()) {
    lastLength = 0;
    shownCardText_.clear();
    return;
  }
  const int length = static_cast<int>(text.size());  // the filter lets only ASCII in
  if (length <= lastLength) {
    EraseDigitBeforeRemovedSpace(text);
    lastLength = static_cast<int>(Value().size());
    shownCardText_ = Value();
    return;
  }
  const InputField* input = inputField_.get();
  const int caret = input ? input->caretPosition() : length;
  temp_value.clear();
  int inGroup = 0;
  for (char c : text) {
    if (c == ' ') continue;
    temp_value += c;
    if (++inGroup == 4) {
      temp_value += ' ';
      inGroup = 0;
    }
  }
  Rewrite(temp_value, caret - length + static_cast<int>(temp_value.size()));
  lastLength = static_cast<int>(Value().size());
  shownCardText_ = Value();
}

void NoticeInputField::EraseDigitBeforeRemovedSpace(const std::string& text) {
  // The spaces are the field's own, so erasing one alone would look like a key that did
  // nothing: the digit before it goes with it.
  const InputField* input = inputField_.get();
  if (!input || text.size() + 1 != shownCardText_.size()) return;
  const int caret = input->caretPosition();
  if (caret <= 0 || caret > static_cast<int>(text.size()) || shownCardText_[caret] != ' ' ||
      text.compare(0, caret, shownCardText_, 0, caret) != 0 ||
      text.compare(caret, std::string::npos, shownCardText_, caret + 1) != 0) {
    return;
  }
  std::string erased = text;
  erased.erase(caret - 1, 1);
  Rewrite(erased, caret - 1);
}

void NoticeInputField::FormatExpiry(const std::string& text) {
  const int length = static_cast<int>(text.size());  // the filter lets only ASCII in
  if (length == 0) {
    lastLength = 0;
    return;
  }
  std::string formatted = text;
  // A first digit from 2 to 9 can only be a whole month, so "5" becomes "05/". 0 and 1 wait for a
  // second digit, and a lone slash is removed.
  if (length == 1) {
    if (text == "/") formatted.clear();
    else if (text[0] >= '2' && text[0] <= '9') formatted = "0" + text + "/";
  } else if (length == 2) {
    // A slash typed early completes the month: "1/" becomes "01". After a 0 there is no month yet,
    // so only the slash goes.
    if (text[1] == '/') {
      if (text[0] == '0') formatted = "0";
      else if (IsDigit(static_cast<unsigned char>(text[0]))) formatted = "0" + text;
    } else if (lastLength == 1) {
      // Reached only when the text grew from one character: "12" becomes "12/", and "13" falls
      // back to "1". Deleting the slash of "12/" comes from length 3 and is left alone, so the
      // user can go on deleting.
      const int month = Number(text);
      if (month >= 13) formatted = text.substr(0, 1);
      else if (month >= 0) formatted = text + "/";
    }
  } else if (length == 3) {
    // Only a month of two digits takes the separator; a text with "/" elsewhere stays as it is.
    if (text[2] != '/' && Number(text.substr(0, 2)) >= 0) formatted = text.substr(0, 2) + "/" + text.substr(2);
  }
  // Rewritten only when something changed, since a rewrite puts the caret at the end.
  if (formatted != text) Rewrite(formatted, static_cast<int>(formatted.size()));
  lastLength = static_cast<int>(Value().size());
}

// A failed check shows its text; a passed one touches the panel only if showR asks for it, so a
// notice already there stays otherwise. The result is handed back, which lets each check return
// this call directly, with or without a panel.
bool NoticeInputField::Report(bool passed, const char* wrongText, bool showR) {
  if (noticePanel_) {
    if (!passed) noticePanel_->SetW(wrongText);
    else if (showR) noticePanel_->SetR("");
  }
  return passed;
}

bool NoticeInputField::CheckCardNumber(bool showR) {
  const std::string digits = ToCardNumber();
  // The grouping spaces are gone by now, so 14 counts digits alone. Shorter numbers fail before
  // the checksum is tried.
  return Report(digits.size() >= 14 && CreditCard::IsLuhnValid(digits), kWrongCardNumber, showR);
}

bool NoticeInputField::CheckDateLen7(bool showR) {
  const std::string text = Value();
  const size_t slash = text.find('/');
  if (text.size() < 4 || slash == std::string::npos) return Report(false, kWrongDate);
  // The month and slash take three characters, so 5 and 7 stand for years of two and four digits.
  // "05/2" has 4 and gets the message about the year's digits.
  if (text.size() != 5 && text.size() != 7) return Report(false, kWrongYearDigits);
  int year = Number(std::string_view(text).substr(slash + 1));
  // "05/27" gives 27 and so 2027, while "05/2027" is kept as it is. The -1 of an unreadable year
  // stays negative and fails below.
  if (year >= 0 && year <= 99) year += 2000;
  const bool numbers = Number(std::string_view(text).substr(0, slash)) >= 0 && year >= 0;
  // The current year and 2099 both still pass; the year before the current one does not.
  return Report(numbers && year <= 2099 && year >= CurrentYear(), kWrongYear, showR);
}

bool NoticeInputField::CheckDateLen5(bool showR) {
  const std::string text = Value();
  // Looks at the form only, a slash and at least five characters, and does not read the numbers.
  return Report(text.size() >= 5 && text.find('/') != std::string::npos, kWrongDate, showR);
}

bool NoticeInputField::CheckCVC(bool showR) {
  const InputField* input = inputField_.get();
  // A missing input field counts as a failed check, as it does in the other checks that measure
  // the length.
  return Report(input && input->length() >= 3, kWrongCVC, showR);
}

bool NoticeInputField::CheckFirstName(bool showR) { return Report(!Value().empty(), kWrongFirstName, showR); }

bool NoticeInputField::CheckLastName(bool showR) { return Report(!Value().empty(), kWrongLastName, showR); }

bool NoticeInputField::CheckEmail(bool showR) {
  return Report(HelperFuncs::IsEmailString(Value()), kWrongEmail, showR);
}

bool NoticeInputField::CheckPassword(bool showR) {
  const InputField* input = inputField_.get();
  return Report(input && input->length() >= 6, kWrongPassword, showR);
}

bool NoticeInputField::CheckCountry() { return ReportNotEmpty(kWrongCountry); }

bool NoticeInputField::CheckCountryCode() { return ReportNotEmpty(kWrongCountry); }

bool NoticeInputField::CheckCash(double) {
  const InputField* input = inputField_.get();
  return Report(input && input->length() >= 2, kWrongAmount);
}

bool NoticeInputField::CheckCashNoMark(double limit) {
  const std::string text = Value();
  // Both searches agree when there is one dot or none, so "1.2.3" is refused. A leading dot as in
  // ".5" is refused too.
  bool passed = !text.empty() && text.front() != '.' && text.find('.') == text.rfind('.');
  if (passed) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole text, so "12a" fails. The limit itself is enough: with a
    // limit of 10, "10" passes and "9.99" does not.
    passed = error == std::errc() && end == text.data() + text.size() && value >= limit;
  }
  return Report(passed, kWrongAmount);
}

bool NoticeInputField::CheckProvince() { return ReportNotEmpty(kWrongProvince); }

bool NoticeInputField::CheckCity() { return ReportNotEmpty(kWrongCity); }

bool NoticeInputField::CheckAddress() { return ReportNotEmpty(kWrongAddress); }

bool NoticeInputField::CheckZipCode() { return ReportNotEmpty(kWrongZipCode); }

bool NoticeInputField::CheckZipCodeUS() { return ReportNotEmpty(kWrongZipCode); }

bool NoticeInputField::CheckBirthday() { return ReportNotEmpty(kWrongBirthday); }

bool NoticeInputField::CheckInviteCode() {
  const InputField* input = inputField_.get();
  // Exactly six characters; unlike the password check, a longer text fails too.
  return Report(input && input->length() == 6, kWrongInviteCode);
}

bool NoticeInputField::CheckPhoneNumber() { return ReportNotEmpty(kWrongPhoneNumber); }

bool NoticeInputField::CheckDefault() { return ReportNotEmpty(kWrongDefault); }
