#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Sandbox.h"

struct sqlite3;

namespace sandbox {

// The sandbox's orders in a SQLite file of their own, so that they outlive a restart: a paid
// order stays paid. Every write is one transaction, made before the answer that reports it
// is sent.
class OrderBook {
 public:
  // Opens (or creates) the file; `error` tells why not, and the book then keeps nothing.
  OrderBook(const std::filesystem::path& file, std::string& error);
  ~OrderBook();
  OrderBook(const OrderBook&) = delete;
  OrderBook& operator=(const OrderBook&) = delete;

  bool open() const { return db_ != nullptr; }
  std::map<std::string, Sandbox::Order> Load(std::string& error);
  // Writes the orders given, together; false (with `error`) when the file refused them.
  bool Save(const std::vector<Sandbox::Order>& orders, std::string& error);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace sandbox
