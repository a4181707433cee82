#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BoundedServer.h"
#include "platform/json/Json.h"

namespace sandbox {

class OrderBook;

// Bounds of what the sandbox takes and keeps.
inline constexpr int kMaxDelayMs = 60000;          // the longest delay fault
inline constexpr int kMaxTimes = 1000000;          // the most answers one fault applies to
inline constexpr size_t kMaxBodyBytes = 1u << 20;  // a larger request body is answered 413 as it arrives
inline constexpr size_t kMaxLoggedCalls = 500;     // the request log keeps the latest calls

// The keys both servers share with the game, read from its settings file.
struct Keys {
  std::string authKey;             // game-server signing key
  std::string messageEncryptKey;   // game-server envelope key
  std::string payCenterAppKey;     // the app key every pay-center call must carry
  std::string payCenterAppSecret;  // pay-center signing key
};

// What the sandbox does to the next answers of one API ("*" for every API), for tests.
struct Fault {
  int delayMs = 0;          // wait before answering
  int status = 0;           // answer with this HTTP status (and a short text body)
  bool garbage = false;     // answer 200 with a body that is neither JSON nor compressed
  bool drop = false;        // close the connection in the middle of the answer
  std::optional<int> code;  // game server: answer this result code; pay center: status 0 with this error code
  std::string step;         // launch APIs: answer this step ("complete", "risk_control", ...)
  std::string orderNo;      // pay-center launches: give the order this number (replacing an order of that number)
  std::optional<std::string> body;  // answer this text in place of the answer's JSON
  int truncate = -1;                // cut the answer's JSON text to this many bytes
  int times = -1;                   // how many answers it applies to; -1 until cleared

  static Fault FromJson(const engine::json::Value& value);  // raises std::runtime_error
  engine::json::Value ToJson() const;
};

// Parses "API:key=value,key=value" (keys as in the control body: delay_ms, status, garbage,
// drop, code, step, order_no, body, truncate, times). Raises std::runtime_error.
std::pair<std::string, Fault> ParseFaultFlag(const std::string& flag);

// A local game server (under /api) and pay center (under /api/v1) for development and
// tests. It checks every signature as the game makes them, understands the compressed
// answers and the encrypted envelope, keeps orders, serves a checkout page and answers order
// queries. Only ever bound to 127.0.0.1.
class Sandbox {
 public:
  // With an `ordersFile` the orders are kept in that SQLite file and outlive a restart. The
  // limits bound what each client may take (its body at most kMaxBodyBytes by default).
  explicit Sandbox(Keys keys, const std::filesystem::path& ordersFile = {}, ConnectionLimits limits = {});
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port) and returns the port, or -1.
  int Bind(int port);
  // The bound socket, readable once a client has connected: calls wait in its queue until Run
  // takes them, so a server may start serving only when it is first called.
  int listeningSocket() const { return static_cast<int>(server_.listeningSocket()); }
  // Serves until Stop.
  void Run();
  void Stop();

  void SetFault(const std::string& api, Fault fault);

  using Params = std::vector<std::pair<std::string, std::string>>;
  // Sees each call's parameters as they arrived, card data unmasked, before the request list
  // keeps them masked: for tests that check what the game sent. Called on a server thread;
  // nothing it is given is stored or logged by the sandbox.
  using CallObserver = std::function<void(const std::string& api, const Params& params)>;
  void ObserveCalls(CallObserver observer);
  // The latest calls as GET /_sandbox/requests lists them, card data masked.
  engine::json::Value Requests() const;

  enum class State : int {
    Creat = 0,
    Paying = 1,
    PayFailed = 2,
    PaySuccess = 3,
    PayBacking = 4,
    PayBacked = 5,
    PayCancel = 9
  };
  // The pay center's moves: created, paying (page open), then paid, failed or cancelled; a
  // paid order may be refunded. Staying in a state is no move and always allowed.
  static bool MayMove(State from, State to);
  // The state of this number, if it is one.
  static std::optional<State> StateOf(int64_t number);

  struct Order {
    std::string id;  // order_no (pay center) or order_id (game server)
    bool payCenter = false;
    std::string app_order_id;
    std::string amount;
    std::string currency = "USD";
    int charge_id = 0;
    std::string channel;
    int user_id = 0;
    State state = State::Creat;
    int64_t created_at = 0;
    int64_t paid_at = 0;

    bool operator==(const Order&) const = default;
  };

 private:
  struct Incoming;

  void Routes();
  void HandleGame(const httplib::Request& req, httplib::Response& res, const std::string& api);
  void HandlePay(const httplib::Request& req, httplib::Response& res, const std::string& api);
  // The fault that applies to the next answer of `api` (used up once when counted).
  std::optional<Fault> TakeFault(const std::string& api);
  // Applies delay, drop, status and garbage; true when the answer is already made. A status or
  // garbage answer stands in for the server's work, so it is applied before the answer is made;
  // a delay or a drop holds or loses the answer the server made (its orders are written).
  bool ApplyTransportFault(const std::optional<Fault>& fault, httplib::Response& res);
  static bool AnswersInPlace(const std::optional<Fault>& fault) { return fault && (fault->status || fault->garbage); }
  // The answer's JSON text, with a fault's body or cut applied.
  static std::string AnswerText(const engine::json::Value& answer, const std::optional<Fault>& fault);
  void Record(const Incoming& in, const std::string& server, const std::string& api, bool signatureOk);

  engine::json::Value GameAnswer(const std::string& api, const Incoming& in, const std::optional<Fault>& fault);
  engine::json::Value PayAnswer(const std::string& api, const Incoming& in, const std::optional<Fault>& fault);
  std::string NewOrderId(const std::string& prefix);
  std::string CheckoutUrl(const std::string& id) const;
  static engine::json::Value OrderJson(const Order& order);
  // Writes the orders changed since the last write, before the answer that reports them.
  void PersistOrders();

  Keys keys_;
  BoundedServer server_;
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;  // wakes delayed answers when the sandbox stops
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> runFinished_{false};
  int port_ = 0;

  mutable std::mutex mutex_;
  CallObserver observer_;
  std::map<std::string, Fault> faults_;
  std::map<std::string, Order> orders_;
  engine::json::Value requests_ = engine::json::Value::array();
  int nextOrder_ = 1;
  std::unique_ptr<OrderBook> book_;
  std::map<std::string, Order> saved_;  // the orders as the book holds them
};

}  // namespace sandbox
