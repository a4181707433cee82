/*
 * Answers signed HTTP calls in two dialects, the game's under /api/ and the pay center's under
 * /api/v1/, and serves checkout pages and /_sandbox/ controls that move orders along. A call is
 * read into an Incoming, its signature is recomputed, the call is recorded, a fault is taken, and
 * GameAnswer or PayAnswer builds the answer. Orders, faults and the request list are shared under
 * mutex_; NewOrderId, Record, TakeFault and SetFault lock it themselves, so callers must not hold
 * it. PersistOrders stores changed orders before an answer goes out. Bind comes before Run, since
 * checkout addresses carry the bound port.
 */
#include "Sandbox.h"

#include "OrderBook.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "net/ApiNames.h"
#include "platform/crypto/Crypto.h"
#include "platform/zip/Zlib.h"

// The checks here are written apart from the game's encoders on purpose: a fault in the
// client must show up as a rejected call, not be mirrored by shared code.

namespace sandbox {
namespace {

using engine::json::Value;
namespace crypto = engine::crypto;

// These texts appear in the redirect after a payment, in Monitor() and, spelled out again, in the
// pattern of the closing page's route; all three must agree.
constexpr const char* kDoneMarker = "sandbox_pay_done";
constexpr const char* kCancelMarker = "sandbox_pay_cancel";

// Whole seconds of the wall clock, not of a steady clock: order times are stored in the book and
// must keep their meaning after a restart.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Decodes form encoding: "a%20b+c" becomes "a b c", and "%2B" gives a real plus sign.
std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      auto hex = [](char h) -> int {
        if (h >= '0' && h <= '9') return h - '0';
        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
        if (h >= 'A' && h <= 'F') return h - 'A' + 10;
        return -1;
      };
      int hi = i + 1 < text.size() ? hex(text[i + 1]) : -1;
      int lo = i + 2 < text.size() ? hex(text[i + 2]) : -1;
      // A percent sign without two hex digits after it, as in "5%" or "%zz", stays as it stands,
      // and the characters after it are read normally.
      if (hi < 0 || lo < 0) {
        out.push_back(c);
        continue;
      }
      // "%41" gives 4 * 16 + 1 = 65, the letter A.
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

using Pairs = Sandbox::Params;

// Splits at '&' and the first '=' before decoding, so an encoded "%26" or "%3D" inside a value
// cannot split it. "a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c, "x=y"). Order and duplicates
// are kept, because both matter to the signature.
Pairs ParseQuery(std::string_view text) {
  Pairs pairs;
  size_t start = 0;
  // The last item sets end to the size, so start becomes size + 1 and the loop ends; start equal
  // to the size is still a valid position for find and substr.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(start, end - start);
    if (!item.empty()) {
      size_t eq = item.find('=');
      if (eq == std::string_view::npos) {
        pairs.emplace_back(UrlDecode(item), "");
      } else {
        pairs.emplace_back(UrlDecode(item.substr(0, eq)), UrlDecode(item.substr(eq + 1)));
      }
    }
    start = end + 1;
  }
  return pairs;
}

// The parameters in a request's address.
Pairs QueryOf(std::string_view target) {
  const size_t q = target.find('?');
  return q == std::string_view::npos ? Pairs() : ParseQuery(target.substr(q + 1));
}

// A JSON number as a reader writes it back without an exponent: integers in decimal, other
// numbers in the shortest plain decimal that reads back to them ("4.99", "0.0001").
std::string NumberText(const Value& v) {
  // Unsigned is tested first: is_number_integer is true for unsigned numbers too, and one above
  // the int64_t maximum would come out negative from the next line.
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  double d = v.get<double>();
  // Without an exponent the largest double takes 309 digits and the smallest ones about 330
  // characters, so 400 leaves room for either.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// How the pay center reads a JSON member as text.
std::optional<std::string> PayValueText(const Value& v) {
  // Null means that the member is left out of the parameters altogether, which signs differently
  // from an empty text.
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) return v.get<std::string>();
  // Capitalised, unlike the game server's reading in HandleGame, where a boolean is signed as
  // "true" or "false".
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_number()) return NumberText(v);
  return v.dump();
}

// What a card payment carries that identifies the card or its holder: the request list keeps
// none of it (the card number only as its last four digits).
bool IsSensitive(const std::string& key) {
  return key == "card_number" || key == "cvc" || key == "cvv" || key == "year" || key == "month" || key == "email";
}

// "4111111111111111" becomes "****1111". A number of four characters or fewer is hidden whole,
// since its last four digits would be all of it.
std::string Masked(const std::string& key, const std::string& value) {
  if (key == "card_number") return value.size() > 4 ? "****" + value.substr(value.size() - 4) : "****";
  if (IsSensitive(key)) return "***";
  return value;
}

// A text as the request log keeps it: long ones cut, so that the log stays small.
std::string Logged(const std::string& text) {
  constexpr size_t kKept = 4096;
  if (text.size() <= kKept) return text;
  return text.substr(0, kKept) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Stable, so that parameters with the same name keep the order they arrived in; with an unstable
// sort the signed text of a call with duplicates could vary.
void StableSortByKey(Pairs& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// The game server's signed text of a parameter list (without the key).
std::string GameCanonical(Pairs params, bool isGet) {
  // Takes the list by value, so sorting leaves the caller's order alone for the request list. The
  // pairs (b, 2), (a, 1) give "a=1&b=2"; the caller appends the key directly after it.
  StableSortByKey(params);
  std::string out;
  for (const auto& [key, value] : params) {
    // A parameter named "file" is no part of the signed text, nor is one without a name.
    if (key == "file" || key.empty()) continue;
    if (!out.empty()) out += '&';
    std::string v = value;
    // In a GET, a parameter whose name contains "picture" is signed with its '&' encoded: "x&y" is
    // signed as "x%26y". Nothing else in the value is encoded. The search goes on three characters
    // later, just past the inserted "%26".
    if (isGet && key.find("picture") != std::string::npos) {
      for (size_t at = v.find('&'); at != std::string::npos; at = v.find('&', at + 3)) v.replace(at, 1, "%26");
    }
    out += key + "=" + v;
  }
  return out;
}

// The pay center's signed text: every name and value in Base64, a '&' after each pair including
// the last, then the secret. The single pair (a, 1) gives "YQ==MQ==&" followed by the secret.
// Sorting is by the plain name, before encoding.
std::string PaySignedText(Pairs params, const std::string& secret) {
  StableSortByKey(params);
  std::string out;
  for (const auto& [key, value] : params) {
    if (key.empty()) continue;
    out += crypto::Base64Encode(key) + crypto::Base64Encode(value) + "&";
  }
  return out + secret;
}

// Applied to the signature a call brings, so that upper-case hex digits are accepted; the unsigned
// char cast matters because std::tolower is undefined for negative values.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Escapes both kinds of quote as well, so the result can stand inside an attribute value such as
// the form's action and not only between tags.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// It starts with '<', which begins no JSON text and is not in the Base64 alphabet of a compressed
// answer, so a client fails to read it either way.
const char* kGarbage = "<<< sandbox garbage: neither JSON nor a compressed text >>>";

}  // namespace

// One call as it arrived: its parameters in order, and how they came.
struct Sandbox::Incoming {
  std::string method;
  std::string contentType;
  std::string shape;  // "query", "form", "multipart", "json", "envelope"
  Pairs params;       // without "signature"
  // The last one found among the parameters, or empty when the call brought none; an address
  // beside a body only adds to the count.
  std::string signature;
  // Set by HandleGame alone, for an uploaded part named "file"; it goes into the request list and
  // does not affect the answer.
  bool hasFile = false;
  // Set by HandleGame when a parameter named "gz_compress" is present, whatever its value.
  bool compressAnswer = false;
  std::string problem;  // why the call was rejected before its signature was checked
  // The client headers HandleGame picks out for the request list; they are not part of the
  // signature.
  engine::json::Value headers = engine::json::Value::object();

  // Splits the signature from the signed parameters. A signature given twice is refused, twice
  // among the parameters or once more in the address of a call whose parameters are in its
  // body: which of the two a server would check is anybody's guess.
  void TakeSignature(const Pairs& all, const Pairs& address) {
    // Starts with the signatures in the address, then adds those in the parameters: one in the
    // address and one in the body make two and are refused.
    int signatures = static_cast<int>(
        std::count_if(address.begin(), address.end(), [](const auto& pair) { return pair.first == "signature"; }));
    for (const auto& [key, value] : all) {
      if (key == "signature") {
        signature = value;
        ++signatures;
      } else {
        params.emplace_back(key, value);
      }
    }
    // An earlier problem, such as an unreadable body, is kept, because it explains the rejection
    // better.
    if (signatures > 1 && problem.empty()) problem = "the signature is given twice";
  }
};

// Builds a fault from a JSON object. Members not given keep their defaults; an unknown or
// ill-typed member throws, so a misspelt switch is reported and not silently ignored. Both the
// /_sandbox/faults route and ParseFaultFlag come through here, so the ranges hold for both.
Fault Fault::FromJson(const Value& v) {
  if (!v.is_object()) throw std::runtime_error("a fault is a JSON object");
  Fault f;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    const Value& value = it.value();
    // Every switch has a range: a value outside it would make an invalid answer or a sandbox
    // that no longer stops.
    auto integer = [&](int64_t min, int64_t max) {
      // The unsigned test comes before the conversion to int64_t, which would wrap:
      // 18446744073709551615 would turn into -1 and pass as a valid "times".
      const bool inRange = value.is_number_integer() &&
                           !(value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max)) &&
                           value.get<int64_t>() >= min && value.get<int64_t>() <= max;
      if (!inRange) {
        throw std::runtime_error(key + " is an integer from " + std::to_string(min) + " to " + std::to_string(max));
      }
      // The callers' bounds all fit an int, so this cast loses nothing.
      return static_cast<int>(value.get<int64_t>());
    };
    auto flag = [&] {
      if (!value.is_boolean()) throw std::runtime_error(key + " is true or false");
      return value.get<bool>();
    };
    // The route posts the API's name in the same object as the switches; it selects the map key
    // and is not part of the fault.
    if (key == "api") continue;
    if (key == "delay_ms") f.delayMs = integer(0, kMaxDelayMs);
    else if (key == "status") f.status = integer(200, 599);
    else if (key == "garbage") f.garbage = flag();
    else if (key == "drop") f.drop = flag();
    else if (key == "code") f.code = integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else if (key == "times") {
      // Zero lies inside the range but is refused just below: TakeFault counts down only positive
      // values, so a fault with zero would stay for good, like -1.
      f.times = integer(-1, kMaxTimes);
      if (f.times == 0) {
        throw std::runtime_error("times is -1 (until cleared) or from 1 to " + std::to_string(kMaxTimes));
      }
    } else if (key == "body") {
      if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxBodyBytes) {
        throw std::runtime_error("body is a text of at most " + std::to_string(kMaxBodyBytes) + " bytes");
      }
      f.body = value.get<std::string>();
    } else if (key == "truncate") {
      // Zero is allowed and cuts the answer to nothing; a negative value, which cannot be given
      // here, means no cut.
      f.truncate = integer(0, static_cast<int64_t>(kMaxBodyBytes));
    } else if (key == "step" || key == "order_no") {
      // The order number becomes one path segment of the checkout address. The route matches a
      // segment without '/', so the characters are limited to ones that need no encoding there.
      const bool plain = value.is_string() && !value.get_ref<const std::string&>().empty() &&
                         value.get_ref<const std::string&>().size() <= 64 &&
                         std::all_of(value.get_ref<const std::string&>().begin(),
                                     value.get_ref<const std::string&>().end(), [&](char c) {
                                       return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                                              (key == "order_no" && ((c >= 'A' && c <= 'Z') || c == '-'));
                                     });
      if (!plain) {
        throw std::runtime_error(key == "step" ? "step is a name of 1 to 64 lower-case letters, digits and \"_\""
                                               : "order_no is 1 to 64 letters, digits, \"_\" and \"-\"");
      }
      (key == "step" ? f.step : f.orderNo) = value.get<std::string>();
    } else {
      throw std::runtime_error("unknown fault member " + key);
    }
  }
  return f;
}

// Writes the switches that are set, in the form FromJson reads. The count of times is what
// remains, since TakeFault lowers it in the stored fault.
Value Fault::ToJson() const {
  Value v = Value::object();
  if (delayMs) v["delay_ms"] = delayMs;
  if (status) v["status"] = status;
  if (garbage) v["garbage"] = true;
  if (drop) v["drop"] = true;
  if (code) v["code"] = *code;
  if (!step.empty()) v["step"] = step;
  if (!orderNo.empty()) v["order_no"] = orderNo;
  if (body) v["body"] = *body;
  if (truncate >= 0) v["truncate"] = truncate;
  v["times"] = times;
  return v;
}

// Reads a fault from a command line text: "x:status=500,times=2" gives the API "x" and the object
// {"status": 500, "times": 2}, which FromJson then checks. A text without a colon, or with nothing
// before it, throws.
std::pair<std::string, Fault> ParseFaultFlag(const std::string& flag) {
  // The last colon divides, so an API name may contain colons while a value may not; likewise a
  // comma ends a value.
  size_t colon = flag.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw std::runtime_error("expected API:key=value[,key=value...], found " + flag);
  }
  std::string api = flag.substr(0, colon);
  Value body = Value::object();
  Pairs settings;
  std::string_view rest = std::string_view(flag).substr(colon + 1);
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    // Without a comma the position is npos, and substr then takes all that is left; the same holds
    // for the missing '=' below.
    std::string_view item = rest.substr(0, comma);
    size_t eq = item.find('=');
    settings.emplace_back(std::string(item.substr(0, eq)),
                          eq == std::string_view::npos ? "" : std::string(item.substr(eq + 1)));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  for (const auto& [key, value] : settings) {
    // A switch named alone is on: "x:drop" means the same as "x:drop=true". Texts other than
    // "true" and "1" turn it off.
    if (key == "garbage" || key == "drop") {
      body[key] = value.empty() || value == "true" || value == "1";
    } else if (key == "step" || key == "order_no" || key == "body") {
      body[key] = value;
    } else {
      int64_t number = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      // The whole text must be used up: from_chars stops at the first character that is no digit,
      // so "10ms" would otherwise pass as 10. A number too large for int64_t is refused as well.
      if (ec != std::errc() || end != value.data() + value.size()) throw std::runtime_error(key + " takes an integer");
      body[key] = number;
    }
  }
  return {api, Fault::FromJson(body)};
}

// A fault's body and a request's body share one limit. Changing either constant alone stops the
// build here.
static_assert(ConnectionLimits{}.maxBodyBytes == kMaxBodyBytes);

// Loads the orders before the routes exist, so no handler can see a half-filled map and no lock is
// needed. An empty path means no book at all; a book that cannot be opened stays closed, and
// PersistOrders then does nothing.
Sandbox::Sandbox(Keys keys, const std::filesystem::path& ordersFile, ConnectionLimits limits)
    : keys_(std::move(keys)), server_(limits) {
  if (!ordersFile.empty()) {
    std::string error;
    book_ = std::make_unique<OrderBook>(ordersFile, error);
    if (error.empty()) orders_ = book_->Load(error);
    if (!error.empty()) std::cerr << "warlanes-sandbox: orders are kept in memory only: " << error << std::endl;
    // saved_ mirrors what the file holds. Starting it equal to the loaded orders keeps the first
    // answer from writing them all back.
    saved_ = orders_;
    // The numbering goes on after the loaded orders: with three of them in the file, the next id
    // ends in 4.
    nextOrder_ = static_cast<int>(orders_.size()) + 1;
  }
  Routes();
  // httplib calls this after the route's handler has returned and before it writes the answer. The
  // handler's lock on mutex_ is released by then, which PersistOrders needs.
  server_.set_post_routing_handler([this](const httplib::Request&, httplib::Response&) { PersistOrders(); });
}

// Compares every order with saved_ and writes only those that are new or different, so handlers
// change orders_ without having to report it. The lock is held through the write, so that two
// answers ready at once cannot store their versions of an order in the wrong sequence.
void Sandbox::PersistOrders() {
  if (!book_ || !book_->open()) return;
  std::lock_guard lock(mutex_);
  std::vector<Order> changed;
  for (const auto& [id, order] : orders_) {
    auto it = saved_.find(id);
    if (it == saved_.end() || !(it->second == order)) changed.push_back(order);
  }
  if (changed.empty()) return;
  std::string error;
  if (!book_->Save(changed, error)) {
    std::cerr << "warlanes-sandbox: " << error << std::endl;
    // saved_ is left as it was, so the same orders still count as changed and the next answer
    // tries them again.
    return;
  }
  for (const Order& order : changed) saved_[order.id] = order;
}

Sandbox::~Sandbox() { server_.stop(); }

// Listens on the loopback address only, so other machines cannot reach it. The returned port is
// kept because CheckoutUrl needs it when 0 asked for a free one.
int Sandbox::Bind(int port) {
  port_ = server_.Bind("127.0.0.1", port);
  return port_;
}

// Blocks until the server stops. A stop already requested skips the listening, and runFinished_
// then tells Stop that there is nothing left to wait for.
void Sandbox::Run() {
  if (!stopRequested_) server_.listen_after_bind();
  runFinished_ = true;
}

// May be called from another thread at any time, even before Run. It first wakes the handlers
// sleeping in a delay fault, then waits for the server to listen, at most 2000 sleeps of a
// millisecond, so it also returns when Run is never called.
void Sandbox::Stop() {
  {
    // The flag is set under the mutex of the waiting handlers: otherwise one could test it, find
    // it false, and miss the notification just before it goes to sleep.
    std::lock_guard lock(stopMutex_);
    stopRequested_ = true;
  }
  stopSignal_.notify_all();
  // A stop that comes before the server listens would be lost: wait for it to listen.
  for (int i = 0; i < 2000 && !server_.is_running() && !runFinished_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server_.stop();
}

// The moves the state control accepts: Creat, Paying, PaySuccess, PayBacking, PayBacked in that
// order, with PayFailed and PayCancel as other ends of Paying. No step can be skipped, so Creat to
// PaySuccess is refused.
bool Sandbox::MayMove(State from, State to) {
  // Setting the present state again counts as a move, so a repeated control call succeeds.
  if (from == to) return true;
  switch (from) {
    case State::Creat: return to == State::Paying;
    case State::Paying: return to == State::PaySuccess || to == State::PayFailed || to == State::PayCancel;
    case State::PaySuccess: return to == State::PayBacking;
    case State::PayBacking: return to == State::PayBacked;
    case State::PayFailed:
    case State::PayBacked:
    case State::PayCancel: return false;
  }
  // Reached only by a value the switch does not list. There is no default label, so that a
  // compiler can warn when a new state is not handled.
  return false;
}

// Turns a number from the file or from a control call into a state, or nothing. Casting directly
// would let unknown numbers through. A new state has to be added to this list, or OrderBook::Load
// drops the orders that are in it.
std::optional<Sandbox::State> Sandbox::StateOf(int64_t number) {
  for (State state : {State::Creat, State::Paying, State::PayFailed, State::PaySuccess, State::PayBacking,
                      State::PayBacked, State::PayCancel}) {
    if (number == static_cast<int>(state)) return state;
  }
  return std::nullopt;
}

// Replaces the fault already set for that API, together with what was left of its count.
void Sandbox::SetFault(const std::string& api, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[api] = fault;
}

// Takes the fault for one call and uses up one of its times. A fault for the API itself goes
// before the "*" one, which applies again once the first is spent. With times 2, the first call
// leaves 1 and the second removes the entry; -1 is never counted down.
std::optional<Fault> Sandbox::TakeFault(const std::string& api) {
  std::lock_guard lock(mutex_);
  auto it = faults_.find(api);
  if (it == faults_.end()) it = faults_.find("*");
  if (it == faults_.end()) return std::nullopt;
  // Copied before the count, because erasing the entry would leave the iterator dangling.
  Fault fault = it->second;
  if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
  return fault;
}

// True means that the response is settled and the handler must return; a delay alone gives false,
// and the normal answer follows. When several switches are set, drop goes before status and status
// before garbage.
bool Sandbox::ApplyTransportFault(const std::optional<Fault>& fault, httplib::Response& res) {
  if (!fault) return false;
  if (fault->delayMs > 0) {
    // A stop cuts the wait short.
    std::unique_lock lock(stopMutex_);
    // Waiting releases stopMutex_, so other delayed calls and Stop itself are not held up. The
    // predicate is tested before sleeping, so a stop that came earlier ends the delay at once.
    stopSignal_.wait_for(lock, std::chrono::milliseconds(fault->delayMs), [this] { return stopRequested_.load(); });
  }
  if (fault->drop) {
    // Announce an answer, then close the connection before any of it is sent.
    res.set_content_provider(1024, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
    return true;
  }
  if (fault->status) {
    res.status = fault->status;
    res.set_content("sandbox fault: status " + std::to_string(fault->status), "text/plain");
    return true;
  }
  if (fault->garbage) {
    res.set_content(kGarbage, "text/plain");
    return true;
  }
  return false;
}

void Sandbox::ObserveCalls(CallObserver observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

// Returns a copy made under the lock, so the caller can read it while further calls are being
// recorded.
Value Sandbox::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// The fault's own body takes the place of the built answer, and the cut applies to whichever was
// chosen: truncate 5 turns {"code":0} into {"cod. A cut at or beyond the text's length changes
// nothing.
std::string Sandbox::AnswerText(const Value& answer, const std::optional<Fault>& fault) {
  std::string text = fault && fault->body ? *fault->body : engine::json::Dump(answer);
  if (fault && fault->truncate >= 0 && static_cast<size_t>(fault->truncate) < text.size()) text.resize(fault->truncate);
  return text;
}

// Adds a call to the request list, accepted or not, and tells the observer about it. The observer
// gets the parameters unmasked and uncut, while the list gets them masked and shortened.
void Sandbox::Record(const Incoming& in, const std::string& server, const std::string& api, bool signatureOk) {
  CallObserver observer;
  {
    std::lock_guard lock(mutex_);
    observer = observer_;
  }
  // Called on a copy and without mutex_, so an observer may itself call SetFault or Requests,
  // which lock it.
  if (observer) observer(api, in.params);
  Value entry = Value::object();
  entry["server"] = server;
  entry["api"] = api;
  entry["method"] = in.method;
  entry["shape"] = in.shape;
  entry["content_type"] = in.contentType;
  Value params = Value::array();
  // Masked before it is cut, so the last four digits come from the whole card number and not from
  // a shortened one.
  for (const auto& [key, value] : in.params) params.push_back(Value::array({Logged(key), Logged(Masked(key, value))}));
  entry["params"] = std::move(params);
  entry["signature"] = in.signature;
  entry["signature_ok"] = signatureOk;
  entry["has_file"] = in.hasFile;
  entry["headers"] = in.headers;
  if (!in.problem.empty()) entry["problem"] = in.problem;
  std::lock_guard lock(mutex_);
  // The oldest entry makes room, so the list never grows beyond the limit. Every addition passes
  // through here under the lock, so testing for equality is enough.
  if (requests_.size() == kMaxLoggedCalls) requests_.erase(requests_.begin());
  requests_.push_back(std::move(entry));
}

// Joins prefix, time and counter: "payc" at second 1700000000 with counter 3 gives
// "payc_17000000003". The counter tells apart orders made within the same second. It locks mutex_,
// so callers build the id first and lock afterwards to store the order.
std::string Sandbox::NewOrderId(const std::string& prefix) {
  std::lock_guard lock(mutex_);
  return prefix + "_" + std::to_string(Now()) + std::to_string(nextOrder_++);
}

// Correct only after Bind has set port_. The path must match the /checkout/ route in Routes.
std::string Sandbox::CheckoutUrl(const std::string& id) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/checkout/" + id;
}

// The form the /_sandbox/ controls show; the state goes out as its number, the same one the state
// control takes back.
Value Sandbox::OrderJson(const Order& order) {
  Value v = Value::object();
  v["id"] = order.id;
  v["server"] = order.payCenter ? "pay" : "game";
  v["app_order_id"] = order.app_order_id;
  v["amount"] = order.amount;
  v["currency"] = order.currency;
  v["charge_id"] = order.charge_id;
  v["channel"] = order.channel;
  v["user_id"] = order.user_id;
  v["state"] = static_cast<int>(order.state);
  return v;
}

namespace {

// The first match wins. A missing parameter and an empty one both give an empty text, so callers
// cannot tell them apart.
std::string Param(const Pairs& params, const std::string& key) {
  for (const auto& [k, v] : params) {
    if (k == key) return v;
  }
  return {};
}

// Gives 0 for a missing or non-numeric value and for one too large for an int, since from_chars
// leaves the variable alone on failure. Trailing text is ignored: "12abc" gives 12.
int IntParam(const Pairs& params, const std::string& key) {
  std::string text = Param(params, key);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// What a commit answers for an order: complete only once it is paid.
const char* CommitStep(Sandbox::State state) {
  switch (state) {
    case Sandbox::State::PaySuccess: return "complete";
    case Sandbox::State::PayFailed: return "failed";
    case Sandbox::State::PayCancel: return "cancelled";
    // A refund under way and a finished one are answered alike.
    case Sandbox::State::PayBacking:
    case Sandbox::State::PayBacked: return "refunded";
    case Sandbox::State::Creat:
    case Sandbox::State::Paying: break;
  }
  // Not yet paid, failed or cancelled: the client is expected to ask again later.
  return "pending";
}

// One entry of the mall list. The id also serves as its place and, as text, as its product id, so
// the entries are numbered from 1 without gaps.
Value Commodity(int id, double amount, int gems) {
  Value c = Value::object();
  c["id"] = id;
  c["type"] = "gem";
  c["amount"] = amount;
  c["extra_items"] = Value::object({{"2", gems}});
  c["posision"] = id;
  c["first_buy"] = nullptr;
  c["productId"] = std::to_string(id);
  c["extra_recommend"] = 0;
  return c;
}

// The texts a client can look for in the address of the checkout page: the redirect after Pay or
// Cancel carries one of them in its path.
Value Monitor() { return Value::object({{"sub_string", Value::array({kDoneMarker, kCancelMarker})}}); }

Value Balance() { return Value::object({{"money", 0}, {"chips", 0}, {"bonus", 0}}); }

}  // namespace

// Registers every route. httplib takes the first pattern that matches, and "/api/v1/x" also fits
// "/api/(.+)", so with the two swapped the pay center's calls would reach HandleGame as "v1/x".
// Handlers run on several threads and lock mutex_ for anything they share.
void Sandbox::Routes() {
  // The pay center first: its prefix is longer.
  auto pay = [this](const httplib::Request& req, httplib::Response& res) { HandlePay(req, res, req.matches[1]); };
  auto game = [this](const httplib::Request& req, httplib::Response& res) { HandleGame(req, res, req.matches[1]); };
  server_.Get(R"(/api/v1/(.+))", pay);
  server_.Post(R"(/api/v1/(.+))", pay);
  server_.Get(R"(/api/(.+))", game);
  server_.Post(R"(/api/(.+))", game);

  // Escapes the title but inserts the body as it is, because it holds markup; callers escape the
  // values they put into it.
  auto page = [](const std::string& title, const std::string& body) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) + "</title></head><body>" +
           body + "</body></html>";
  };

  server_.Get(R"(/checkout/([^/]+))", [this, page](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    std::unique_lock lock(mutex_);
    auto it = orders_.find(id);
    if (it == orders_.end()) {
      res.status = 404;
      res.set_content(page("No such order", "<p>No such order.</p>"), "text/html");
      return;
    }
    // Opening the page counts as starting to pay. A later state is left alone, so reloading the
    // page of a paid order does not reopen it.
    if (it->second.state == State::Creat) it->second.state = State::Paying;
    // Works on a copy, so the lock is not held while the page is put together.
    const Order order = it->second;
    lock.unlock();
    const std::string base = "/checkout/" + HtmlEscape(order.id);
    res.set_content(
        page("Sandbox checkout",
             "<h1>Sandbox checkout</h1><p>Order " + HtmlEscape(order.id) + ": " + HtmlEscape(order.amount) + " " +
                 HtmlEscape(order.currency) + "</p><form method=\"post\" action=\"" + base +
                 "/pay\"><button id=\"pay\" type=\"submit\">Pay</button></form><form method=\"post\" action=\"" + base +
                 "/cancel\"><button id=\"cancel\" type=\"submit\">Cancel</button></form>"),
        "text/html");
  });

  // Handles both buttons. The lock covers the check and the change together, so of two presses at
  // the same time one closes the order and the other gets 409.
  auto act = [this, page](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    const bool pay = req.matches[2] == "pay";
    std::lock_guard lock(mutex_);
    auto it = orders_.find(id);
    if (it == orders_.end()) {
      res.status = 404;
      res.set_content(page("No such order", "<p>No such order.</p>"), "text/html");
      return;
    }
    const State next = pay ? State::PaySuccess : State::PayCancel;
    if (it->second.state == State::Creat) it->second.state = State::Paying;  // the page was skipped
    // Only an order being paid can be closed. After the line above, this refuses those already
    // paid, failed, cancelled or being refunded.
    if (it->second.state != State::Paying) {
      res.status = 409;
      res.set_content(page("Order closed", "<p>Order " + HtmlEscape(id) + " is no longer open to pay or cancel.</p>"),
                      "text/html");
      return;
    }
    it->second.state = next;
    if (pay) it->second.paid_at = Now();
    // 303 makes the browser fetch the next page with GET, so a reload does not send the form
    // again. The path holds the marker a client watches for, and order_no lets GameAnswer find the
    // order from the end address alone.
    res.set_redirect("/checkout/" + id + "/" + (pay ? kDoneMarker : kCancelMarker) + "?order_no=" + id, 303);
  };
  server_.Post(R"(/checkout/([^/]+)/(pay|cancel))", act);
  // Only the page's forms change an order: a link followed, a prefetch or a crawler must not.
  server_.Get(R"(/checkout/([^/]+)/(pay|cancel))", [page](const httplib::Request&, httplib::Response& res) {
    res.status = 405;
    res.set_header("Allow", "POST");
    res.set_content(
        page("Use the page's buttons", "<p>An order is paid or cancelled with the buttons of its page.</p>"),
        "text/html");
  });

  // The pattern spells out the texts of kDoneMarker and kCancelMarker and must change with them.
  // The page only words the outcome; the order was already changed by the POST before the
  // redirect.
  server_.Get(R"(/checkout/([^/]+)/(sandbox_pay_done|sandbox_pay_cancel))",
              [page](const httplib::Request& req, httplib::Response& res) {
                const bool done = req.matches[2] == kDoneMarker;
                res.set_content(page(done ? "Payment complete" : "Payment cancelled",
                                     std::string("<p>") + (done ? "Payment complete." : "Payment cancelled.") +
                                         " You can return to the game.</p>"),
                                "text/html");
              });

  // Controls for tests and development.
  server_.Get("/_sandbox/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"ok\":true}", "application/json");
  });
  server_.Post("/_sandbox/faults", [this](const httplib::Request& req, httplib::Response& res) {
    try {
      Value body = engine::json::Parse(req.body);
      if (!body.is_object() || !body.contains("api") || !body["api"].is_string()) {
        throw std::runtime_error("the fault names its \"api\" (or \"*\")");
      }
      // FromJson runs before anything is stored, so a refused fault leaves the one set earlier in
      // force.
      SetFault(body["api"].get<std::string>(), Fault::FromJson(body));
      res.set_content("{\"ok\":true}", "application/json");
    } catch (const std::exception& e) {
      res.status = 400;
      res.set_content(engine::json::Dump(Value::object({{"error", e.what()}})), "application/json");
    }
  });
  server_.Delete("/_sandbox/faults", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    faults_.clear();
    res.set_content("{\"ok\":true}", "application/json");
  });
  server_.Get("/_sandbox/faults", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    Value all = Value::object();
    for (const auto& [api, fault] : faults_) all[api] = fault.ToJson();
    res.set_content(engine::json::Dump(all), "application/json");
  });
  server_.Get("/_sandbox/requests", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(engine::json::Dump(Requests()), "application/json");
  });
  server_.Delete("/_sandbox/requests", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    requests_ = Value::array();
    res.set_content("{\"ok\":true}", "application/json");
  });
  server_.Get("/_sandbox/orders", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    Value all = Value::array();
    for (const auto& [id, order] : orders_) all.push_back(OrderJson(order));
    res.set_content(engine::json::Dump(all), "application/json");
  });
  // Moves an order by hand, which is how a test reaches failure or refund, for which the checkout
  // page has no button. A body that cannot be parsed leaves a null value and ends in the 400
  // answer below.
  server_.Post(R"(/_sandbox/orders/([^/]+)/state)", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    auto it = orders_.find(req.matches[1]);
    Value body;
    try {
      body = engine::json::Parse(req.body);
    } catch (const std::exception&) {
    }
    std::optional<State> next;
    // An unsigned number beyond the int64_t range is refused first, because the conversion would
    // wrap it into another number.
    if (body.is_object() && body.contains("state") && body["state"].is_number_integer() &&
        !(body["state"].is_number_unsigned() && body["state"].get<uint64_t>() > uint64_t(INT64_MAX))) {
      next = StateOf(body["state"].get<int64_t>());
    }
    auto refuse = [&](int status, const std::string& why) {
      res.status = status;
      res.set_content(engine::json::Dump(Value::object({{"error", why}})), "application/json");
    };
    // The missing order is checked first, since the later checks read through the iterator.
    if (it == orders_.end()) return refuse(404, "no such order");
    if (!next) return refuse(400, "expected {\"state\": N} with N one of 0, 1, 2, 3, 4, 5, 9");
    if (!MayMove(it->second.state, *next)) {
      return refuse(409, "an order in state " + std::to_string(static_cast<int>(it->second.state)) +
                             " cannot move to " + std::to_string(static_cast<int>(*next)));
    }
    it->second.state = *next;
    // The time of payment is set once; naming the paid state again keeps the first one.
    if (*next == State::PaySuccess && !it->second.paid_at) it->second.paid_at = Now();
    res.set_content(engine::json::Dump(OrderJson(it->second)), "application/json");
  });
}

// Takes a game call through its steps: collect the parameters by the way they came, check the
// SHA-1 signature, record, take a fault, answer. A rejected call goes through the same steps, so
// it is listed and also uses up a fault.
void Sandbox::HandleGame(const httplib::Request& req, httplib::Response& res, const std::string& api) {
  Incoming in;
  in.method = req.method;
  in.contentType = req.get_header_value("Content-Type");
  for (const char* name : {"UnityVer", "AppVer", "AppPlatform"}) {
    if (req.has_header(name)) in.headers[name] = req.get_header_value(name);
  }
  Pairs all;
  if (req.method == "GET") {
    in.shape = "query";
    all = QueryOf(req.target);
  } else if (req.is_multipart_form_data()) {
    in.shape = "multipart";
    for (const auto& [name, part] : req.files) {
      // A part with a file name is an upload and not a signed parameter; its content is left out.
      if (!part.filename.empty()) {
        if (name == "file") in.hasFile = true;
        continue;
      }
      all.emplace_back(name, part.content);
    }
  } else if (in.contentType.find("application/json") != std::string::npos) {
    in.shape = "json";
    try {
      Value body = engine::json::Parse(req.body);
      if (!body.is_object()) throw std::runtime_error("the body is not a JSON object");
      // An envelope has a signature of its own over the encrypted text. The call inside still
      // carries the normal one, which is checked further down like that of any other call.
      if (body.contains("encrypted")) {
        in.shape = "envelope";
        const std::string encrypted = body.value("encrypted", "");
        // A missing or non-integer timestamp counts as 0 in the signed text, so such an envelope
        // passes only if it was signed with 0.
        const int64_t timestamp =
            body.contains("timestamp") && body["timestamp"].is_number_integer() ? body["timestamp"].get<int64_t>() : 0;
        const std::string given = body.value("signature", "");
        const std::string expected =
            crypto::Sha1Hex("encrypted=" + encrypted + "&timestamp=" + std::to_string(timestamp) + keys_.authKey);
        // Checked before anything is decoded, so a text not made with the key never reaches the
        // inflating and decrypting below.
        if (!crypto::ConstantTimeEquals(Lower(given), expected)) {
          in.problem = "envelope signature mismatch";
        } else {
          // Compressed Base64 of Base64(IV || AES-CBC(body)).
          std::string aesText = crypto::AsText(engine::zip::Inflate(crypto::Base64Decode(encrypted)));
          crypto::Bytes cipher = crypto::Base64Decode(aesText);
          // 16 bytes of IV and at least one AES block of 16 make 32; the split below would run
          // past the end of anything under 16.
          if (cipher.size() < 32) throw std::runtime_error("the envelope holds no cipher text");
          std::span<const uint8_t> bytes(cipher);
          std::string inner = crypto::AsText(
              crypto::AesDecrypt(crypto::AsBytes(keys_.messageEncryptKey), bytes.first(16), bytes.subspan(16)));
          // Replaces the outer object, so the loop below reads the parameters of the call inside.
          body = engine::json::Parse(inner);
          if (!body.is_object()) throw std::runtime_error("the envelope's body is not a JSON object");
        }
      }
      if (in.problem.empty()) {
        for (auto it = body.begin(); it != body.end(); ++it) {
          const Value& v = it.value();
          // Null is signed as "null" and true as "true" here, whereas the pay center leaves null
          // out and writes "True". Nested values are signed as their JSON text.
          all.emplace_back(it.key(), v.is_string() ? v.get<std::string>() : v.is_number() ? NumberText(v) : v.dump());
        }
      }
    } catch (const std::exception& e) {
      in.problem = std::string("unreadable body: ") + e.what();
    }
  } else {
    in.shape = "form";
    all = ParseQuery(req.body);
  }
  // For a GET the address has already been read into the parameters; passing it again would count
  // its one signature twice.
  in.TakeSignature(all, req.method == "GET" ? Pairs() : QueryOf(req.target));
  for (const auto& [key, value] : in.params) {
    if (key == "gz_compress") in.compressAnswer = true;
  }

  bool ok = false;
  if (in.problem.empty()) {
    // The key follows the canonical text without a separator. Whether it was a GET matters because
    // of the "picture" rule.
    const std::string expected = crypto::Sha1Hex(GameCanonical(in.params, req.method == "GET") + keys_.authKey);
    ok = crypto::ConstantTimeEquals(Lower(in.signature), expected);
    if (!ok) in.problem = in.signature.empty() ? "no signature" : "signature mismatch";
  }
  // Recorded before any fault is applied, so a call that is then dropped or delayed still shows in
  // the list.
  Record(in, "game", api, ok);
  std::cerr << "game " << req.method << " " << api << (ok ? " signed" : " rejected: " + in.problem) << std::endl;

  const std::optional<Fault> fault = TakeFault(api);
  // Where AnswersInPlace holds, a fault can end the call here, before GameAnswer has made an
  // order. Otherwise the fault applies after the answer is built, and an order it created stays
  // although the client never hears of it.
  if (AnswersInPlace(fault) && ApplyTransportFault(fault, res)) return;

  Value answer;
  // A bad signature goes before a code chosen by a fault, so a fault cannot hide a rejected call.
  if (!ok) {
    answer = Value::object({{"code", 1099}, {"time", Now()}, {"message", "signature error"}, {"error", in.problem}});
  } else if (fault && fault->code) {
    answer = Value::object(
        {{"code", *fault->code}, {"time", Now()}, {"message", "sandbox chose code " + std::to_string(*fault->code)}});
  } else {
    answer = GameAnswer(api, in, fault);
  }
  if (!AnswersInPlace(fault) && ApplyTransportFault(fault, res)) return;
  std::string text = AnswerText(answer, fault);
  // Compressed last, so a body cut by a fault still inflates and the client meets the cut in the
  // JSON itself.
  if (in.compressAnswer) text = crypto::Base64Encode(engine::zip::Deflate(crypto::AsBytes(text)));
  res.set_content(text, in.compressAnswer ? "text/plain" : "application/json");
}

// Builds the answer to an accepted call; the orders it makes are the only state it changes. An API
// without a branch gets the plain success answer without data. A fault may name the step, which
// then replaces the usual one without changing the order's state.
Value Sandbox::GameAnswer(const std::string& api, const Incoming& in, const std::optional<Fault>& fault) {
  const std::string step = fault && !fault->step.empty() ? fault->step : "";
  Value answer = Value::object({{"code", 0}, {"time", Now()}, {"message", "ok"}});
  if (api == ApiName::ChargeChannel) {
    answer["data"] =
        Value::array({Value::object({{"name", "paypal"}, {"method", ""}, {"merchant_id", "sandbox"}}),
                      Value::object({{"name", "credit_card"}, {"method", "credit_card"}, {"merchant_id", "sandbox"}})});
  } else if (api == ApiName::ChargeMall) {
    // Paired by index: 4.99 goes with 500 gems and 499.99 with 50000. The loop's 7 is the length
    // of both arrays, so all three change together.
    const double prices[] = {4.99, 9.99, 19.99, 49.99, 99.99, 199.99, 499.99};
    const int gems[] = {500, 1000, 2000, 5000, 10000, 20000, 50000};
    Value list = Value::array();
    for (int i = 0; i < 7; ++i) list.push_back(Commodity(i + 1, prices[i], gems[i]));
    answer["data"] = Value::object(
        {{"list", list}, {"config", Value::object({{"diamond", "gem"}})}, {"season_card_list", Value::array()}});
  } else if (api.starts_with(ApiName::ChargeCreatePrefix) || api == ApiName::ChargeFormCommit) {
    // Decides three things below: the default channel, the first step (a form for cards, a web
    // page for the rest) and whether form fields are sent.
    const bool credit = api == ApiName::ChargeCreateCredit || api == ApiName::ChargeFormCommit;
    std::string channel = Param(in.params, "name");
    if (channel.empty()) channel = credit ? "credit_card" : "paypal";
    Order order;
    order.id = NewOrderId(channel);
    order.charge_id = IntParam(in.params, "charge_id");
    order.channel = channel;
    order.amount = "0";
    order.created_at = Now();
    {
      // Locked only now, because NewOrderId above takes the same lock.
      std::lock_guard lock(mutex_);
      orders_[order.id] = order;
    }
    Value data = Value::object({{"step", step.empty() ? (credit ? "wait_form" : "webview") : step},
                                {"charge_id", order.charge_id},
                                {"order_id", order.id},
                                {"url", CheckoutUrl(order.id)},
                                {"monitor", Monitor()}});
    // The moment the hold ends, ten minutes from now, as an absolute time in seconds.
    if (step == "risk_control") data["risk_charge_end_time"] = Now() + 600;
    if (credit) {
      data["fields"] = Value::array(
          {Value::object({{"key", "card_number"}, {"type", "text"}, {"title", "Card Number"}, {"placeholder", ""}})});
      data["javascript"] = Value::array();
    }
    answer["data"] = std::move(data);
  } else if (api == ApiName::ChargeWebviewCommit || api == ApiName::PaymentQuery) {
    // The two calls name the order differently, one by its id and the other by the app's order id.
    // When that yields nothing, both fall back on end_url.
    std::string id = api == ApiName::PaymentQuery ? "" : Param(in.params, "order_id");
    std::string appOrder = api == ApiName::PaymentQuery ? Param(in.params, "app_order_id") : "";
    if (id.empty() && !appOrder.empty()) {
      std::lock_guard lock(mutex_);
      // The search does not stop at the first match, so when several orders share an app order id,
      // the one whose id sorts last is taken.
      for (const auto& [key, o] : orders_) {
        if (o.app_order_id == appOrder) id = key;
      }
    }
    if (id.empty()) {
      // The checkout's end address names the order.
      std::string end = Param(in.params, "end_url");
      size_t at = end.find("order_no=");
      if (at != std::string::npos) {
        // 9 is the length of "order_no=". The value runs to the next '&' or to the end:
        // "sandbox_pay_done?order_no=paypal_17&x=1" gives "paypal_17".
        id =
            end.substr(at + 9, end.find('&', at) == std::string::npos ? std::string::npos : end.find('&', at) - at - 9);
      }
    }
    std::optional<Order> order;
    {
      std::lock_guard lock(mutex_);
      // Copied under the lock, so the answer shows one consistent state even if the checkout page
      // changes the order meanwhile.
      if (auto it = orders_.find(id); it != orders_.end()) order = it->second;
    }
    if (!order) {
      return Value::object(
          {{"code", 20001}, {"time", Now()}, {"message", "no such order"}, {"error", "no such order: " + id}});
    }
    Value data = Value::object(
        {{"status", static_cast<int>(order->state)}, {"charge_id", order->charge_id}, {"order_id", order->id}});
    if (api == ApiName::ChargeWebviewCommit) {
      data["step"] = CommitStep(order->state);
      data["balance"] = Balance();
      data["charge_amount"] = Balance();
      data["channel"] = order->channel;
    } else {
      data["order_no"] = order->id;
      data["app_order_id"] = order->app_order_id;
      data["source_name"] = order->channel;
    }
    answer["data"] = std::move(data);
  } else if (api == ApiName::ChargeRecommendChannel) {
    answer["data"] = Value::object({{"channel", "paypal"}, {"fields", Value::array()}});
  } else if (api == ApiName::PaymentUserChannel) {
    answer["data"] =
        Value::object({{"white_list", Value::array({"paypal", "credit_card"})},
                       {"channel_list", Value::object({{"paypal", Value::array({"paypal"})},
                                                       {"credit_card", Value::array({"visa", "mastercard"})}})}});
  } else if (api == ApiName::PaymentOrder) {
    Order order;
    order.id = NewOrderId("payc");
    // The order's own id doubles as the app order id, so a later payment query with the id from
    // this answer finds it.
    order.app_order_id = order.id;
    order.charge_id = IntParam(in.params, "charge_id");
    order.channel = Param(in.params, "name");
    order.amount = "0";
    order.created_at = Now();
    {
      std::lock_guard lock(mutex_);
      orders_[order.id] = order;
    }
    answer["data"] = Value::object({{"app_order_id", order.id},
                                    {"amount", 0},
                                    {"call_back_url", CheckoutUrl(order.id)},
                                    {"currency", "USD"},
                                    {"charge_id", order.charge_id},
                                    {"step", step.empty() ? "webview" : step},
                                    {"except_risk_control", false},
                                    {"app_data", ""},
                                    {"white_list", Value::array()},
                                    {"kyc_info", Value::object({{"kyc_level", "none"}, {"status", 0}})},
                                    {"extra_params", Value::object()}});
    if (step == "risk_control") answer["data"]["risk_charge_end_time"] = Now() + 600;
  } else if (api == ApiName::KycToken) {
    // The answers from here on are fixed apart from the level echoed back; a submission is not
    // remembered and changes none of the later ones.
    answer["data"] = Value::object({{"status", 1}, {"token", "sandbox-kyc-token"}});
  } else if (api == ApiName::KycSubmit) {
    answer["data"] = Value::object({{"status", 1}, {"kyc_status", 1}});
  } else if (api == ApiName::KycInfo) {
    answer["data"] =
        Value::object({{"token", "sandbox-kyc-token"}, {"kyc_level", Param(in.params, "kyc_level")}, {"status", 0}});
  } else if (api == ApiName::KycReward) {
    answer["data"] = Value::object({{"status", 1}, {"reward_bonus", 0}});
  } else if (api == ApiName::KycStatus) {
    answer["data"] = Value::object({{"status", 0}, {"kyc_level", Param(in.params, "kyc_level")}});
  }
  return answer;
}

// The pay center's counterpart of HandleGame, with the same order of steps but an MD5 signature,
// no envelope and no compressed answers. It also has conditions of its own after the signature:
// the app key, the nonce and the timestamp.
void Sandbox::HandlePay(const httplib::Request& req, httplib::Response& res, const std::string& api) {
  Incoming in;
  in.method = req.method;
  in.contentType = req.get_header_value("Content-Type");
  Pairs all;
  if (req.method == "GET") {
    in.shape = "query";
    all = QueryOf(req.target);
  } else if (req.is_multipart_form_data()) {
    in.shape = "multipart";
    // Every part counts as a signed parameter here, uploads included, unlike in HandleGame.
    for (const auto& [name, part] : req.files) all.emplace_back(name, part.content);
  } else if (in.contentType.find("application/json") != std::string::npos) {
    in.shape = "json";
    try {
      Value body = engine::json::Parse(req.body);
      if (!body.is_object()) throw std::runtime_error("the body is not a JSON object");
      for (auto it = body.begin(); it != body.end(); ++it) {
        // A null member is left out completely and so must not be in the client's signed text
        // either.
        if (auto text = PayValueText(it.value())) all.emplace_back(it.key(), *text);
      }
    } catch (const std::exception& e) {
      in.problem = std::string("unreadable body: ") + e.what();
    }
  } else {
    in.shape = "form";
    all = ParseQuery(req.body);
  }
  in.TakeSignature(all, req.method == "GET" ? Pairs() : QueryOf(req.target));

  bool ok = false;
  if (in.problem.empty()) {
    const std::string expected = crypto::Md5Hex(PaySignedText(in.params, keys_.payCenterAppSecret));
    // The later conditions are tested only once the signature fits, so a wrong signature is
    // reported as such even when the app key is wrong too.
    ok = crypto::ConstantTimeEquals(Lower(in.signature), expected);
    if (!ok) {
      in.problem = in.signature.empty() ? "no signature" : "signature mismatch";
    } else if (Param(in.params, "app_key") != keys_.payCenterAppKey) {
      ok = false;
      in.problem = "unknown app_key";
    } else if (Param(in.params, "nonce").size() != 16 || Param(in.params, "timestamp").empty()) {
      ok = false;
      in.problem = "a call carries a 16-character nonce and a timestamp";
    }
  }
  Record(in, "pay", api, ok);
  std::cerr << "pay " << req.method << " " << api << (ok ? " signed" : " rejected: " + in.problem) << std::endl;

  const std::optional<Fault> fault = TakeFault(api);
  // The same two places as in HandleGame: here before an order can be made, or below after it has
  // been.
  if (AnswersInPlace(fault) && ApplyTransportFault(fault, res)) return;

  // The pay center's form of an error: status 0 with the code nested in "error", where a success
  // has status 1.
  auto failure = [](int code, const std::string& message) {
    return Value::object(
        {{"info", message}, {"status", 0}, {"error", Value::object({{"error_code", code}, {"error_msg", message}})}});
  };
  Value answer;
  if (!ok) {
    answer = failure(401, in.problem);
  } else if (fault && fault->code) {
    answer = failure(*fault->code, "sandbox chose error " + std::to_string(*fault->code));
  } else {
    answer = PayAnswer(api, in, fault);
  }
  if (!AnswersInPlace(fault) && ApplyTransportFault(fault, res)) return;
  res.set_content(AnswerText(answer, fault), "application/json");
}

// Builds the pay center's answer to an accepted call. Payment calls make an order through launch
// and shape its result to their own form; the order query reads one back.
Value Sandbox::PayAnswer(const std::string& api, const Incoming& in, const std::optional<Fault>& fault) {
  const std::string step = fault && !fault->step.empty() ? fault->step : "";
  Value answer = Value::object({{"info", "ok"}, {"status", 1}});
  // Stores a new order and returns the data the payment calls have in common. It takes mutex_
  // itself, for the id and for the storing.
  auto launch = [&](const std::string& channel) {
    Order order;
    // A number chosen by a fault is used as it is, so an order already stored under it is
    // replaced.
    order.id = fault && !fault->orderNo.empty() ? fault->orderNo : NewOrderId("PC" + channel);
    order.payCenter = true;
    order.app_order_id = Param(in.params, "app_order_id");
    order.amount = Param(in.params, "amount");
    order.currency = Param(in.params, "currency").empty() ? "USD" : Param(in.params, "currency");
    order.channel = channel;
    order.user_id = IntParam(in.params, "app_user_id");
    order.created_at = Now();
    const std::string chosen = step.empty() ? "webview" : step;
    // The one step that changes the order: it is stored as already paid, with its time, so a
    // following query agrees with the answer. Any other step leaves it in its initial state.
    if (chosen == "complete") {
      order.state = State::PaySuccess;
      order.paid_at = Now();
    }
    {
      std::lock_guard lock(mutex_);
      orders_[order.id] = order;
    }
    return Value::object({{"step", chosen},
                          {"order_no", order.id},
                          {"app_order_id", order.app_order_id},
                          {"url", CheckoutUrl(order.id)},
                          {"status", static_cast<int>(order.state)},
                          {"monitor", Monitor()}});
  };
  if (api == ApiName::PaymentsPaypal) {
    answer["data"] = launch("paypal");
  } else if (api == ApiName::PaymentsCreditCard) {
    Value data = launch("card");
    // A page script, sealed as the pay center seals them: "<IV>#<Base64 AES-CBC cipher text>"
    // of the script's Base64, which the checkout screen decodes before it injects it.
    const std::string iv = "sandbox-iv-16byt";
    // The script is encoded twice: Base64 first, then encrypted, then Base64 again, to match the
    // client's decoding in reverse. The IV is exactly 16 characters because CBC needs one full
    // block.
    const std::string script =
        crypto::Base64Encode(std::string_view("function all(){document.title='sandbox checkout';}"));
    const std::string sealed = crypto::Base64Encode(
        crypto::AesEncrypt(crypto::AsBytes(keys_.payCenterAppSecret), crypto::AsBytes(iv), crypto::AsBytes(script)));
    data["fields"] = Value::array();
    data["request_id"] = "req-" + data["order_no"].get<std::string>();
    // The text to look for is the path that CheckoutUrl puts in every order's address.
    data["helpers"] = Value::array({Value::object({{"sub_string", "/checkout/"}, {"content", iv + "#" + sealed}})});
    answer["data"] = std::move(data);
  } else if (api == ApiName::PayMerchant) {
    answer["data"] = Value::object(
        {{"id", 1}, {"merchant_id", "sandbox-merchant"}, {"gateway", "sandbox"}, {"group", Param(in.params, "group")}});
  } else if (api == ApiName::PaymentsApplePay) {
    Value data = launch("apple_pay");
    // Picks four members of the launched order and leaves out the address and the monitor, so this
    // call offers no page to open.
    answer["data"] = Value::object({{"step", data["step"]},
                                    {"order_no", data["order_no"]},
                                    {"app_order_id", data["app_order_id"]},
                                    {"status", data["status"]}});
  } else if (api == ApiName::ClientOrdersQuery) {
    // Both servers' orders are in the same map, so an order made by a game call can be queried
    // here by its id as well.
    const std::string id = Param(in.params, "order_no");
    std::optional<Order> order;
    {
      std::lock_guard lock(mutex_);
      if (auto it = orders_.find(id); it != orders_.end()) order = it->second;
    }
    if (!order) {
      return Value::object({{"info", "no such order"},
                            {"status", 0},
                            {"error", Value::object({{"error_code", 404}, {"error_msg", "no such order: " + id}})}});
    }
    // The request id is formed from the order number as in the card payment's answer, so the two
    // agree without being stored. Amounts and times go out as text, and pay_at is empty until the
    // order is paid.
    answer["data"] = Value::object({{"request_id", "req-" + order->id},
                                    {"order_no", order->id},
                                    {"app_order_id", order->app_order_id},
                                    {"currency", order->currency},
                                    {"amount", order->amount},
                                    {"fee", "0"},
                                    {"net_amount", order->amount},
                                    {"status", static_cast<int>(order->state)},
                                    {"created_at", std::to_string(order->created_at)},
                                    {"pay_at", order->paid_at ? std::to_string(order->paid_at) : ""}});
  } else {
    // Unlike GameAnswer, which answers an unknown name with success, the pay center reports it as
    // an error.
    return Value::object({{"info", "unknown api"},
                          {"status", 0},
                          {"error", Value::object({{"error_code", 404}, {"error_msg", "unknown api " + api}})}});
  }
  return answer;
}

}  // namespace sandbox
