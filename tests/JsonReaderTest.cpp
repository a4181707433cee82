// engine::json::Parse reads a text in one pass of its own and leaves what it does not take to
// nlohmann: both must agree on every text, to the number kinds and the words of a fault.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "platform/json/Json.h"
#include "platform/json/TextReader.h"

using engine::json::Value;
using engine::json::detail::ReadOutcome;

namespace {

// Equal, and of the same kinds all the way down (an unsigned 0 is not a signed 0; -0.0 is not 0.0).
bool Same(const Value& a, const Value& b) {
  if (a.type() != b.type()) return false;
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  if (a.is_array() || a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      if (a.is_object() && i.key() != j.key()) return false;
      if (!Same(*i, *j)) return false;
    }
    return true;
  }
  return a == b;
}

struct Verdict {
  std::optional<Value> value;
  std::string fault;
};

Verdict ByNlohmann(const std::string& text) {
  try {
    return {Value::parse(text), {}};
  } catch (const Value::exception& e) {
    return {std::nullopt, e.what()};
  }
}

Verdict ByParse(const std::string& text) {
  try {
    return {engine::json::Parse(text), {}};
  } catch (const engine::json::JsonError& e) {
    return {std::nullopt, e.what()};
  }
}

// Compares the two on one text without repeated names; `ownReader` says the one-pass reader
// must settle an accepted text itself rather than leave it to nlohmann.
void ExpectAgreement(const std::string& text, bool ownReader) {
  const Verdict expected = ByNlohmann(text);
  const Verdict got = ByParse(text);
  if (expected.value) {
    ASSERT_TRUE(got.value) << testing::PrintToString(text) << " refused: " << got.fault;
    EXPECT_TRUE(Same(*expected.value, *got.value)) << testing::PrintToString(text) << " -> " << got.value->dump();
  } else {
    EXPECT_EQ(got.fault, expected.fault) << testing::PrintToString(text);
  }
  Value own;
  std::string refusal;
  const ReadOutcome outcome = engine::json::detail::ReadText(text, own, refusal);
  EXPECT_NE(outcome, ReadOutcome::kRefused) << testing::PrintToString(text) << ": " << refusal;
  if (outcome == ReadOutcome::kValue) {
    EXPECT_TRUE(expected.value && Same(*expected.value, own))
        << testing::PrintToString(text) << " taken by the own reader";
  } else if (expected.value && ownReader) {
    ADD_FAILURE() << testing::PrintToString(text) << " was left to nlohmann";
  }
}

}  // namespace

TEST(JsonReader, AgreesWithNlohmannOnNumbersStringsAndFaults) {
  struct Case {
    std::string text;
    bool rare = false;  // a number the own reader leaves to nlohmann
  };
  // clang-format off
  const Case cases[] = {
      // numbers: the kinds nlohmann gives, the 64-bit edges, doubles rounded as strtod rounds
      {"0"}, {"-0"}, {"-0.0"}, {"7"}, {"-7"}, {"1e5"}, {"1E+2"}, {"2e-3"}, {"0.1"}, {"123.456e7"},
      {"18446744073709551615"}, {"-9223372036854775808"}, {"9223372036854775808"}, {"4.9e-324"},
      {"2.2250738585072014e-308"}, {"1.7976931348623157e308"}, {"0.30000000000000004"},
      {"18446744073709551616", true}, {"-9223372036854775809", true}, {"123456789012345678901234", true},
      {"1e400", true}, {"-1e400", true}, {"1e-400", true},
      {"01"}, {"-"}, {"-a"}, {"1."}, {".5"}, {"+1"}, {"1e"}, {"1e+"}, {"0x10"}, {"1.5.2"}, {"--1"},
      // strings: escapes, surrogate pairs, raw UTF-8 of every length, and everything nlohmann refuses
      {R"("")"}, {R"("plain text longer than one eight-byte block")"}, {R"("a\"b\\c\/d\b\f\n\r\t")"},
      {R"("\u00e9\u20AC\ud83d\ude00\u0000")"}, {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\""},
      {R"("\ud83d")"}, {R"("\udc00")"}, {R"("\ud83d\u0041")"}, {R"("\ud83dx")"}, {R"("\u12G4")"}, {R"("\u12")"},
      {R"("\x")"}, {R"("\')"}, {"\"\xC0\x80\""}, {"\"\xC1\xBF\""}, {"\"\xE0\x80\x80\""}, {"\"\xED\xA0\x80\""},
      {"\"\xF0\x8F\xBF\xBF\""}, {"\"\xF4\x90\x80\x80\""}, {"\"\xF5\x80\x80\x80\""}, {"\"\xE2\x82\""},
      {"\"\x80\""}, {"\"\xFF\""}, {"\"abcdefg\xC3\""}, {"\"a\tb\""}, {"\"a\x1f\""}, {"\"\x7f\""}, {"\"abc"},
      {"\"abcdefghijklmnop"}, {R"("abc\")"}, {R"("abcdefgh\\")"}, {R"("1234567\"")"}, {R"("12345678\"9")"},
      // structure, white space, literals, the byte order mark, bytes after the value
      {R"( [ 1 , { "a" : [ true , false , null ] , "b" : { } } , [ ] ] )"}, {"\xEF\xBB\xBF{\"a\":1}"},
      {"\xEF\xBB{}"}, {"\xEF\xBB\xBF"}, {"{}\xEF\xBB\xBF"}, {"[1,]"}, {"[,1]"}, {"[1 2]"}, {R"({"a" 1})"},
      {R"({"a":1,})"}, {"{,}"}, {"{1:2}"}, {R"({"a":})"}, {R"({"a"})"}, {"[[]]]"}, {R"({"a":1}})"}, {"["},
      {"{"}, {R"({"a":)"}, {"tru"}, {"truex"}, {"nul"}, {"nulls"}, {"True"}, {"[true,false,null]"},
      {"\f1"}, {"\v1"}, {"1\f"}, {" \t\r\n1 \t\r\n"}, {"[]{}"}, {"{} {}"}, {""}, {" "},
  };
  // clang-format on
  for (const Case& c : cases) ExpectAgreement(c.text, !c.rare);
}

TEST(JsonReader, AgreesWithNlohmannOnMangledAnswers) {
  const std::string seeds[] = {
      R"({"code":0,"message":"ok","data":{"list":[{"id":1,"amount":-2.5e3,"name":"caf\u00e9"},{"id":18446744073709551615}],"flag":true,"none":null}})",
      "[\"\xE2\x82\xAC tail\",0.125,-0,[[],{}],\"\\ud83d\\ude00\"]",
  };
  const std::string bytes = "{}[]\":,\\u0123456789eE.-+tfnl \t\n\x80\xBF\xC3\xE2\xED\xF0\xF4\xFF";
  std::mt19937 random(20);
  for (int round = 0; round < 5000; ++round) {
    std::string text = seeds[round % 2];
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      const size_t at = random() % (text.size() + 1);
      const char byte = bytes[random() % bytes.size()];
      switch (random() % 3) {
        case 0:
          if (at < text.size()) text[at] = byte;
          break;
        case 1: text.insert(text.begin() + static_cast<ptrdiff_t>(at), byte); break;
        default:
          if (at < text.size()) text.erase(at, 1);
          break;
      }
    }
    // A repeated name is the one thing Parse refuses that nlohmann takes.
    if (ByParse(text).fault.find("is given twice") != std::string::npos) continue;
    ExpectAgreement(text, false);
    if (HasFailure()) return;
  }
}

TEST(JsonReader, ABoundIsNamedWhereTheTextBreaksItFirst) {
  const auto refusal = [](const std::string& text) { return ByParse(text).fault; };
  // Past a bound, the rest of the text is not read: a later fault does not change the refusal.
  EXPECT_EQ(refusal(R"({"a":1,"a":2 this is no JSON)"), "the member \"a\" is given twice");
  EXPECT_EQ(refusal(std::string(65, '[') + "?"), "the JSON text nests deeper than 64 levels");
  EXPECT_EQ(refusal(R"({"\u0061":1,"a":2})"), "the member \"a\" is given twice") << "names compare as decoded";
  // A fault before the bound is named as nlohmann names it.
  EXPECT_EQ(refusal(R"({"a":1 x,"a":2})"), ByNlohmann(R"({"a":1 x,"a":2})").fault);
  EXPECT_EQ(refusal(R"({"a":01,"a":2})"), ByNlohmann(R"({"a":01,"a":2})").fault);

  // Long names in a wide object: the name index holds no copies and still finds the repeat.
  std::string wide = "{";
  const std::string tail(300, 'k');
  for (int i = 0; i < 20000; ++i) wide += (i ? ",\"" : "\"") + std::to_string(i) + tail + "\":" + std::to_string(i);
  const Value taken = engine::json::Parse(wide + "}");
  EXPECT_EQ(taken.size(), 20000u);
  EXPECT_EQ(taken["19999" + tail], 19999);
  EXPECT_EQ(refusal(wide + ",\"0" + tail + "\":0}"), "the member \"0" + tail + "\" is given twice");
}
