/*
 * Keeps orders in one SQLite table: the constructor opens and prepares the file, Load reads the
 * rows back into a map, and Save writes a batch in one transaction. They share db_, which is null
 * after a failed open; Load then returns an empty map and Save reports success without writing.
 * The SQL texts list the same eleven columns in the same order, and the column numbers in Load and
 * the parameter numbers in Save depend on that order.
 */
#include "OrderBook.h"

#include <sqlite3.h>

#include "platform/file/RegularFile.h"

namespace sandbox {
namespace {

// IF NOT EXISTS leaves a table already in the file as it is, so a column added here does not reach
// existing files.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS orders (id TEXT PRIMARY KEY NOT NULL, pay_center INTEGER NOT NULL,"
    " app_order_id TEXT NOT NULL, amount TEXT NOT NULL, currency TEXT NOT NULL, charge_id INTEGER NOT NULL,"
    " channel TEXT NOT NULL, user_id INTEGER NOT NULL, state INTEGER NOT NULL, created_at INTEGER NOT NULL,"
    " paid_at INTEGER NOT NULL)";
constexpr const char* kSelect =
    "SELECT id, pay_center, app_order_id, amount, currency, charge_id, channel, user_id, state, created_at, paid_at"
    " FROM orders";
// The id is the primary key, so saving an order again replaces its whole row.
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO orders (id, pay_center, app_order_id, amount, currency, charge_id, channel, user_id, state,"
    " created_at, paid_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";

std::string Text(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  // A NULL column gives a null pointer, from which a std::string must not be built.
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

OrderBook::OrderBook(const std::filesystem::path& file, std::string& error) {
  // SQLite would wait on a FIFO for ever and read a device without end.
  if (std::string problem = engine::file::NotARegularFile(file); !problem.empty()) {
    error = "cannot open " + file.string() + ": " + problem;
    return;
  }
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
    // SQLite leaves a handle even after a failed open, for the message and to be closed; it is
    // null only when memory for it ran out.
    error = "cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 1000);
  // SQLite reads the file lazily, so a file that is not a database passes the open and fails here.
  if (sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = file.string() + " is not an order book: " + sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

OrderBook::~OrderBook() { sqlite3_close(db_); }

std::map<std::string, Sandbox::Order> OrderBook::Load(std::string& error) {
  std::map<std::string, Sandbox::Order> orders;
  sqlite3_stmt* row = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, kSelect, -1, &row, nullptr) != SQLITE_OK) {
    if (db_) error = std::string("cannot read the orders: ") + sqlite3_errmsg(db_);
    return orders;
  }
  while (sqlite3_step(row) == SQLITE_ROW) {
    Sandbox::Order order;
    order.id = Text(row, 0);
    order.payCenter = sqlite3_column_int(row, 1) != 0;
    order.app_order_id = Text(row, 2);
    order.amount = Text(row, 3);
    order.currency = Text(row, 4);
    order.charge_id = sqlite3_column_int(row, 5);
    order.channel = Text(row, 6);
    order.user_id = sqlite3_column_int(row, 7);
    auto state = Sandbox::StateOf(sqlite3_column_int64(row, 8));
    if (!state) continue;  // not a state of the pay center: a damaged row
    order.state = *state;
    order.created_at = sqlite3_column_int64(row, 9);
    order.paid_at = sqlite3_column_int64(row, 10);
    orders[order.id] = order;
  }
  sqlite3_finalize(row);
  return orders;
}

bool OrderBook::Save(const std::vector<Sandbox::Order>& orders, std::string& error) {
  if (!db_ || orders.empty()) return true;
  sqlite3_stmt* upsert = nullptr;
  // IMMEDIATE takes the write lock at once, so a busy file fails here, after the timeout, and not
  // halfway through the rows.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
  for (const Sandbox::Order& o : orders) {
    if (!ok) break;
    sqlite3_bind_text(upsert, 1, o.id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, o.payCenter ? 1 : 0);
    sqlite3_bind_text(upsert, 3, o.app_order_id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 4, o.amount.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 5, o.currency.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 6, o.charge_id);
    sqlite3_bind_text(upsert, 7, o.channel.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 8, o.user_id);
    sqlite3_bind_int(upsert, 9, static_cast<int>(o.state));
    sqlite3_bind_int64(upsert, 10, o.created_at);
    sqlite3_bind_int64(upsert, 11, o.paid_at);
    ok = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    // The message is read before the rollback, which would overwrite it. Autocommit is off only
    // inside a transaction, so a failed BEGIN leaves nothing to roll back.
    error = std::string("cannot write the orders: ") + sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return ok;
}

}  // namespace sandbox
