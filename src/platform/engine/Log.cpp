/*
 * Sends each line to one installed callback or, when none is set, to standard error with a level
 * prefix. The level helpers go through Write, so replacing the sink redirects them all.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <utility>

namespace engine::Log {
namespace {

// Process-wide like the standard streams it stands for.
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  // A string_view need not end in a zero byte, so the precision bounds the read.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace engine::Log
