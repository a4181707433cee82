#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to standard error unless a sink is installed (tests capture
// them); standard output is left to the program's own results.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Installs `sink` for every later line and returns the previous one; an empty sink restores
// the standard error output.
Sink SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
