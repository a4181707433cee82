#include "platform/store/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/file/RegularFile.h"

// The file holds one table:
//
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value)
//
// `type` is 0 for an integer, 1 for a float and 2 for a string. `value` has no declared type
// on purpose: SQLite then applies no affinity, so a string such as "007" stays text. A float
// is kept as its IEEE-754 bit pattern in an integer, so every float comes back bit for bit,
// -0 and NaN included (SQLite would turn a NaN REAL into NULL).
//
// Durability: the store runs in WAL mode with synchronous=NORMAL. A commit appends its pages
// to the write-ahead log with write() and returns without waiting for an fsync; the bytes are
// then in the kernel's page cache, so they survive the process being killed, which is how a
// phone ends most games. A power cut or kernel crash can lose the last commits made since the
// most recent checkpoint, but never corrupts the file: it comes back in an earlier, consistent
// state. synchronous=FULL would close that window at the price of one fsync per changed key,
// milliseconds each on phone flash, which a game that writes on every change cannot afford.

namespace engine {
namespace {

enum Type : int { kInt = 0, kFloat = 1, kString = 2 };

using Value = std::variant<int, float, std::string>;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)"
    " WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// A competing writer (a developer tool holding the file) is waited for this long at most
// before a write counts as refused and is queued.
constexpr int kBusyTimeoutMs = 200;

// Equal means "writing it again would change nothing": floats compare by their bits.
bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <typename T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// sqlite3_bind_text reads a null pointer as SQL NULL; an empty view may carry one.
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }

std::string Quoted(const std::filesystem::path& path) {
  std::string out(1, '\'');
  out += path.native();
  out += '\'';
  return out;
}

// The cause of a refused open or write in the player's words, or null where SQLite's own
// text is all there is to say.
const char* KnownCause(int rc, int systemErrno) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds the store";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the data folder is read-only";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      if (systemErrno == ENOSPC || systemErrno == EDQUOT) return "the disk is full";
      if (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS) return "the data folder is read-only";
      return nullptr;
    default: return nullptr;
  }
}

// "<cause> (<SQLite's text>)", or SQLite's text alone.
std::string Explained(int rc, int systemErrno, const std::string& message) {
  const char* cause = KnownCause(rc, systemErrno);
  return cause ? std::string(cause) + " (" + message + ")" : message;
}

// How an attempt to open the file ended. `Unusable` means the file's content is not a store
// (it is set aside); `Failed` means the surroundings refused (no space, no permission).
enum class Outcome { Ok, Unusable, Failed };

Outcome FromCode(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK: return Outcome::Ok;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return Outcome::Unusable;
    default: return Outcome::Failed;
  }
}

class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
  Statement& operator=(Statement&& other) noexcept {
    std::swap(stmt_, other.stmt_);
    return *this;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

struct Connection {
  sqlite3* db = nullptr;
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close(db); }  // its statements are finalized by then
};

}  // namespace

struct PlayerPrefs::Impl {
  // Declared first so that it is destroyed last, after the statements.
  Connection connection;
  Statement upsert;
  Statement erase;
  KeyMap<Value> values;
  // Keys whose last write failed: memory is ahead of the file for them. A key here that is
  // not in `values` is a delete still to be written.
  KeySet unwritten;
  // Why the last write failed, while any is queued: in the player's words, and SQLite's.
  std::string problem;
  std::string detail;
  // Inside WriteTogether: the keys written so far, and whether one of them failed.
  bool grouping = false;
  bool groupFailed = false;
  std::vector<std::string> grouped;

  struct Attempt {
    std::unique_ptr<Impl> impl;
    Outcome outcome = Outcome::Ok;
    std::string error;
  };

  static Attempt TryOpen(const std::filesystem::path& file);

  sqlite3* db() const { return connection.db; }
  std::string Message() const { return sqlite3_errmsg(db()); }

  void Set(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it != values.end() && SameValue(it->second, value) && !unwritten.contains(key)) return;
    if (it == values.end()) {
      it = values.emplace(std::string(key), std::move(value)).first;
    } else {
      it->second = std::move(value);
    }
    WriteNow(it->first, &it->second);
  }

  void Delete(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end() && !unwritten.contains(key)) return;
    std::string owned(key);
    if (it != values.end()) values.erase(it);
    WriteNow(owned, nullptr);
  }

  // A write of the game's: once it lands, the queued writes follow it into the file.
  void WriteNow(const std::string& key, const Value* value) {
    if (grouping) {
      Persist(key, value);
      return;
    }
    // While writes are queued the file is known to refuse them: a new write tries once without
    // waiting for the lock, so that a held lock does not stall every frame that stores.
    sqlite3_busy_timeout(db(), unwritten.empty() ? kBusyTimeoutMs : 0);
    const bool landed = Persist(key, value);
    sqlite3_busy_timeout(db(), kBusyTimeoutMs);
    if (landed) RetryUnwritten();
  }

  // Writes one key (or its deletion, when `value` is null) as one statement: on its own, or
  // as part of the transaction of WriteTogether. A failure queues the key; only its first
  // failure is logged, not every retry.
  bool Persist(const std::string& key, const Value* value) {
    if (grouping) grouped.push_back(key);
    if (grouping && groupFailed) {
      // The transaction is lost already (and SQLite may have ended it): a statement run now
      // would commit on its own.
      unwritten.insert(key);
      return false;
    }
    if (Write(key, value) == SQLITE_DONE) {
      if (!grouping) Landed({key});
      return true;
    }
    groupFailed = grouping;
    if (!unwritten.insert(key).second) return false;
    constexpr std::size_t kShownKey = 80;
    Log::Error("preferences: could not " + std::string(value ? "write" : "delete") + " key '" +
               key.substr(0, kShownKey) + (key.size() > kShownKey ? "…" : "") + "' (" + problem + ": " + detail +
               "); the game keeps the value and tries again");
    return false;
  }

  int Write(const std::string& key, const Value* value) {
    sqlite3_stmt* stmt = value ? upsert.get() : erase.get();
    int rc = sqlite3_bind_text64(stmt, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && value) {
      switch (value->index()) {
        case kInt:
          rc = sqlite3_bind_int(stmt, 2, kInt);
          if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, std::get<int>(*value));
          break;
        case kFloat:
          rc = sqlite3_bind_int(stmt, 2, kFloat);
          if (rc == SQLITE_OK) {
            rc = sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(std::get<float>(*value)));
          }
          break;
        default: {
          const std::string& text = std::get<std::string>(*value);
          rc = sqlite3_bind_int(stmt, 2, kString);
          if (rc == SQLITE_OK) {
            rc = sqlite3_bind_text64(stmt, 3, TextData(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
          }
        }
      }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // The reason is read before the reset, which may clear it.
    if (rc != SQLITE_DONE) NoteFailure(rc);
    sqlite3_reset(stmt);
    return rc;
  }

  void NoteFailure(int rc) {
    const char* cause = KnownCause(rc, sqlite3_system_errno(db()));
    problem = cause ? cause : "the store refuses writes";
    detail = Message();
  }

  // Keys that have reached the file leave the queue; the last to leave ends the trouble.
  void Landed(const std::vector<std::string>& keys) {
    if (unwritten.empty()) return;
    for (const std::string& key : keys) unwritten.erase(key);
    if (!unwritten.empty()) return;
    Log::Warning("preferences: the delayed writes have reached the file");
    problem.clear();
    detail.clear();
  }

  // Runs `writes` between BEGIN and COMMIT. When any write or the commit fails the whole
  // transaction is rolled back and every key it wrote counts as unwritten. `report` logs a
  // refused BEGIN or COMMIT (retries of queued writes stay quiet).
  bool Together(const std::function<void()>& writes, bool report) {
    grouping = true;
    groupFailed = false;
    grouped.clear();
    int rc = sqlite3_exec(db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool refused = rc != SQLITE_OK;
    if (refused) NoteFailure(rc);
    groupFailed = refused;
    writes();
    if (!groupFailed) {
      rc = sqlite3_exec(db(), "COMMIT", nullptr, nullptr, nullptr);
      refused = rc != SQLITE_OK;
      if (refused) NoteFailure(rc);
    }
    const bool landed = !refused && !groupFailed;
    grouping = false;
    if (landed) {
      Landed(grouped);
      return true;
    }
    if (sqlite3_get_autocommit(db()) == 0) sqlite3_exec(db(), "ROLLBACK", nullptr, nullptr, nullptr);
    unwritten.insert(grouped.begin(), grouped.end());
    if (refused && report) {
      Log::Error("preferences: could not write " + std::to_string(grouped.size()) + " keys together (" + problem +
                 ": " + detail + "); the game keeps the values and tries again");
    }
    return false;
  }

  // The game's own transaction: like a single write, it carries the queued writes after it.
  bool WriteTogether(const std::function<void()>& writes) {
    sqlite3_busy_timeout(db(), unwritten.empty() ? kBusyTimeoutMs : 0);
    const bool landed = Together(writes, true);
    sqlite3_busy_timeout(db(), kBusyTimeoutMs);
    if (landed) RetryUnwritten();
    return landed;
  }

  // Tries every queued write again, all in one transaction, since some of them may have been
  // written together: they land together or stay queued together.
  bool RetryUnwritten() {
    if (unwritten.empty()) return true;
    const std::vector<std::string> pending(unwritten.begin(), unwritten.end());
    return Together(
        [&] {
          for (const std::string& key : pending) {
            auto it = values.find(key);
            Persist(key, it == values.end() ? nullptr : &it->second);
          }
        },
        false);
  }

  std::string Save() {
    if (!RetryUnwritten()) {
      return std::to_string(unwritten.size()) + " changed value(s) could not be written: " + problem + " (" + detail +
             ")";
    }
    int rc = sqlite3_wal_checkpoint_v2(db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // The values are in the log, which the next open replays: a checkpoint that another
    // connection holds off loses nothing.
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return {};
    std::string error = "checkpoint failed: " + Message();
    Log::Error("preferences: " + error);
    return error;
  }
};

namespace {

// Runs a statement that yields at most one row and hands that row's first column as text.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    *out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
  }
  out->clear();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Turns one stored row into a value; a row that this build cannot read is skipped.
bool ReadValue(sqlite3_stmt* row, Value* out) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
  sqlite3_int64 type = sqlite3_column_int64(row, 1);
  int storage = sqlite3_column_type(row, 2);
  if (type == kString && storage == SQLITE_TEXT) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    *out = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
    return true;
  }
  if (storage != SQLITE_INTEGER) return false;
  sqlite3_int64 number = sqlite3_column_int64(row, 2);
  if (type == kInt && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
    *out = static_cast<int>(number);
    return true;
  }
  if (type == kFloat && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
    *out = std::bit_cast<float>(static_cast<std::uint32_t>(number));
    return true;
  }
  return false;
}

}  // namespace

PlayerPrefs::Impl::Attempt PlayerPrefs::Impl::TryOpen(const std::filesystem::path& file) {
  Attempt attempt;
  auto impl = std::make_unique<Impl>();
  auto fail = [&](Outcome outcome, std::string error) {
    attempt.outcome = outcome;
    attempt.error = std::move(error);
    return std::move(attempt);
  };
  auto failCode = [&](int rc, const std::string& what) {
    std::string reason = Explained(rc, sqlite3_system_errno(impl->db()), impl->Message());
    // A known cause ("the disk is full") says more than the step that met it.
    return fail(FromCode(rc), reason != impl->Message() ? reason : what + ": " + reason);
  };

  int rc = sqlite3_open_v2(file.c_str(), &impl->connection.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const int systemErrno = impl->db() ? sqlite3_system_errno(impl->db()) : 0;
    return fail(Outcome::Failed, Explained(rc, systemErrno, impl->db() ? impl->Message() : sqlite3_errstr(rc)));
  }
  sqlite3* db = impl->db();
  // SQLite quietly opens a file it may not write for reading only; the game could keep nothing.
  if (sqlite3_db_readonly(db, "main") == 1) return fail(Outcome::Failed, "the store file is read-only");
  // Until the file has passed its checks it is left as it was found: no checkpoint on close.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The file is outside input: its schema may not run functions with side effects, and
  // nothing may write to the schema table directly.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::string text;
  rc = QueryText(db, "PRAGMA quick_check(1)", &text);
  if (rc != SQLITE_OK) return failCode(rc, "integrity check failed");
  if (text != "ok") return fail(Outcome::Unusable, "integrity check failed: " + text);

  rc = QueryText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &text);
  if (rc != SQLITE_OK) return failCode(rc, "cannot read the schema");
  bool hasTable = text == "table";
  if (!text.empty() && !hasTable) return fail(Outcome::Unusable, "'prefs' is a " + text);
  if (hasTable) {
    rc = QueryText(db,
                   "SELECT group_concat(name || ':' || pk, ',')"
                   " FROM (SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
                   &text);
    if (rc != SQLITE_OK) return failCode(rc, "cannot read the table's columns");
    if (text != "key:1,type:0,value:0") {
      return fail(Outcome::Unusable, "the prefs table has the wrong columns (" + text + ")");
    }
    // A trigger would run the file's own statements alongside every write of ours.
    rc = QueryText(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'prefs'", &text);
    if (rc != SQLITE_OK) return failCode(rc, "cannot read the schema");
    if (!text.empty()) return fail(Outcome::Unusable, "the prefs table has a trigger");
  } else {
    rc = QueryText(db, "SELECT count(*) FROM sqlite_master", &text);
    if (rc != SQLITE_OK) return failCode(rc, "cannot read the schema");
    if (text != "0") return fail(Outcome::Unusable, "it holds other tables and no prefs table");
  }

  rc = QueryText(db, "PRAGMA journal_mode = WAL", &text);
  if (rc != SQLITE_OK) return failCode(rc, "cannot switch to write-ahead logging");
  if (text != "wal") return fail(Outcome::Failed, "write-ahead logging unavailable here");
  rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failCode(rc, "cannot set synchronous mode");
  if (!hasTable) {
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failCode(rc, "cannot create the table");
  }

  // Failing to prepare our own fixed statements means the table is not what it claims.
  auto prepare = [&](const char* sql, Statement* out) {
    sqlite3_stmt* raw = nullptr;
    int prc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    *out = Statement(raw);
    return prc;
  };
  if ((rc = prepare(kUpsert, &impl->upsert)) != SQLITE_OK || (rc = prepare(kDelete, &impl->erase)) != SQLITE_OK) {
    return fail((rc & 0xff) == SQLITE_NOMEM ? Outcome::Failed : Outcome::Unusable,
                "the prefs table does not take writes: " + impl->Message());
  }

  Statement select;
  if ((rc = prepare(kSelectAll, &select)) != SQLITE_OK) return failCode(rc, "cannot read values");
  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    Value value;
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    if (!key || !ReadValue(select.get(), &value)) {
      ++skipped;
      continue;
    }
    std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0));
    impl->values.insert_or_assign(std::string(key, size), std::move(value));
  }
  if (rc != SQLITE_DONE) return failCode(rc, "cannot read values");
  if (skipped > 0) {
    Log::Warning("preferences: ignored " + std::to_string(skipped) + " unreadable entries in " + Quoted(file));
  }

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  attempt.impl = std::move(impl);
  return attempt;
}

namespace {

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

// Picks `<name>.corrupt-<UTC yyyymmdd-hhmmss>` next to `file`, with "-2", "-3", … appended
// when that name (or one of its companions) is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::filesystem::path base = file;
  base += ".corrupt-";
  base += stamp;
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = base;
    if (n > 1) {
      candidate += "-";
      candidate += std::to_string(n);
    }
    bool taken = Exists(candidate);
    for (const char* suffix : kCompanions) taken = taken || Exists(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

// Moves the file and its SQLite companions aside, under the same new stem so that the set of
// files still opens together. Returns an error text, empty on success.
std::string SetAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return "cannot move " + Quoted(file) + " aside: " + ec.message();
  for (const char* suffix : kCompanions) {
    std::filesystem::path from = WithSuffix(file, suffix);
    if (!Exists(from)) continue;
    std::filesystem::rename(from, WithSuffix(aside, suffix), ec);
    // A stale log left beside a fresh store would be replayed into it or deleted by SQLite.
    if (ec) return "cannot move " + Quoted(from) + " aside: " + ec.message();
  }
  return {};
}

}  // namespace

PlayerPrefs::OpenResult PlayerPrefs::Open(const std::filesystem::path& file) {
  OpenResult result;
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      result.error = "cannot create the folder " + Quoted(file.parent_path()) + ": " + ec.message();
      return result;
    }
  }

  // SQLite would wait on a FIFO for ever and read a device without end; neither is a store to
  // move aside and replace.
  if (std::string problem = file::NotARegularFile(file); !problem.empty()) {
    result.error = "cannot open the preferences store " + Quoted(file) + ": " + problem;
    return result;
  }
  Impl::Attempt attempt = Impl::TryOpen(file);
  if (attempt.outcome == Outcome::Unusable) {
    std::filesystem::path aside = AsideName(file);
    std::string why = Quoted(file) + " is not a usable preferences store (" + attempt.error + ")";
    if (std::string error = SetAside(file, aside); !error.empty()) {
      result.error = why + "; " + error;
      return result;
    }
    result.setAsideAs = aside;
    result.error = why + "; moved it to " + Quoted(aside) + " and started a new store";
    attempt = Impl::TryOpen(file);
    if (attempt.outcome != Outcome::Ok) {
      result.error += ", which failed: " + attempt.error;
      return result;
    }
  } else if (attempt.outcome == Outcome::Failed) {
    result.error = "cannot open the preferences store " + Quoted(file) + ": " + attempt.error;
    return result;
  }
  result.prefs.reset(new PlayerPrefs(file, std::move(attempt.impl)));
  return result;
}

PlayerPrefs::PlayerPrefs(std::filesystem::path file, std::unique_ptr<Impl> impl)
    : file_(std::move(file)), impl_(std::move(impl)) {}

PlayerPrefs::~PlayerPrefs() {
  if (impl_->Save().empty()) return;
  Log::Error("preferences: " + std::to_string(impl_->unwritten.size()) + " values never reached the file (" +
             impl_->problem + ": " + impl_->detail + ")");
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = impl_->values.find(key);
  const int* value = it == impl_->values.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = impl_->values.find(key);
  const float* value = it == impl_->values.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = impl_->values.find(key);
  const std::string* value = it == impl_->values.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return impl_->values.contains(key); }

bool PlayerPrefs::HoldsInt(std::string_view key) const {
  auto it = impl_->values.find(key);
  return it != impl_->values.end() && std::holds_alternative<int>(it->second);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }
void PlayerPrefs::DeleteKey(std::string_view key) { impl_->Delete(key); }
std::string PlayerPrefs::Save() { return impl_->Save(); }
bool PlayerPrefs::HasUnsavedChanges() const { return !impl_->unwritten.empty(); }
const std::string& PlayerPrefs::WriteProblem() const { return impl_->problem; }
bool PlayerPrefs::WriteTogether(const std::function<void()>& writes) { return impl_->WriteTogether(writes); }

}  // namespace engine
