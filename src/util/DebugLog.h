/*
 * Offers plain log calls by level and calls by colour. The colour calls all pass through Colored,
 * which adds both tags and logs as information, so a red line is not logged as an error.
 */
#pragma once

#include <string>
#include <string_view>

// The project log: three levels over the engine's log, plus colour wrappers that put a
// line between rich-text colour tags.
class DebugLog {
 public:
  static constexpr const char* End = "</color>";
  // These constants are opening tags only: a caller who puts one before a text must add End after
  // it. They do not fit Colored, which takes a bare colour such as "red" and builds the tag
  // itself.
  static constexpr const char* HttpRequest = "<color=#00C4FDFF>";
  static constexpr const char* HttpResponse = "<color=#8D6DFFFF>";
  static constexpr const char* HttpWarning = "<color=yellow>";
  static constexpr const char* HttpError = "<color=orange>";
  static constexpr const char* Deposit = "<color=purple>";
  static constexpr const char* DepositWarning = "<color=yellow>";
  static constexpr const char* DepositError = "<color=orange>";

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  static void Red(std::string_view text) { Colored("red", text); }
  static void Yellow(std::string_view text) { Colored("yellow", text); }
  static void Green(std::string_view text) { Colored("green", text); }
  static void Blue(std::string_view text) { Colored("blue", text); }
  static void Orange(std::string_view text) { Colored("orange", text); }
  static void Purple(std::string_view text) { Colored("purple", text); }
  static void Black(std::string_view text) { Colored("black", text); }
  static void Grey(std::string_view text) { Colored("grey", text); }

 private:
  static void Colored(std::string_view colour, std::string_view text);
};
