#include "platform/json/TextReader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine::json::detail {

std::string TooDeep() { return "the JSON text nests deeper than " + std::to_string(kMaxParseDepth) + " levels"; }
std::string TooManyValues() { return "the JSON text holds more than " + std::to_string(kMaxParseValues) + " values"; }
std::string GivenTwice(std::string_view name) { return "the member \"" + std::string(name) + "\" is given twice"; }

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Whether any of the eight bytes of `word` is zero (exact: no false answer either way).
constexpr uint64_t HasZeroByte(uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// Whether a string's scan must stop in these eight bytes: a quote, a backslash, a control
// character or the start of a multi-byte character.
constexpr bool NeedsALook(uint64_t word) {
  return ((HasZeroByte(word ^ (kOnes * '"')) | HasZeroByte(word ^ (kOnes * '\\')) | ((word - kOnes * 0x20) & ~word) |
           word) &
          kHighBits) != 0;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Finds a repeated name among the members of one wide object. It keeps each member's number
// (its place on the reader's name stack) and hash, never a copy of the name, so it costs the same
// for long names as for short ones; open addressing, at most half full.
class NameIndex {
 public:
  // Adds the name names[member]; false when an earlier member has the same name.
  bool TryAdd(const std::vector<std::string>& names, uint32_t member) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::string& name = names[member];
    const size_t hash = std::hash<std::string_view>{}(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.member == kEmpty) {
        slot = {hash, member};
        ++count_;
        return true;
      }
      if (slot.hash == hash && names[slot.member] == name) return false;
    }
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    size_t hash = 0;
    uint32_t member = kEmpty;
  };

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.member == kEmpty) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].member != kEmpty) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

class Reader {
 public:
  Reader(std::string_view text, std::string& refusal)
      : p_(text.data()), end_(text.data() + text.size()), refusal_(refusal) {}

  ReadOutcome Read(Value& out) {
    // A byte order mark may open the text; nlohmann skips it too.
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    bool needValue = true;
    for (;;) {
      if (needValue) {
        SkipSpace();
        const char c = Peek();
        if (c == '{' || c == '[') {
          if (!Open(c == '{')) return ReadOutcome::kRefused;
          ++p_;
          SkipSpace();
          if (Peek() == (c == '{' ? '}' : ']')) {
            ++p_;
            Close();
          } else {
            if (c == '{' && !ReadName()) return outcome_;
            continue;
          }
        } else if (!ReadScalar()) {
          return outcome_;
        }
      }
      // A value is complete: what follows it closes its container or starts the next member.
      if (open_.empty()) break;
      SkipSpace();
      const Frame& frame = open_.back();
      const char c = Peek();
      if (c == ',') {
        ++p_;
        if (frame.isObject) {
          SkipSpace();
          if (!ReadName()) return outcome_;
        }
        needValue = true;
      } else if (c == (frame.isObject ? '}' : ']')) {
        ++p_;
        Close();
        needValue = false;
      } else {
        return ReadOutcome::kUnsure;
      }
    }
    SkipSpace();
    if (p_ != end_) return ReadOutcome::kUnsure;
    out = std::move(values_.back());
    return ReadOutcome::kValue;
  }

 private:
  static constexpr size_t kIndexFrom = 16;  // members an object has before it gets a name index

  struct Frame {
    bool isObject;
    size_t firstValue;  // on values_
    size_t firstName;   // on names_
    NameIndex index;    // filled once the object is wide
  };

  char Peek() const { return p_ < end_ ? *p_ : '\0'; }

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Refuse(std::string why) {
    refusal_ = std::move(why);
    outcome_ = ReadOutcome::kRefused;
    return false;
  }

  bool Unsure() {
    outcome_ = ReadOutcome::kUnsure;
    return false;
  }

  bool Count() { return ++values_read_ <= kMaxParseValues || Refuse(TooManyValues()); }

  bool Open(bool isObject) {
    if (!Count()) return false;
    if (open_.size() >= kMaxParseDepth) return Refuse(TooDeep());
    open_.push_back(Frame{isObject, values_.size(), names_.size(), {}});
    return true;
  }

  // Builds the innermost container from its members, each moved once, into a container sized
  // once.
  void Close() {
    Frame& frame = open_.back();
    const size_t count = values_.size() - frame.firstValue;
    Value container(frame.isObject ? Value::value_t::object : Value::value_t::array);
    if (frame.isObject) {
      // The ordered object's own insert searches it; the container under it appends.
      Value::object_t::Container& members = container.get_ref<Value::object_t&>();
      members.reserve(count);
      for (size_t i = 0; i < count; ++i) {
        members.emplace_back(std::move(names_[frame.firstName + i]), std::move(values_[frame.firstValue + i]));
      }
      names_.resize(frame.firstName);
    } else {
      Value::array_t& elements = container.get_ref<Value::array_t&>();
      elements.reserve(count);
      for (size_t i = 0; i < count; ++i) elements.push_back(std::move(values_[frame.firstValue + i]));
    }
    values_.resize(frame.firstValue);
    open_.pop_back();
    values_.push_back(std::move(container));
  }

  // A member's name, its check against the object's earlier names, and the colon after it.
  bool ReadName() {
    if (Peek() != '"') return Unsure();
    names_.emplace_back();
    if (!ReadString(names_.back())) return false;
    Frame& frame = open_.back();
    const size_t member = names_.size() - 1;
    const size_t count = member - frame.firstName;
    bool repeated = false;
    if (count < kIndexFrom) {
      for (size_t i = frame.firstName; i < member && !repeated; ++i) repeated = names_[i] == names_[member];
    } else {
      if (count == kIndexFrom) {
        for (size_t i = frame.firstName; i < member; ++i) frame.index.TryAdd(names_, static_cast<uint32_t>(i));
      }
      repeated = !frame.index.TryAdd(names_, static_cast<uint32_t>(member));
    }
    if (repeated) return Refuse(GivenTwice(names_[member]));
    SkipSpace();
    if (Peek() != ':') return Unsure();
    ++p_;
    return true;
  }

  bool ReadScalar() {
    const char c = Peek();
    if (c == '"') {
      std::string text;
      if (!ReadString(text)) return false;
      return Push(Value(std::move(text)));
    }
    if (c == '-' || IsDigit(c)) return ReadNumber();
    if (ReadWord("true")) return Push(Value(true));
    if (ReadWord("false")) return Push(Value(false));
    if (ReadWord("null")) return Push(Value(nullptr));
    return Unsure();
  }

  bool Push(Value&& value) {
    if (!Count()) return false;
    values_.push_back(std::move(value));
    return true;
  }

  bool ReadWord(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
    p_ += word.size();
    return true;
  }

  // The text of a string from its opening quote, escapes decoded, its UTF-8 checked as strictly
  // as nlohmann checks it. Runs of plain characters are found eight bytes at a time.
  bool ReadString(std::string& out) {
    const char* run = ++p_;
    for (;;) {
      while (end_ - p_ >= 8) {
        uint64_t word;
        std::memcpy(&word, p_, 8);
        if (NeedsALook(word)) break;
        p_ += 8;
      }
      if (p_ == end_) return Unsure();
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c == '\\') {
        out.append(run, p_);
        if (!ReadEscape(out)) return Unsure();
        run = p_;
      } else if (c < 0x20) {
        return Unsure();
      } else if (c < 0x80) {
        ++p_;
      } else if (!SkipMultiByteCharacter()) {
        return Unsure();
      }
    }
  }

  // One well-formed UTF-8 character of two to four bytes: no overlong form, no surrogate, nothing
  // past U+10FFFF.
  bool SkipMultiByteCharacter() {
    const auto byte = [this](ptrdiff_t i) { return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u; };
    const auto continuation = [](unsigned b, unsigned low = 0x80, unsigned high = 0xBF) {
      return b >= low && b <= high;
    };
    const unsigned lead = byte(0);
    size_t length;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      if (!continuation(byte(1))) return false;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned high = lead == 0xED ? 0x9F : 0xBF;
      if (!continuation(byte(1), low, high) || !continuation(byte(2))) return false;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
      const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
      if (!continuation(byte(1), low, high) || !continuation(byte(2)) || !continuation(byte(3))) return false;
    } else {
      return false;
    }
    p_ += length;
    return true;
  }

  // Four hex digits after "\u".
  bool ReadCodeUnit(uint32_t& unit) {
    if (end_ - p_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(p_[i]);
      if (digit < 0) return false;
      unit = unit << 4 | static_cast<uint32_t>(digit);
    }
    p_ += 4;
    return true;
  }

  // An escape from its backslash; a surrogate must come as a pair.
  bool ReadEscape(std::string& out) {
    ++p_;
    if (p_ == end_) return false;
    const char kind = *p_++;
    switch (kind) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    uint32_t unit;
    if (!ReadCodeUnit(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      uint32_t low;
      if (!ReadWord("\\u") || !ReadCodeUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, unit);
    return true;
  }

  // A number as nlohmann reads it: an integer without sign that fits 64 bits is unsigned, one
  // with a sign that fits is signed, anything with a fraction or an exponent is a double
  // (correctly rounded, like strtod). The rest (integers past 64 bits, which nlohmann turns into
  // doubles, and doubles past their range) it leaves to nlohmann.
  bool ReadNumber() {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    const char* digits = p_;
    if (Peek() == '0') {
      ++p_;
    } else if (IsDigit(Peek())) {
      while (IsDigit(Peek())) ++p_;
    } else {
      return Unsure();
    }
    const char* digitsEnd = p_;
    bool integral = true;
    if (Peek() == '.') {
      integral = false;
      ++p_;
      if (!IsDigit(Peek())) return Unsure();
      while (IsDigit(Peek())) ++p_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++p_;
      if (Peek() == '+' || Peek() == '-') ++p_;
      if (!IsDigit(Peek())) return Unsure();
      while (IsDigit(Peek())) ++p_;
    }
    if (!integral) {
      double number = 0;
      const auto [end, error] = std::from_chars(start, p_, number);
      if (error != std::errc{} || end != p_) return Unsure();
      return Push(Value(number));
    }
    if (digitsEnd - digits > 20) return Unsure();
    uint64_t magnitude = 0;
    for (const char* d = digits; d < digitsEnd; ++d) {
      if (__builtin_mul_overflow(magnitude, 10u, &magnitude) ||
          __builtin_add_overflow(magnitude, static_cast<uint64_t>(*d - '0'), &magnitude)) {
        return Unsure();
      }
    }
    if (!negative) return Push(Value(magnitude));
    constexpr uint64_t kLowest = uint64_t{1} << 63;  // the magnitude of INT64_MIN
    if (magnitude > kLowest) return Unsure();
    const int64_t number = magnitude == kLowest ? INT64_MIN : -static_cast<int64_t>(magnitude);
    return Push(Value(number));
  }

  const char* p_;
  const char* end_;
  std::string& refusal_;
  ReadOutcome outcome_ = ReadOutcome::kUnsure;
  size_t values_read_ = 0;
  std::vector<Frame> open_;
  std::vector<Value> values_;       // finished values whose container is still open
  std::vector<std::string> names_;  // names of the members on values_
};

}  // namespace

ReadOutcome ReadText(std::string_view text, Value& out, std::string& refusal) {
  return Reader(text, refusal).Read(out);
}

}  // namespace engine::json::detail
