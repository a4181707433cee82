/*
 * Takes the place of the engine log's sink for its lifetime, keeping each line with its level for
 * the queries below, and puts the previous sink back at the end. The previous sink gets no lines
 * meanwhile. Nested captures must end in reverse order, as scopes do.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

// Collects every engine log line while it exists.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture()
      : previous_(engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
        })) {}
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  // The sink holds `this`, so a copy would receive nothing and would restore the previous sink a
  // second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // Lines containing `part` (at `level`, when given).
  int Count(std::string_view part) const {
    // Counts lines, not occurrences: a line holding `part` twice adds one.
    int n = 0;
    for (const auto& l : lines_) n += l.text.find(part) != std::string::npos;
    return n;
  }
  int Count(engine::LogLevel level, std::string_view part) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level && l.text.find(part) != std::string::npos;
    return n;
  }
  bool Contains(std::string_view part) const { return Count(part) > 0; }
  // The error lines' texts, in order.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& l : lines_) {
      if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
    }
    return errors;
  }
  std::string All() const {
    std::string all;
    for (const auto& l : lines_) all += l.text + "\n";
    return all;
  }

 private:
  // Declared before previous_, whose initialiser installs the sink, so the list exists when the
  // first line arrives.
  std::vector<Line> lines_;
  engine::Log::Sink previous_;
};
