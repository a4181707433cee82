#pragma once

#include <memory>
#include <string>

#include "monetisation/BaseCell.h"
#include "monetisation/NIFType.h"
#include "monetisation/NoticePanel.h"

namespace engine {
class InputField;
}

// A form field: the toolkit's text input on a node, given a kind. The kind filters every
// typed character, formats card numbers and expiry dates as they are typed, and checks the
// text; a check that fails shows its message on the field's notice panel (child "Notice").
// What is typed into it stays out of session recordings; a replay types a stand-in value of
// the kind's shape instead.
class NoticeInputField final : public BaseCell {
 public:
  static constexpr const char* kWrongCardNumber = "Please enter the correct credit card number";
  static constexpr const char* kWrongDate = "Please enter the correct credit card date";
  static constexpr const char* kWrongYearDigits = "Please enter 2 or 4 digit year";
  static constexpr const char* kWrongYear = "Please enter the correct year";
  static constexpr const char* kWrongCVC = "Please enter the correct credit card CVC";
  static constexpr const char* kWrongFirstName = "Please enter the correct First Name";
  static constexpr const char* kWrongLastName = "Please enter the correct Last Name";
  static constexpr const char* kWrongEmail = "Email format is not correct";
  static constexpr const char* kWrongPassword = "Password format is not correct";
  static constexpr const char* kWrongCountry = "Please enter the correct country!";
  static constexpr const char* kWrongAmount = "Please enter the correct amount!";
  static constexpr const char* kWrongProvince = "Please enter the correct province/state!";
  static constexpr const char* kWrongCity = "Please enter the correct town/city!";
  static constexpr const char* kWrongAddress = "Please enter correct address!";
  static constexpr const char* kWrongZipCode = "Please enter the correct zip code!";
  static constexpr const char* kWrongBirthday = "Please enter correct birthday!";
  static constexpr const char* kWrongInviteCode = "Code format is not correct";
  static constexpr const char* kWrongPhoneNumber = "Please enter correct phone number!";
  static constexpr const char* kWrongDefault = "Please enter correct format!";

  // The node must carry an InputField. A non-empty title goes on the child label "Title".
  NoticeInputField(engine::GameObject& node, const std::string& title, NIFType kind);

  void Init(NIFType kind);
  void InitMode();

  NIFType Mode = NIFType::Null;
  // The text length after the previous change.
  int lastLength = 0;
  // Whether any edit hides the notice.
  bool InputClearNotice = true;

  engine::InputField* inputField() const { return inputField_.get(); }
  NoticePanel* noticePanel() const { return noticePanel_.get(); }

  std::string Value() const;
  void SetValue(const std::string& value);
  // Writes through the same setter as SetValue, so the field's formatting runs all the same.
  void SetValueNoNotify(const std::string& value);
  int LimitLength() const;
  void SetLimitLength(int limit);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  // The input's placeholder label shows `text`.
  void SetPlaceholderText(const std::string& text);

  bool CheckModeValue();
  // The text without its spaces.
  std::string ToCardNumber() const;

  void OnValueChanged(const std::string& text);

  bool CheckCardNumber(bool showR);
  bool CheckDateLen7(bool showR);
  bool CheckDateLen5(bool showR);
  bool CheckCVC(bool showR);
  bool CheckFirstName(bool showR);
  bool CheckLastName(bool showR);
  bool CheckEmail(bool showR);
  bool CheckPassword(bool showR);
  bool CheckCountry();
  bool CheckCountryCode();
  bool CheckCash(double limit);
  bool CheckCashNoMark(double limit);
  bool CheckProvince();
  bool CheckCity();
  bool CheckAddress();
  bool CheckZipCode();
  bool CheckZipCodeUS();
  bool CheckBirthday();
  bool CheckInviteCode();
  bool CheckPhoneNumber();
  bool CheckDefault();

 private:
  // The notice for a check's outcome: the message when it failed; the right mark when it
  // passed and `showR` asks for it.
  bool Report(bool passed, const char* wrongText, bool showR = false);
  bool ReportNotEmpty(const char* wrongText) { return Report(!Value().empty(), wrongText); }
  void GroupCardNumber(const std::string& text);
  // A deletion that took only one of the grouping spaces takes the digit before it too.
  void EraseDigitBeforeRemovedSpace(const std::string& text);
  void FormatExpiry(const std::string& text);
  // Writes a formatted text back without hearing it again.
  void Rewrite(const std::string& text, int caret);

  engine::Ref<engine::InputField> inputField_;
  std::unique_ptr<NoticePanel> noticePanel_;
  std::string temp_value;
  // The card number as the field last showed it, to tell which character a deletion took.
  std::string shownCardText_;
};
