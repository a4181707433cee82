// Form fields: each kind's character filter, card-number grouping with its caret, expiry
// formatting, the checks with their messages and the notice panel, and the Luhn test.
#include <ctime>

#include "monetisation/NoticeInputField.h"
#include "platform/ui/InputField.h"
#include "support/UiFixture.h"
#include "util/CreditCard.h"

using namespace engine;

namespace {

// tm_year counts from 1900. Local time is used, and the expiry cases build their years from this
// result so that they do not go out of date.
int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

// A field node as the card form lays them out: the input with its label, a title, and the
// notice panel with its wrong and right marks.
class FormField : public UiFixture {
 protected:
  // These members are initialised in the order they are declared, and later ones use earlier ones:
  // input and notice need face, and noticeText needs notice. Reordering them would use a reference
  // before it is bound.
  Image& face = AddImage("InputField_Test", 100, 500, 800, 80);
  InputField& input = face.gameObject().AddComponent<InputField>();
  RectTransform& notice = Element("Notice", 0, -60, 800, 50, &face.rectTransform());
  Text& noticeText = Label("Text", notice);
  std::unique_ptr<NoticeInputField> field;

  // The child nodes must exist before Make builds a field on them. Their names matter, because the
  // helpers below look up "Notice/W" and "Notice/R" by path.
  FormField() {
    input.SetTextComponent(&Label("Text", face.rectTransform()));
    Label("Title", face.rectTransform());
    Element("W", 0, 0, 40, 40, &notice);
    Element("R", 0, 0, 40, 40, &notice);
  }
  Text& Label(const char* name, RectTransform& parent) {
    return Element(name, 0, 0, 200, 40, &parent).gameObject().AddComponent<Text>();
  }
  NoticeInputField& Make(NIFType kind, const std::string& title = "") {
    // The limit belongs to the input, which outlives the field, so it is reset before the new
    // field is built and can set its own. The input's text is not cleared here, which is why the
    // typing loops call SetValue("") after Make.
    input.SetCharacterLimit(0);  // a US zip code field limits itself to five
    field = std::make_unique<NoticeInputField>(face.gameObject(), title, kind);
    return *field;
  }
  // Focuses the field and types one character a frame, as a person does.
  void TypeEach(std::string_view text) {
    // Clicks just when the field has no focus, so that a second call goes on typing at the caret
    // position the test has moved to.
    if (!input.isFocused()) {
      ASSERT_TRUE(ui::Click(face.gameObject()));
    }
    for (char c : text) {
      scene.input().TypeText(std::string(1, c));
      // Running a frame after each character lets the field reformat its text before the next one
      // arrives.
      Frame();
    }
  }
  // The release gets its own frame, so calling this several times in a row counts as separate
  // presses.
  void Key(engine::Key key) {
    scene.input().PressKey(key);
    Frame();
    scene.input().ReleaseKey(key);
    Frame();
  }
  bool NoticeShown() const { return face.gameObject().Find("Notice")->activeSelf(); }
  // activeSelf ignores the parent, so a mark left active inside a hidden panel must not count as
  // shown.
  bool Wrong() const { return NoticeShown() && face.gameObject().Find("Notice/W")->activeSelf(); }
  bool Right() const { return NoticeShown() && face.gameObject().Find("Notice/R")->activeSelf(); }
};

TEST_F(FormField, ATitleGoesOnItsLabelAndTheNoticeStartsHidden) {
  Make(NIFType::CVC, "CVC");
  EXPECT_EQ(face.gameObject().Find("Title")->GetComponent<Text>()->text(), "CVC");
  EXPECT_FALSE(NoticeShown());
  field->SetPlaceholderText("3 digits");
  field->SetLimitLength(4);
  EXPECT_EQ(input.characterLimit(), 4);
  field->SetReadOnly(true);
  EXPECT_TRUE(field->ReadOnly());
}

TEST_F(FormField, ACardNumberTypedDigitByDigitFallsIntoGroupsOfFourWithTheCaretAtItsEnd) {
  Make(NIFType::CardNumber);
  const std::string digits = "4111111111111111";
  for (size_t i = 0; i < digits.size(); ++i) {
    TypeEach(digits.substr(i, 1));
    EXPECT_EQ(input.caretPosition(), input.length()) << "after digit " << i + 1;
  }
  EXPECT_EQ(field->Value(), "4111 1111 1111 1111 ");
  EXPECT_EQ(field->ToCardNumber(), digits);
  EXPECT_TRUE(field->CheckCardNumber(true));
  EXPECT_TRUE(Right());
  EXPECT_EQ(noticeText.text(), "");

  // The last digit one higher fails the Luhn test; one Backspace takes the trailing space
  // and the digit before it.
  Key(engine::Key::Backspace);
  EXPECT_EQ(field->Value(), "4111 1111 1111 111");
  TypeEach("2");
  EXPECT_EQ(field->Value(), "4111 1111 1111 1112 ");
  EXPECT_FALSE(field->CheckCardNumber(true));
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(noticeText.text(), "Please enter the correct credit card number");
}

TEST_F(FormField, CardGroupingKeepsTheCaretBesideWhatWasTypedAndLeavesDeletionsAlone) {
  Make(NIFType::CardNumber);
  TypeEach("41111");
  EXPECT_EQ(field->Value(), "4111 1");
  // Back to between the first two digits, and a digit typed there.
  for (int i = 0; i < 5; ++i) Key(engine::Key::Left);
  ASSERT_EQ(input.caretPosition(), 1);
  TypeEach("9");
  // The 9 makes the digits 491111, which are grouped afresh as "4911 11", so the old space moves.
  EXPECT_EQ(field->Value(), "4911 11");
  EXPECT_EQ(input.caretPosition(), 2) << "the caret stays right after the typed digit";
  // A deletion is left as it is, and letters are refused.
  Key(engine::Key::Delete);
  // Delete removes the 1 behind the caret. The short first group stays, because regrouping on a
  // deletion would move characters while the player is still correcting them.
  EXPECT_EQ(field->Value(), "491 11");
  TypeEach("x-");
  EXPECT_EQ(field->Value(), "491 11");
  TypeEach("1");
  EXPECT_EQ(field->Value(), "4911 11") << "the next digit regroups";
  // Eight digits end with a space after the second group; nine end with the ninth digit.
  field->SetValue("");
  TypeEach("12345678");
  EXPECT_EQ(field->Value(), "1234 5678 ");
  TypeEach("9");
  EXPECT_EQ(field->Value(), "1234 5678 9");
}

TEST_F(FormField, BackspaceOverAGroupingSpaceRemovesTheDigitBeforeIt) {
  Make(NIFType::CardNumber);
  TypeEach("12345678");
  ASSERT_EQ(field->Value(), "1234 5678 ");
  Key(engine::Key::Backspace);
  EXPECT_EQ(field->Value(), "1234 567");
  EXPECT_EQ(input.caretPosition(), 8);
  // Back to just after the first group's space: the space and the 4 go, the rest stays.
  for (int i = 0; i < 3; ++i) Key(engine::Key::Left);
  ASSERT_EQ(input.caretPosition(), 5);
  Key(engine::Key::Backspace);
  EXPECT_EQ(field->Value(), "123567") << "a deletion does not regroup";
  EXPECT_EQ(field->ToCardNumber(), "123567");
  EXPECT_EQ(input.caretPosition(), 3);
  // A Backspace over a digit takes that digit alone; the next digit typed regroups.
  Key(engine::Key::End);
  Key(engine::Key::Backspace);
  EXPECT_EQ(field->ToCardNumber(), "12356");
  TypeEach("9");
  EXPECT_EQ(field->Value(), "1235 69");
}

TEST_F(FormField, ThirteenDigitsFailTheCardCheckEvenWhenTheyPassLuhn) {
  Make(NIFType::CardNumber);
  // The number is first shown to pass Luhn, with a sum of 40, so the failure below must come from
  // its length.
  ASSERT_TRUE(CreditCard::IsLuhnValid("4222222222222"));
  field->SetValue("4222222222222");
  // The argument false holds back just the right mark; a failing check still shows its message.
  EXPECT_FALSE(field->CheckCardNumber(false));
  EXPECT_EQ(noticeText.text(), "Please enter the correct credit card number");
}

TEST(Luhn, DoublesEverySecondDigitFromTheEnd) {
  // An empty string has the sum 0 and passes, so this test alone does not tell whether a number
  // was entered.
  EXPECT_TRUE(CreditCard::IsLuhnValid(""));
  // The digits sum to 70 after doubling. With a last digit of 0 the sum is 67, so the next case
  // fails.
  EXPECT_TRUE(CreditCard::IsLuhnValid("79927398713"));
  EXPECT_FALSE(CreditCard::IsLuhnValid("79927398710"));
  EXPECT_TRUE(CreditCard::IsLuhnValid("5555555555554444"));
  // Spaces are not skipped, so a grouped value has to go through ToCardNumber first.
  EXPECT_FALSE(CreditCard::IsLuhnValid("4111 1111 1111 1111")) << "only digits";
}

TEST_F(FormField, ExpiryFormatsItselfAsItIsTyped) {
  // A "/" typed after the one the field put in stays (the check then fails the year).
  // clang-format off
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"13", "1"},     {"12", "12/"},     {"5", "05/"},      {"/", ""},         {"0/", "0"},
      {"1/", "01/"},   {"1230", "12/30"}, {"09", "09/"},     {"12/2031", "12//2031"},
      {"123", "12/3"}, {"0a1", "01/"},    {"1//", "01//"},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(NIFType::CreditDate);
    field->SetValue("");
    TypeEach(c.typed);
    EXPECT_EQ(field->Value(), c.shown) << "typed " << c.typed;
    EXPECT_EQ(input.caretPosition(), input.length()) << "typed " << c.typed;
  }
  // Deleting from three characters to two leaves the two.
  Make(NIFType::CreditDate);
  field->SetValue("");
  TypeEach("12");
  // The field reads "12/" before this key. If the slash came straight back after a deletion, the
  // player could not get past it to correct the month.
  Key(engine::Key::Backspace);
  EXPECT_EQ(field->Value(), "12");
  TypeEach("3");
  EXPECT_EQ(field->Value(), "12/3");
}

TEST_F(FormField, TheExpiryCheckWantsATwoOrFourDigitYearFromThisYearTo2099) {
  // Adding 100 and dropping the first digit keeps a leading zero: 2005 gives 105 and then "05",
  // where a plain conversion would give "5".
  const std::string yy = std::to_string(ThisYear() % 100 + 100).substr(1);
  const std::string yyyy = std::to_string(ThisYear());
  const std::string lastYear = std::to_string(ThisYear() - 1);
  struct Case {
    std::string value;
    bool passes;
    const char* message;
  } cases[] = {
      {"12/" + yy, true, ""},
      {"12/" + yyyy, true, ""},
      {"12/2099", true, ""},
      {"12/3", false, "Please enter 2 or 4 digit year"},
      {"12/203", false, "Please enter 2 or 4 digit year"},
      {"12/2100", false, "Please enter the correct year"},
      {"12/" + lastYear, false, "Please enter the correct year"},
      {"12", false, "Please enter the correct credit card date"},
      {"1230", false, "Please enter the correct credit card date"},
      {"1//30", false, "Please enter the correct year"},
      {"/1/30", false, "Please enter the correct year"},
  };
  Make(NIFType::CreditDate);
  // The message depends on where the value breaks: no slash in third place gives the date message,
  // a year of one or three digits the length message, and a year out of range the year message. A
  // stray slash within the month also ends in the year message.
  for (const Case& c : cases) {
    field->SetValue(c.value);
    // Makes sure the formatter has left the value alone, since otherwise the check would be
    // judging a different text from the one listed.
    ASSERT_EQ(field->Value(), c.value);
    EXPECT_EQ(field->CheckDateLen7(true), c.passes) << c.value;
    EXPECT_EQ(Wrong(), !c.passes) << c.value;
    EXPECT_EQ(noticeText.text(), c.message) << c.value;
  }
}

TEST_F(FormField, EachKindLetsThroughOnlyItsCharacters) {
  struct Case {
    NIFType kind;
    const char* typed;
    const char* kept;
  } cases[] = {
      {NIFType::Email, "Ann.Lee-1_x@Mail.IO+ !", "ann.lee-1_x@mail.io"},
      {NIFType::EnName, "Jo hn-2'é", "John"},
      {NIFType::CVC, "7a3 7", "737"},
      {NIFType::Numbers, "1.5e3", "153"},
      {NIFType::Cash, "$1.5.0$", "$1.50"},
      {NIFType::CashNoMark, "$1.5.0", "1.50"},
      {NIFType::InviteCode, "ab-C1", "ABC1"},
      {NIFType::PhoneNumber, "+1 (555) 0100", "+15550100"},
      {NIFType::ZipCode, "SW1A 1AA", "SW1A1AA"},
      {NIFType::ZipCodeUS, "9021-0x77", "90210"},
      {NIFType::CountryCode, "U.S", "US"},
      {NIFType::State, "New York 1", "New York "},
      {NIFType::City, "St. Paul", "St Paul"},
      {NIFType::CreditDate, "1a2", "12/"},
      {NIFType::Null, "any $ thing", "any $ thing"},
      {NIFType::Password, "p@ss w0rd", "p@ss w0rd"},
  };
  // Some kinds change characters as well as dropping them: e-mail turns to lower case and invite
  // codes to upper case. Cash keeps one leading "$" and one point, so "$1.5.0$" ends as "$1.50".
  // The US zip code drops the "-" and "x" and stops at five digits.
  for (const Case& c : cases) {
    Make(c.kind);
    field->SetValue("");
    TypeEach(c.typed);
    EXPECT_EQ(field->Value(), c.kept) << "kind " << static_cast<int>(c.kind);
  }
}

TEST_F(FormField, ChecksShowTheirMessageOnFailureAndTheRightMarkOnlyWhenAskedFor) {
  using Check = bool (*)(NoticeInputField&);
  // clang-format off
  struct Case {
    NIFType kind;
    Check check;
    const char* value;
    bool passes;
    const char* message;
  } cases[] = {
      {NIFType::CVC, [](NoticeInputField& f) { return f.CheckCVC(true); }, "73", false, "Please enter the correct credit card CVC"},
      {NIFType::CVC, [](NoticeInputField& f) { return f.CheckCVC(true); }, "737", true, ""},
      {NIFType::EnName, [](NoticeInputField& f) { return f.CheckFirstName(true); }, "", false, "Please enter the correct First Name"},
      {NIFType::EnName, [](NoticeInputField& f) { return f.CheckLastName(true); }, "", false, "Please enter the correct Last Name"},
      {NIFType::Email, [](NoticeInputField& f) { return f.CheckEmail(true); }, "ann@mail", false, "Email format is not correct"},
      {NIFType::Email, [](NoticeInputField& f) { return f.CheckEmail(true); }, "ann@mail.co.uk", true, ""},
      {NIFType::Password, [](NoticeInputField& f) { return f.CheckPassword(true); }, "12345", false, "Password format is not correct"},
      {NIFType::CreditDate, [](NoticeInputField& f) { return f.CheckDateLen5(true); }, "1230", false, "Please enter the correct credit card date"},
      {NIFType::CreditDate, [](NoticeInputField& f) { return f.CheckDateLen5(true); }, "12/30", true, ""},
      {NIFType::Cash, [](NoticeInputField& f) { return f.CheckCash(100); }, "5", false, "Please enter the correct amount!"},
      {NIFType::Cash, [](NoticeInputField& f) { return f.CheckCash(100); }, "$5", true, ""},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckCashNoMark(10); }, ".5", false, "Please enter the correct amount!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckCashNoMark(10); }, "9.99", false, "Please enter the correct amount!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckCashNoMark(10); }, "1.0.0", false, "Please enter the correct amount!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckCashNoMark(10); }, "10.5", true, ""},
      {NIFType::InviteCode, [](NoticeInputField& f) { return f.CheckInviteCode(); }, "ABC12", false, "Code format is not correct"},
      {NIFType::InviteCode, [](NoticeInputField& f) { return f.CheckInviteCode(); }, "ABC123", true, ""},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckCountry(); }, "", false, "Please enter the correct country!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckCountryCode(); }, "", false, "Please enter the correct country!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckProvince(); }, "", false, "Please enter the correct province/state!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckCity(); }, "", false, "Please enter the correct town/city!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckAddress(); }, "", false, "Please enter correct address!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckZipCode(); }, "", false, "Please enter the correct zip code!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckZipCodeUS(); }, "", false, "Please enter the correct zip code!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckBirthday(); }, "", false, "Please enter correct birthday!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckPhoneNumber(); }, "", false, "Please enter correct phone number!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckDefault(); }, "", false, "Please enter correct format!"},
      {NIFType::Null, [](NoticeInputField& f) { return f.CheckDefault(); }, "x", true, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(c.kind);
    field->SetValue(c.value);
    ASSERT_EQ(field->Value(), c.value);
    EXPECT_EQ(c.check(*field), c.passes) << c.value;
    EXPECT_EQ(Wrong(), !c.passes) << c.value;
    // Checks that take no argument show no right mark when they pass, and the label may then still
    // hold the text of an earlier case. The message is therefore compared on failure or when the
    // right mark is up.
    if (!c.passes || Right()) {
      EXPECT_EQ(noticeText.text(), c.message) << c.value;
    }
  }

  // A check without showR that passes leaves the panel as it was.
  Make(NIFType::EnName);
  field->SetValue("Ann");
  EXPECT_TRUE(field->CheckFirstName(false));
  // The panel is still hidden from the Make call, so the passing check has not touched it. The
  // same check with true then brings up the right mark.
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(field->CheckFirstName(true));
  EXPECT_TRUE(Right());
  // CheckModeValue chooses the check by the field's kind. "Ann" passes for a name field, while a
  // CVC field has no such check and gets false.
  EXPECT_TRUE(field->CheckModeValue());
  Make(NIFType::CVC);
  EXPECT_FALSE(field->CheckModeValue()) << "only e-mail and name fields have a mode check";
}

TEST_F(FormField, AnEditHidesTheNoticeUnlessTheFormKeepsIt) {
  Make(NIFType::Email);
  // The new field is empty, which already fails the e-mail check and puts up the notice that the
  // next edit must remove.
  EXPECT_FALSE(field->CheckEmail(true));
  EXPECT_TRUE(Wrong());
  TypeEach("A");
  EXPECT_EQ(field->Value(), "a") << "capitals are shown in lower case as they are typed";
  EXPECT_FALSE(NoticeShown());

  // With this flag off, an edit leaves the panel alone. The value is "a", still no e-mail address,
  // so the check raises the notice again before the last edit.
  field->InputClearNotice = false;
  EXPECT_FALSE(field->CheckEmail(true));
  TypeEach("b");
  EXPECT_TRUE(Wrong());
}
