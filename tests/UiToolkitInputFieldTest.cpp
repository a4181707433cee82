/*
 * Drives a text field with clicks, typed text and keys, and checks its text, caret, focus, events
 * and drawing. Typed text and keys are queued on the scene's input and reach the field when a
 * frame runs, so the fixture's helpers queue and then step one frame. The field reports a changed
 * text through onValueChanged and the end of an edit through onEndEdit, and the fixture writes
 * both into journals for the tests to compare. The last two tests turn to the logging and replay
 * of private typing and to the UTF-8 helpers.
 */
#include <climits>

#include "platform/ui/InputField.h"
#include "platform/ui/Utf8.h"
#include "support/UiFixture.h"

using namespace engine;
using Kind = RecordingRenderContext::Kind;

// A text field at (100, 100), 400 x 60, with its label and placeholder inside, and a journal
// of its events.
class UiInputField : public UiFixture {
 protected:
  // Members are built in this order, and it matters: Child needs background, and the constructor
  // needs field, label and placeholder.
  Image& background = AddImage("field", 100, 100, 400, 60);
  InputField& field = background.gameObject().AddComponent<InputField>();
  Text& label = Child("label");
  Text& placeholder = Child("placeholder");
  std::vector<std::string> changes;
  std::vector<std::string> endings;

  UiInputField() {
    placeholder.SetText("Card Number");
    label.SetAlignment(TextAlign::MiddleLeft);
    field.SetTextComponent(&label);
    field.SetPlaceholder(&placeholder);
    field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([this](const std::string& t) { endings.push_back(t); });
  }
  Text& Child(const std::string& name) {
    RectTransform& rt = RectTransform::Create(scene, name, background.rectTransform());
    rt.Stretch(10, 5, 10, 5);
    Text& text = rt.gameObject().AddComponent<Text>();
    // Lets a press over the label reach the field's background instead.
    text.SetRaycastTarget(false);
    return text;
  }
  void Focus() { ASSERT_TRUE(ui::Click(field.gameObject())); }
  void Type(std::string_view text) {
    scene.input().TypeText(text);
    Frame();
  }
  // The key is released after the frame, so it is down while the field handles it and the release
  // belongs to the next frame. The parameter's type is qualified because inside the class a plain
  // Key names this method.
  void Key(engine::Key key) {
    scene.input().PressKey(key);
    Frame();
    scene.input().ReleaseKey(key);
  }
  // Types one character a frame, as a person does.
  void TypeEach(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
      const size_t from = pos;
      utf8::Next(text, pos);
      Type(text.substr(from, pos - from));
    }
  }
};

TEST_F(UiInputField, AClickFocusesAndAPressElsewhereEndsTheEdit) {
  Type("ignored");
  EXPECT_EQ(field.text(), "") << "an unfocused field takes no text";
  EXPECT_FALSE(scene.input().textInputWanted());

  Focus();
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(scene.input().textInputWanted()) << "the on-screen keyboard is asked for";
  Type("4111");
  EXPECT_EQ(field.text(), "4111");
  // Pressing on the field's own label keeps the focus.
  Press({120, 130});
  Release({120, 130});
  EXPECT_TRUE(field.isFocused());

  Press({1500, 900});
  EXPECT_FALSE(field.isFocused());
  EXPECT_FALSE(scene.input().textInputWanted());
  EXPECT_EQ(endings, (std::vector<std::string>{"4111"}));
  Release({1500, 900});
  Type("5");
  EXPECT_EQ(field.text(), "4111");
}

TEST_F(UiInputField, ReturnEndsTheEditAndFocusMovesBetweenFields) {
  Image& other = AddImage("other", 100, 300, 400, 60);
  InputField& second = other.gameObject().AddComponent<InputField>();
  Focus();
  Type("Ann");
  Key(Key::Return);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(endings, (std::vector<std::string>{"Ann"}));

  Focus();
  ui::Click(other.gameObject());
  EXPECT_FALSE(field.isFocused());
  EXPECT_TRUE(second.isFocused());
  EXPECT_TRUE(scene.input().textInputWanted());
  // The second edit ends through the click on the other field and is reported although its text
  // did not change.
  EXPECT_EQ(endings.size(), 2u);
}

TEST_F(UiInputField, AFieldThatCannotBeUsedDoesNotFocusAndLosesItsFocus) {
  field.SetInteractable(false);
  EXPECT_TRUE(ui::Click(field.gameObject()));
  EXPECT_FALSE(field.isFocused());
  field.SetInteractable(true);
  Focus();
  field.SetInteractable(false);
  // The focus is checked after a frame here, while deactivating the object further down ends it
  // without one.
  Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_FALSE(scene.input().textInputWanted());

  field.SetInteractable(true);
  Focus();
  background.gameObject().SetActive(false);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(endings.size(), 2u);
}

TEST_F(UiInputField, ContentTypesFilterEachTypedCharacter) {
  struct Case {
    InputField::ContentType type;
    const char* typed;
    const char* text;
  };
  using T = InputField::ContentType;
  // Each character is judged against the text so far. A minus passes only in first place, so
  // "-12-3.4a" gives "-1234", and a decimal takes one dot. A name loses the leading space, the
  // doubled space and the second apostrophe and has its upper and lower case set. An address takes
  // one @ and no two dots in a row.
  const Case cases[] = {
      {T::Standard, "a b-1é", "a b-1é"},
      {T::IntegerNumber, "-12-3.4a", "-1234"},
      {T::IntegerNumber, "5-", "5"},
      {T::DecimalNumber, "-3.1.4", "-3.14"},
      {T::Alphanumeric, "ab c_9é", "abc9"},
      {T::Name, " jOHN  o'neil'l", "John O'neill"},
      {T::EmailAddress, "Ann..Lee@@x.io!", "Ann.Lee@x.io!"},
      {T::Pin, "12a34", "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field.SetTextWithoutNotify("");
    field.SetContentType(c.type);
    Focus();
    TypeEach(c.typed);
    EXPECT_EQ(field.text(), c.text);
  }
  // Secret kinds show only asterisks.
  Draw();
  // Depends on the Pin case being the last, as it leaves four digits in the field.
  EXPECT_NE(context.Find("****"), nullptr);
}

TEST_F(UiInputField, TheValidationCallbackDecidesOverTheContentType) {
  field.SetContentType(InputField::ContentType::IntegerNumber);
  std::vector<int> positions;
  // Upper-case letters become lower-case, digits and "@" pass, anything else is refused.
  field.onValidateInput = [&](const std::string&, int position, char32_t c) -> char32_t {
    positions.push_back(position);
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@') return c;
    return 0;
  };
  Focus();
  Type("AB-c1@");
  EXPECT_EQ(field.text(), "abc1@");
  // The position is where the character would go: the minus is refused at 2, so c is offered 2
  // again. This is compared before SetText, whose characters go through the callback as well.
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 2, 3, 4}));
  // Text set from code passes the same filter.
  field.SetText("X Y");
  EXPECT_EQ(field.text(), "xy");
}

TEST_F(UiInputField, TheCharacterLimitCountsCharacters) {
  field.SetCharacterLimit(5);
  field.SetContentType(InputField::ContentType::IntegerNumber);
  Focus();
  TypeEach("1234567");
  EXPECT_EQ(field.text(), "12345");
  field.SetText("987654321");
  EXPECT_EQ(field.text(), "98765");

  field.SetContentType(InputField::ContentType::Standard);
  field.SetCharacterLimit(3);
  field.SetText("żółw");
  // These three characters are six bytes, so a limit counted in bytes would leave room for just
  // one.
  EXPECT_EQ(field.text(), "żół");
}

TEST_F(UiInputField, AReadOnlyFieldTakesNoEditsAndAsksForNoKeyboard) {
  field.SetText("1234");
  // SetText reported a change of its own, which has to go before the journal can show that the
  // read-only edits report none.
  changes.clear();
  field.SetReadOnly(true);
  Focus();
  EXPECT_TRUE(field.isFocused());
  EXPECT_FALSE(scene.input().textInputWanted());
  Type("5");
  Key(Key::Backspace);
  Key(Key::Home);
  Key(Key::Delete);
  EXPECT_EQ(field.text(), "1234");
  EXPECT_EQ(field.caretPosition(), 0) << "the caret still moves";
  EXPECT_TRUE(changes.empty());
}

TEST_F(UiInputField, TheCaretMovesAndEditsWhereItStands) {
  Focus();
  Type("héllo");
  EXPECT_EQ(field.caretPosition(), 5);
  Key(Key::Left);
  Key(Key::Left);
  Type("X");
  // Two steps left of 5 is 3, counted in characters: X lands behind "hél" although é takes two
  // bytes.
  EXPECT_EQ(field.text(), "hélXlo");
  Key(Key::Home);
  Key(Key::Delete);
  Key(Key::Delete);
  EXPECT_EQ(field.text(), "lXlo");
  Key(Key::Backspace);
  EXPECT_EQ(field.text(), "lXlo") << "nothing before the caret";
  Key(Key::End);
  Key(Key::Right);
  Key(Key::Backspace);
  EXPECT_EQ(field.text(), "lXl");
  EXPECT_EQ(field.caretPosition(), 3);
  field.SetCaretPosition(99);
  EXPECT_EQ(field.caretPosition(), 3);
  EXPECT_EQ(changes, (std::vector<std::string>{"h", "hé", "hél", "héll", "héllo", "hélXlo", "élXlo", "lXlo", "lXl"}));
}

TEST_F(UiInputField, ValueChangedFiresOncePerChange) {
  Focus();
  Type("ab");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"})) << "each typed character is a change";
  field.SetText("ab");
  field.SetTextWithoutNotify("xyz");
  field.SetCharacterLimit(2);
  Type("q");
  field.SetContentType(InputField::ContentType::IntegerNumber);
  field.SetText("ab");  // every character refused: the text is empty now
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", ""}));
}

TEST_F(UiInputField, HandlersMayRewriteTheTextAndTheCaretAsItChanges) {
  // Groups digits in fours as a card number field does, keeping the caret after what was typed.
  int lastLength = 0;
  field.SetContentType(InputField::ContentType::Standard);
  field.onValueChanged.AddListener([&](const std::string& text) {
    const int length = utf8::Length(text);
    // Regroups only when the text has grown. Otherwise a backspace over a trailing space would
    // have it put back at once, and the digits before it could not be deleted.
    if (length > lastLength) {
      std::string digits, grouped;
      for (char c : text) {
        if (c != ' ') digits.push_back(c);
      }
      for (size_t i = 0; i < digits.size(); ++i) {
        grouped.push_back(digits[i]);
        if (i % 4 == 3) grouped.push_back(' ');
      }
      // Moves the caret on by the spaces added: at the fourth digit it is 4 - 4 + 5 = 5, behind
      // the new space.
      const int caret = field.caretPosition() - length + static_cast<int>(grouped.size());
      // Set before SetText, which reports its change and so calls this handler again. The inner
      // call then finds a length no greater than lastLength and does not regroup.
      lastLength = static_cast<int>(grouped.size());
      field.SetText(grouped);
      field.SetCaretPosition(caret);
    }
    lastLength = utf8::Length(field.text());
  });
  Focus();
  TypeEach("411111111");
  EXPECT_EQ(field.text(), "4111 1111 1");
  EXPECT_EQ(field.caretPosition(), 11);
  Key(Key::Backspace);
  Key(Key::Backspace);
  EXPECT_EQ(field.text(), "4111 1111");
}

TEST_F(UiInputField, ThePlaceholderShowsWhileTheTextIsEmpty) {
  Draw();
  EXPECT_NE(context.Find("Card Number"), nullptr);
  field.SetText("42");
  Draw();
  EXPECT_EQ(context.Find("Card Number"), nullptr);
  EXPECT_NE(context.Find("42"), nullptr);
  field.SetText("");
  Draw();
  // The placeholder follows the text alone; the field has no focus at any point here.
  EXPECT_NE(context.Find("Card Number"), nullptr);
}

TEST_F(UiInputField, TheCaretBlinksAtItsPlaceInTheText) {
  label.SetFontSize(40);
  Draw();
  EXPECT_TRUE(context.Of(Kind::Rect).empty()) << "no caret without focus";
  Focus();
  Type("abcd");
  Key(Key::Left);
  Draw();
  auto carets = context.Of(Kind::Rect);
  ASSERT_EQ(carets.size(), 1u);
  // The label starts at x 110; three characters of 20 pixels come before the caret.
  EXPECT_NEAR(carets[0].rect.x + carets[0].rect.w / 2, 170, 1e-3f);
  EXPECT_NEAR(carets[0].rect.h, 40, 1e-3f);

  // 0.85 blinks a second: hidden for the second half of each blink, also while paused.
  scene.time().SetTimeScale(0);
  // One blink lasts 1 / 0.85 = 1.18 s, about 71 frames, with the caret hidden from about the 35th.
  // So 40 frames fall in the hidden half, and 80 are some 9 frames into the next blink.
  Frames(40);
  Draw();
  EXPECT_TRUE(context.Of(Kind::Rect).empty());
  Frames(40);
  Draw();
  EXPECT_EQ(context.Of(Kind::Rect).size(), 1u);
}

TEST_F(UiInputField, APrivateFieldKeepsItsTypingOutOfTheLogAndAReplayTypesItsStandIn) {
  field.KeepTypingPrivate("4242");
  std::vector<InputEvent> logged;
  loop.SetFrameObserver(
      [&](double, const Input& input) { logged.insert(logged.end(), input.events().begin(), input.events().end()); });
  Input& input = scene.input();
  input.PressKey(Key::G);  // down before the field has focus: seen, and so is its release
  Focus();
  input.PressKey(Key::Digit1);
  input.TypeText("1é");
  input.PressKey(Key::Backspace);
  input.ReleaseKey(Key::G);
  Frame();
  input.ReleaseKey(Key::Digit1);
  Key(Key::Return);  // ends the edit, and is seen
  // Key releases Return after its own frame, so another frame is needed for that release to be
  // seen.
  Frame();
  EXPECT_EQ(field.text(), "1") << "the typing itself reached the field";
  input.PressKey(Key::Digit2);
  input.TypeText("2");
  Frame();
  // The two typed characters appear just as a count of 2. The presses of Digit1 and Backspace and
  // the later release of Digit1 are left out, while G, pressed before the focus, keeps both its
  // events.
  const std::vector<InputEvent> expected = {InputEvent::OfKey(InputEvent::Kind::KeyDown, Key::G),
                                            InputEvent::Private(2),
                                            InputEvent::OfKey(InputEvent::Kind::KeyUp, Key::G),
                                            InputEvent::OfKey(InputEvent::Kind::KeyDown, Key::Return),
                                            InputEvent::OfKey(InputEvent::Kind::KeyUp, Key::Return),
                                            InputEvent::OfKey(InputEvent::Kind::KeyDown, Key::Digit2),
                                            InputEvent::Typed("2")};
  EXPECT_EQ(logged, expected) << "once the edit is over, typing is seen again";

  // Replayed, the counted characters become the stand-in, whatever the field held.
  Focus();
  input.Apply(InputEvent::Private(1));
  Frame();
  EXPECT_EQ(field.text(), "4242");
  EXPECT_EQ(field.caretPosition(), 4);
  // 3000 * 2^20 is about 3.1 billion, above INT_MAX at about 2.1 billion, so the total has to stop
  // there.
  for (int i = 0; i < 3000; ++i) input.Apply(InputEvent::Private(1 << 20));
  EXPECT_EQ(input.privateCharactersReplayed(), INT_MAX) << "a recording's counts add up without overflowing";
}

// The text holds characters of one, two, three and four bytes, then two bad bytes: 0xFF, which
// UTF-8 never uses, and a lead byte with nothing after it. Each bad byte reads as one character,
// so the length is 4 + 2 = 6. The first three characters take 1 + 2 + 3 bytes, which puts the
// fourth at offset 6.
TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
  // clang-format off
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "\xFF\xC3";
  // clang-format on
  EXPECT_EQ(utf8::Length(text), 6);
  size_t pos = 0;
  std::vector<char32_t> read;
  while (pos < text.size()) read.push_back(utf8::Next(text, pos));
  EXPECT_EQ(read, (std::vector<char32_t>{'a', 0xE9, 0x20AC, 0x1F600, utf8::kReplacement, utf8::kReplacement}));
  EXPECT_EQ(utf8::Encode(0x1F600), "\xF0\x9F\x98\x80");
  EXPECT_EQ(utf8::Offset(text, 3), 6u);
}
