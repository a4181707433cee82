/*
 * Forwards log lines to the engine's log, one level per method.
 */
#include "util/DebugLog.h"

#include "platform/engine/Log.h"

void DebugLog::Log(std::string_view text) { engine::Log::Info(text); }
void DebugLog::LogWarning(std::string_view text) { engine::Log::Warning(text); }
void DebugLog::LogError(std::string_view text) { engine::Log::Error(text); }

// Red with "hi" becomes <color=red>hi</color>, written at information level whatever the colour.
void DebugLog::Colored(std::string_view colour, std::string_view text) {
  std::string line = "<color=";
  line.append(colour).append(">").append(text).append(End);
  engine::Log::Info(line);
}
