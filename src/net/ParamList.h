#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

// What the game server's and the pay center's request records share about their parameter
// lists (entries with `key` and a `value` that has IsNull() and Text()).
namespace NetWork::param_list {

// Percent-encodes everything but RFC 3986's unreserved characters.
std::string EscapeQueryComponent(std::string_view text);

// By key in byte order; entries of equal keys keep their order.
template <class Param>
void SortByKey(std::vector<Param>& params) {
  std::stable_sort(params.begin(), params.end(), [](const Param& a, const Param& b) { return a.key < b.key; });
}

// Calls `send` with every entry that has a key and a value; the others are logged as
// "<what> error:Key=null" or "<what> error:Value=null" and left out.
template <class Param, class Send>
void ForEachSendable(const std::vector<Param>& params, const std::string& what, Send&& send) {
  for (const Param& p : params) {
    if (p.key.empty()) {
      engine::Log::Error(what + " error:Key=null");
    } else if (p.value.IsNull()) {
      engine::Log::Error(what + " error:Value=null");
    } else {
      send(p);
    }
  }
}

// The query of a GET call: the signature first, then every entry with a key and a value,
// percent-encoded. Entries that are never signed are never sent: the server could not check
// them.
template <class Param>
std::string Query(std::string_view signatureName, std::string_view signature, const std::vector<Param>& params) {
  std::string query = std::string(signatureName) + "=" + std::string(signature);
  for (const Param& p : params) {
    if (p.key.empty() || p.value.IsNull()) continue;
    query += '&';
    query += EscapeQueryComponent(p.key);
    query += '=';
    query += EscapeQueryComponent(p.value.Text());
  }
  return query;
}

}  // namespace NetWork::param_list
