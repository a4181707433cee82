// The engine's thin fronts over OpenSSL, zlib and nlohmann/json.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/crypto/Crypto.h"
#include "platform/json/Json.h"
#include "platform/zip/Zlib.h"

namespace crypto = engine::crypto;
namespace zip = engine::zip;
using engine::json::Value;

// Hex comes out in lower case unless the second argument asks for upper case. Empty text is valid
// input with a digest of its own, not an error.
TEST(Crypto, DigestsMatchTheirPublishedVectors) {
  EXPECT_EQ(crypto::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(crypto::Sha1Hex("abc", true), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(crypto::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(crypto::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

// Three bytes make four characters, and a short last group is filled up with `=`. "f" leaves one
// byte over and ends in `==`; "fooba" is one whole group plus two bytes and ends in a single `=`.
TEST(Crypto, Base64IsStrictAboutWhatItReads) {
  EXPECT_EQ(crypto::Base64Encode(std::string_view("")), "");
  EXPECT_EQ(crypto::Base64Encode(std::string_view("f")), "Zg==");
  EXPECT_EQ(crypto::Base64Encode(std::string_view("fooba")), "Zm9vYmE=");
  EXPECT_EQ(crypto::AsText(crypto::Base64Decode("Zm9v\nYmE=")), "fooba") << "white space is ignored";
  EXPECT_EQ(crypto::AsText(crypto::Base64Decode("")), "");
  // Each text breaks a different rule or breaks one in a different place: a group one character
  // short, a character outside the alphabet, data after the padding, padding at the start, and
  // "Z===", whose single character holds six bits and so cannot make a byte.
  for (const char* bad : {"Zg=", "Zm9v!mE=", "Zg=a", "=Zg=", "Z===", "ab=c"}) {
    EXPECT_THROW(crypto::Base64Decode(bad), crypto::CryptoError) << bad;
  }
}

TEST(Crypto, AesMatchesTheStandardVectorAndRefusesBadKeysIvsAndPadding) {
  // FIPS-197 appendix C.1 (one block, no padding).
  const crypto::Bytes key = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                             0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
  const crypto::Bytes plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                               0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  // CBC mixes the IV into the first block by XOR. With zeros the block goes in unchanged, so one
  // CBC block must equal the plain block cipher's published result.
  const crypto::Bytes zeroIv(16, 0);
  // Padding has to be off here: PKCS#7 adds a whole block to input that already ends on a block
  // boundary, so the result would be 32 bytes and not match the vector.
  crypto::Bytes cipher = crypto::AesEncrypt(key, zeroIv, plain, crypto::CipherMode::CBC, crypto::PaddingMode::None);
  EXPECT_EQ(crypto::ToHex(cipher), "69c4e0d86a7b0430d8cdb78070b4c55a");
  EXPECT_EQ(crypto::AesDecrypt(key, zeroIv, cipher, crypto::CipherMode::CBC, crypto::PaddingMode::None), plain);

  const std::string message = "a message that is longer than one block";
  // Mode and padding are left to their defaults. The message has 39 bytes, so nine bytes of
  // padding bring it to 48. The key is 32 bytes long, against 16 above, so both key sizes are
  // covered.
  crypto::Bytes sealed =
      crypto::AesEncrypt(crypto::AsBytes("0123456789abcdef0123456789abcdef"), zeroIv, crypto::AsBytes(message));
  EXPECT_EQ(sealed.size(), 48u) << "PKCS#7 pads to the next whole block";
  EXPECT_EQ(crypto::AsText(crypto::AesDecrypt(crypto::AsBytes("0123456789abcdef0123456789abcdef"), zeroIv, sealed)),
            message);

  // Sizes are checked against the cipher's own: a key of 5 bytes, an IV of 8 where a block needs
  // 16, and a cipher text of 15 bytes that is not a whole number of blocks.
  EXPECT_THROW(crypto::AesEncrypt(crypto::AsBytes("short"), zeroIv, plain), crypto::CryptoError);
  EXPECT_THROW(crypto::AesEncrypt(key, crypto::AsBytes("short iv"), plain), crypto::CryptoError);
  EXPECT_THROW(crypto::AesDecrypt(key, zeroIv, crypto::Bytes(15, 1)), crypto::CryptoError);
  // Padding is no real integrity check: a wrong key gives valid padding by chance about once in
  // 256. Key, IV and message are fixed here, so the outcome is the same on every run; changing any
  // of them could turn this line around.
  EXPECT_THROW(crypto::AesDecrypt(crypto::AsBytes("fedcba9876543210"), zeroIv, sealed), crypto::CryptoError)
      << "a wrong key shows as bad padding";
}

TEST(Crypto, SecureRandomDrawsCoverTheirRangeAndDiffer) {
  EXPECT_NE(crypto::RandomBytes(16), crypto::RandomBytes(16));
  std::map<uint32_t, int> seen;
  // 2000 draws give about 55 for each of the 36 values, so a value missing by chance is
  // practically ruled out. The map is sorted and its keys are unsigned: 36 different keys with 35
  // as the largest can only be 0 to 35.
  for (int i = 0; i < 2000; ++i) ++seen[crypto::RandomBelow(36)];
  EXPECT_EQ(seen.size(), 36u);
  EXPECT_EQ(seen.rbegin()->first, 35u);
  EXPECT_TRUE(crypto::ConstantTimeEquals("abc", "abc"));
  EXPECT_FALSE(crypto::ConstantTimeEquals("abc", "abd"));
  EXPECT_FALSE(crypto::ConstantTimeEquals("abc", "abcd"));
}

TEST(Zlib, DeflateWritesAZlibStreamWithHeaderAndAdler32Trailer) {
  // The run of one letter makes the text shrink, which the size check below needs. The Chinese
  // characters add bytes above 0x7F, so the checksum is also tried on those.
  const std::string text = std::string(2000, 'a') + "然后 some text";
  std::vector<uint8_t> packed = zip::Deflate(crypto::AsBytes(text));
  // Two header bytes and four trailer bytes are the least a stream can have. This must stop the
  // test, since the lines below index from both ends.
  ASSERT_GE(packed.size(), 6u);
  EXPECT_EQ(packed[0], 0x78);
  EXPECT_EQ(packed[1], 0x9C) << "the default compression level";
  EXPECT_LT(packed.size(), text.size());
  // Adler-32 of the data, big-endian, closes an RFC 1950 stream.
  uint32_t a = 1, b = 0;
  // Bytes must be read as unsigned, or those above 0x7F would be added as negative numbers. For
  // the text "a" alone, `a` becomes 1 + 97 = 98, `b` becomes 0 + 98 = 98, and the checksum is
  // 0x00620062.
  for (unsigned char c : text) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  const uint32_t adler = (b << 16) | a;
  const size_t n = packed.size();
  // The casts come before the shifts because a `uint8_t` is promoted to a signed int, where a byte
  // of 0x80 or more does not fit after a shift by 24.
  EXPECT_EQ((uint32_t(packed[n - 4]) << 24) | (uint32_t(packed[n - 3]) << 16) | (uint32_t(packed[n - 2]) << 8) |
                packed[n - 1],
            adler);
  EXPECT_EQ(crypto::AsText(zip::Inflate(packed)), text);
  std::vector<uint8_t> corrupt = packed;
  // Only the trailer is changed, so the packed data still inflates and the comparison of checksums
  // is what has to refuse it.
  corrupt.back() ^= 0xFF;  // Adler-32 trailer
  EXPECT_THROW(zip::Inflate(corrupt), zip::ZipError);
}

TEST(Zlib, InflateRefusesCutStreamsTrailingBytesAndBombs) {
  std::vector<uint8_t> packed = zip::Deflate(crypto::AsBytes(std::string(100000, 'x')));
  // Three of the four trailer bytes go, so the text itself is still complete in the stream.
  // Getting all the data out is not enough; the stream has to reach its end.
  std::vector<uint8_t> cut(packed.begin(), packed.end() - 3);
  EXPECT_THROW(zip::Inflate(cut), zip::ZipError);
  std::vector<uint8_t> trailing = packed;
  trailing.push_back(0);
  EXPECT_THROW(zip::Inflate(trailing), zip::ZipError);
  // The second argument bounds the output, not the input: 100000 bytes would come out where 1000
  // are allowed.
  EXPECT_THROW(zip::Inflate(packed, 1000), zip::ZipError) << "a size limit stops a small text that inflates hugely";
  EXPECT_THROW(zip::Inflate(crypto::AsBytes("not zlib at all")), zip::ZipError);
  EXPECT_THROW(zip::Inflate({}), zip::ZipError);
}

namespace {

struct Inner {
  std::string name;
  template <class V>
  void Fields(V& v) {
    v("name", name);
  }
};

// One `Fields` template names the members for both directions, reading and writing, and the order
// of its calls is the order in the written text. `count`, `text` and `maybe` start with telling
// values so that a test can see whether a read touched them.
struct Record {
  int count = 7;
  int64_t big = 0;
  double ratio = 0;
  bool flag = false;
  std::string text = "unchanged";
  std::optional<int> maybe = 5;
  std::vector<Inner> items;
  std::map<std::string, double> extras;
  engine::json::OrderedMap<std::vector<std::string>> ordered;
  Inner inner;
  Value any;
  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("big", big);
    v("ratio", ratio);
    v("flag", flag);
    v("text", text);
    v("maybe", maybe);
    v("items", items);
    v("extras", extras);
    v("ordered", ordered);
    v("inner", inner);
    v("any", any);
  }
};

// Reading starts from a default record, so what the text does not name keeps the values above. A
// failure of the parse or of the mapping leaves as an exception and no half-filled record is
// returned.
Record Read(const std::string& text) {
  Record r;
  engine::json::ReadInto(engine::json::Parse(text), r);
  return r;
}

}  // namespace

TEST(JsonMapping, MembersMapByExactNameAndEverythingElseIsIgnoredOrKept) {
  Record r = Read(R"({"count":3,"Count":9,"big":5000000000,"ratio":2,"flag":true,"unknown":{"x":[1]},
                     "items":[{"name":"a","extra":1},{"name":"b"}],"extras":{"1":5.5,"2":20},
                     "ordered":{"z":["1"],"a":[]},"inner":{"name":"n"},"any":[1,"two",null]})");
  EXPECT_EQ(r.count, 3) << "names are case-sensitive";
  // The value is above 2^32 = 4294967296, so it would not survive a pass through 32 bits.
  EXPECT_EQ(r.big, 5000000000);
  EXPECT_DOUBLE_EQ(r.ratio, 2.0) << "an integer number fills a floating-point field";
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.text, "unchanged") << "an absent member leaves the field as it was";
  EXPECT_EQ(r.maybe, 5);
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1].name, "b");
  EXPECT_DOUBLE_EQ(r.extras["1"], 5.5);
  ASSERT_EQ(r.ordered.size(), 2u);
  EXPECT_EQ(r.ordered.entries[0].first, "z") << "an ordered map keeps the answer's order";
  EXPECT_EQ(r.inner.name, "n");
  EXPECT_EQ(r.any, Value::parse(R"([1,"two",null])"));
}

// Null is not the same as absent: `text` and `maybe` lose their defaults here, while an absent
// member leaves them. Numbers and flags have no empty state, and each is read in a text of its own
// because the first failure ends the read.
TEST(JsonMapping, NullEmptiesWhatCanBeEmptyAndFailsTheRest) {
  Record r = Read(R"({"text":null,"maybe":null,"items":null,"extras":null,"inner":null})");
  EXPECT_EQ(r.text, "");
  EXPECT_FALSE(r.maybe.has_value());
  EXPECT_TRUE(r.items.empty());
  for (const char* member : {"count", "big", "ratio", "flag"}) {
    EXPECT_THROW(Read(std::string(R"({")") + member + R"(":null})"), engine::json::JsonError) << member;
  }
}

// `where` is a part of the message that must appear. A path joins members with dots and array
// places with an index, as in `items[1].name`, and the top value is called `(root)`. The two
// out-of-range integers lie one step beyond the ends of a 32-bit int.
TEST(JsonMapping, EveryOtherMismatchFailsTheWholeReadAndNamesWhere) {
  const struct {
    const char* json;
    const char* where;
  } cases[] = {
      {R"({"count":"3"})", "count: expected an integer, found string"},
      {R"({"count":1.5})", "count: expected an integer, found a fractional number"},
      {R"({"count":2147483648})", "count: the integer 2147483648 is out of range"},
      {R"({"count":-2147483649})", "out of range"},
      {R"({"ratio":"1"})", "ratio: expected a number"},
      {R"({"flag":1})", "flag: expected true or false"},
      {R"({"text":5})", "text: expected a string, found number"},
      {R"({"items":{}})", "items: expected an array"},
      {R"({"items":[{"name":"a"},{"name":3}]})", "items[1].name: expected a string"},
      {R"({"extras":{"1":"x"}})", "extras.1: expected a number"},
      {R"({"inner":[]})", "inner: expected an object"},
      {R"([])", "(root): expected an object, found array"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.json);
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const engine::json::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.json << " -> " << e.what();
    }
  }
  EXPECT_THROW(engine::json::Parse("{\"a\":"), engine::json::JsonError);
  EXPECT_THROW(engine::json::Parse("{\"a\":\"\xff\"}"), engine::json::JsonError) << "invalid UTF-8";
}

TEST(JsonMapping, WritingGivesTheFieldsInDeclarationOrder) {
  Record r;
  r.items = {{"a"}};
  // The default of 5 is taken away so that the written text shows an empty optional as null rather
  // than leaving the member out.
  r.maybe.reset();
  const std::string text = engine::json::Dump(engine::json::ToValue(r));
  // Sixty characters end inside "unchanged". The zero in `ratio` is written as 0.0, so it stays a
  // floating-point number when read back.
  EXPECT_EQ(text.substr(0, 60), R"({"count":7,"big":0,"ratio":0.0,"flag":false,"text":"unchange)");
  EXPECT_NE(text.find(R"("maybe":null,"items":[{"name":"a"}])"), std::string::npos) << text;
}

namespace {

// Why a text does not parse, or "accepted".
std::string ParseFailure(const std::string& text) {
  // Only JsonError is turned into text; an exception of another type passes through and fails the
  // calling test.
  try {
    engine::json::Parse(text);
  } catch (const engine::json::JsonError& e) {
    return e.what();
  }
  return "accepted";
}

}  // namespace

TEST(JsonParse, BoundsDepthAndSizeWithAClearFailure) {
  const size_t depth = engine::json::kMaxParseDepth;
  const auto nested = [](size_t levels, const char* open, const char* close) {
    std::string text;
    for (size_t i = 0; i < levels; ++i) text += open;
    text += "0";
    for (size_t i = 0; i < levels; ++i) text += close;
    return text;
  };
  // The innermost 0 is no level of its own, so 64 brackets are still accepted. Written back, the
  // text has 64 + 1 + 64 = 129 characters, which is twice the depth plus one.
  EXPECT_EQ(engine::json::Parse(nested(depth, "[", "]")).dump().size(), 2 * depth + 1);
  EXPECT_NE(ParseFailure(nested(depth + 1, "[", "]")).find("nests deeper than 64 levels"), std::string::npos);
  EXPECT_NE(ParseFailure(nested(200000, "{\"a\":", "}")).find("nests deeper than 64 levels"), std::string::npos)
      << "a text far deeper than the stack could copy";

  const auto array = [](size_t count) {
    std::string text = "[";
    for (size_t i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text + "]";
  };
  // The array counts as a value too: with 99999 elements the total is 100000 and just fits, and
  // one more zero breaks the bound.
  EXPECT_EQ(engine::json::Parse(array(engine::json::kMaxParseValues - 1)).size(), engine::json::kMaxParseValues - 1);
  EXPECT_NE(ParseFailure(array(engine::json::kMaxParseValues)).find("holds more than 100000 values"),
            std::string::npos);
}

TEST(JsonParse, WideObjectsKeepTheirOrderAndRefuseARepeatedName) {
  // The closing brace stays off so that the text can be finished in two ways: as it is, or with a
  // repeated member added.
  std::string text = "{";
  for (int i = 0; i < 5000; ++i) {
    text += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\":" + std::to_string(i);
  }
  const Value wide = engine::json::Parse(text + "}");
  ASSERT_EQ(wide.size(), 5000u);
  EXPECT_EQ(wide.begin().key(), "k0");
  // Sorted by name, the last member would be k999, so finding k4999 there shows the order of the
  // text was kept.
  EXPECT_EQ(std::prev(wide.end()).key(), "k4999");
  EXPECT_EQ(wide["k4998"], 4998);

  // A name given twice is refused, in a narrow object, a wide one (past its name index) and a
  // nested one: a reader must not pick one of two values the sender gave.
  EXPECT_EQ(ParseFailure(R"({"code":1204,"code":0})"), "the member \"code\" is given twice");
  EXPECT_EQ(ParseFailure(text + R"(,"k7":"again"})"), "the member \"k7\" is given twice");
  EXPECT_EQ(ParseFailure(R"({"data":{"list":[{"id":1,"id":2}]}})"), "the member \"id\" is given twice");
  EXPECT_NO_THROW(engine::json::Parse(R"({"a":{"x":1},"b":{"x":2},"x":3})"))
      << "the same name in two objects is no repeat";
}

TEST(JsonParse, BytesAfterTheValueFail) {
  using namespace std::string_literals;
  // The `s` suffix keeps the zero bytes inside the literals. Without it a string would end at its
  // first zero byte, and the first text would shrink to a valid `{"code":0}`.
  for (const std::string& text : {"{\"code\":0}\0{\"code\":1}"s, "{\"code\":0}\0"s, "{\"code\":0} x"s,
                                  "{\"code\":0}{}"s, "\0{\"code\":0}"s, "{\"a\":\"x\0y\"}"s, ""s, "   "s}) {
    EXPECT_THROW(engine::json::Parse(text), engine::json::JsonError) << testing::PrintToString(text);
  }
  EXPECT_EQ(engine::json::Parse(" {\"code\":0} \r\n\t"), Value::parse("{\"code\":0}"))
      << "white space around the value is fine";
}
