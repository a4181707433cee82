/*
 * Turns a played session into lines of JSON and such lines back into a session. LoadRecording
 * reads the whole file, gives the first line to HeaderFromJson and later ones to FrameFromJson,
 * which passes each input entry to EventFromJson; these throw LineError, which the loader catches
 * to add the file and line number. RecordingWriter produces the same shapes, and both directions
 * share one table of event names. The writer's calls must run Create, WriteFrame for each frame,
 * then WriteEnd last, because the loader refuses any line after the closing one.
 */
#include "app/Recording.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/file/RegularFile.h"
#include "platform/json/Json.h"

namespace app {
namespace {

using engine::InputEvent;
using engine::json::Value;

// Create writes this number and HeaderFromJson accepts no other, so raising it makes existing
// recordings unplayable.
constexpr int kVersion = 1;
constexpr size_t kMaxLineBytes = 1 << 20;
// Hours of play at 60 frames a second; a longer file is no session this build records.
constexpr size_t kMaxRecordingBytes = size_t{256} << 20;
// A frame may stall (a debugger, a dragged window), but not for more than a day.
constexpr double kMaxFrameSeconds = 24 * 60 * 60;

struct EventName {
  InputEvent::Kind kind;
  const char* name;
};
// These names are the member keys in the file, so renaming one makes older recordings unreadable.
// A new kind needs a row here: without it NameOf gives an empty name, which EventFromJson refuses.
constexpr EventName kEventNames[] = {
    {InputEvent::Kind::PointerDown, "pointerDown"},
    {InputEvent::Kind::PointerMove, "pointerMove"},
    {InputEvent::Kind::PointerUp, "pointerUp"},
    {InputEvent::Kind::KeyDown, "keyDown"},
    {InputEvent::Kind::KeyUp, "keyUp"},
    {InputEvent::Kind::Text, "text"},
    {InputEvent::Kind::PrivateText, "privateText"},
};
// More characters than one frame's private typing can hold: no line of a recording is longer
// than a mebibyte, so none was typed as one.
constexpr long long kMaxPrivateCharacters = kMaxLineBytes;

const char* NameOf(InputEvent::Kind kind) {
  for (const EventName& e : kEventNames) {
    if (e.kind == kind) return e.name;
  }
  return "";
}

bool IsPointer(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::PointerDown || kind == InputEvent::Kind::PointerMove ||
         kind == InputEvent::Kind::PointerUp;
}

// The event becomes an object with one member, its key the kind: a key press is {"keyDown": name},
// a pointer event holds [x, y]. Private text leaves only its character count in the file, never
// the characters.
Value EventToJson(const InputEvent& event) {
  Value out = Value::object();
  const char* name = NameOf(event.kind);
  if (IsPointer(event.kind)) out[name] = {event.position.x, event.position.y};
  else if (event.kind == InputEvent::Kind::Text) out[name] = event.text;
  else if (event.kind == InputEvent::Kind::PrivateText) out[name] = event.count;
  else out[name] = engine::KeyName(event.key);
  return out;
}

// A problem with one line of the file; the loader adds where it is.
struct LineError {
  std::string what;
};

InputEvent EventFromJson(const Value& value, size_t index) {
  const std::string where = "input event " + std::to_string(index + 1) + ": ";
  // The first member is taken as the whole event, so an empty object has nothing to read and a
  // second member would be silently lost.
  if (!value.is_object() || value.size() != 1) throw LineError{where + "must be an object with one member"};
  const std::string name = value.begin().key();
  const Value& body = value.begin().value();
  for (const EventName& e : kEventNames) {
    if (name != e.name) continue;
    InputEvent event = InputEvent::Of(e.kind);
    if (IsPointer(e.kind)) {
      if (!body.is_array() || body.size() != 2 || !body[0].is_number() || !body[1].is_number() ||
          !std::isfinite(body[0].get<double>()) || !std::isfinite(body[1].get<double>())) {
        throw LineError{where + "\"" + name + "\" must be the point [x, y]"};
      }
      event.position = {body[0].get<float>(), body[1].get<float>()};
    } else if (e.kind == InputEvent::Kind::Text) {
      if (!body.is_string()) throw LineError{where + "\"text\" must be a string"};
      event.text = body.get<std::string>();
    } else if (e.kind == InputEvent::Kind::PrivateText) {
      // The type is tested before the value is read, so 2.5 or a string is refused here. The upper
      // bound of 1048576 also keeps the count within an int.
      if (!body.is_number_integer() || body.get<long long>() < 1 || body.get<long long>() > kMaxPrivateCharacters) {
        throw LineError{where + "\"privateText\" must count the characters typed, 1 to " +
                        std::to_string(kMaxPrivateCharacters)};
      }
      event.count = body.get<int>();
    } else {
      if (!body.is_string()) throw LineError{where + "\"" + name + "\" must name a key"};
      event.key = engine::KeyFromName(body.get<std::string>());
      // An unknown key name stops the load; dropping the event instead would let the replay drift
      // from the recorded run.
      if (event.key == engine::Key::Unknown) {
        throw LineError{where + "no key is named \"" + body.get<std::string>() + "\""};
      }
    }
    return event;
  }
  throw LineError{where + "unknown kind \"" + name + "\""};
}

RecordingHeader HeaderFromJson(const Value& line) {
  if (!line.is_object() || line.value("recording", "") != "warlanes") {
    throw LineError{"not the first line of a recording ({\"recording\":\"warlanes\",\"version\":1,\"seed\":...})"};
  }
  // Stays null when the member is missing, which lets the message below say "(none)" instead of
  // dumping a value that isn't there.
  const Value* version = line.contains("version") ? &line["version"] : nullptr;
  if (!version || !version->is_number_integer() || version->get<long long>() != kVersion) {
    throw LineError{"a recording of version " + (version ? version->dump() : std::string("(none)")) +
                    " is not one this build plays (it plays version " + std::to_string(kVersion) + ")"};
  }
  RecordingHeader header;
  // Only a non-negative integer passes, so -1 and 1.5 are both refused and the full 64-bit range
  // of seeds can be read.
  if (!line.contains("seed") || !line["seed"].is_number_unsigned()) {
    throw LineError{"\"seed\" must be a whole number, 0 or more"};
  }
  header.seed = line["seed"].get<uint64_t>();
  // Pairs each optional member with the header field it fills; a missing member leaves that path
  // empty.
  for (auto [key, path] : {std::pair{"config", &header.configDir}, std::pair{"settings", &header.settingsFile}}) {
    if (!line.contains(key)) continue;
    if (!line[key].is_string()) throw LineError{std::string("\"") + key + "\" must be a path"};
    *path = line[key].get<std::string>();
  }
  return header;
}

RecordedFrame FrameFromJson(const Value& line) {
  if (!line.is_object()) throw LineError{"a frame must be a JSON object"};
  if (!line.contains("dt") || !line["dt"].is_number()) throw LineError{"\"dt\" (the frame's seconds) is missing"};
  RecordedFrame frame;
  frame.seconds = line["dt"].get<double>();
  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  // Both ends pass: 0 and 86400.
  if (!(frame.seconds >= 0 && frame.seconds <= kMaxFrameSeconds)) {
    throw LineError{"\"dt\" must be between 0 and " + std::to_string(static_cast<long>(kMaxFrameSeconds)) + " seconds"};
  }
  if (line.contains("input")) {
    const Value& input = line["input"];
    if (!input.is_array()) throw LineError{"\"input\" must be a list of events"};
    for (size_t i = 0; i < input.size(); ++i) frame.input.push_back(EventFromJson(input[i], i));
  }
  return frame;
}

}  // namespace

// All or nothing: `recording` is set only after the last line has passed, so any failure returns
// just the error. A file without a closing line still loads, with no summary.
RecordingLoadResult LoadRecording(const std::filesystem::path& file) {
  RecordingLoadResult result;
  std::string error;
  const std::optional<std::string> whole = engine::file::ReadRegularFile(file, kMaxRecordingBytes, error);
  if (!whole) {
    result.error = file.string() + ": cannot read the recording: " + error;
    return result;
  }
  Recording recording;
  bool ended = false;
  size_t number = 0;
  try {
    for (size_t start = 0; start < whole->size();) {
      // Counted before any check, so an error thrown below names the line being read.
      ++number;
      const size_t end = whole->find('\n', start);
      // Tested before the line is looked at, so even a blank line after the closing one is
      // refused.
      if (ended) throw LineError{"nothing may follow the closing line"};
      // A line without its end was cut off while it was being written.
      if (end == std::string::npos) throw LineError{"the line is cut short (the recording was truncated)"};
      const std::string_view text = std::string_view(*whole).substr(start, end - start);
      start = end + 1;
      if (text.size() > kMaxLineBytes) throw LineError{"the line is longer than 1 MiB"};
      Value line;
      // The parser's own exception becomes a LineError here, so that it also gets its file and
      // line number from the outer catch.
      try {
        line = engine::json::Parse(text);
      } catch (const engine::json::JsonError& e) {
        throw LineError{std::string("not a JSON object: ") + e.what()};
      }
      if (number == 1) {
        recording.header = HeaderFromJson(line);
      } else if (line.is_object() && line.contains("end")) {
        if (!line["end"].is_object()) throw LineError{"\"end\" must hold the run's summary object"};
        const Value* frames = line.contains("frames") ? &line["frames"] : nullptr;
        // The count must match the frame lines read so far: a closing line with 120 after 119
        // frames is refused, which catches a frame line lost from the middle.
        if (!frames || !frames->is_number_unsigned() || frames->get<uint64_t>() != recording.frames.size()) {
          throw LineError{"the closing line counts " + (frames ? frames->dump() : std::string("no")) +
                          " frames; the recording holds " + std::to_string(recording.frames.size())};
        }
        // This is the parsed object dumped again, not the bytes of the file, so compare it with
        // text produced the same way.
        recording.summary = engine::json::Dump(line["end"]);
        ended = true;
      } else {
        recording.frames.push_back(FrameFromJson(line));
      }
    }
  } catch (const LineError& e) {
    result.error = file.string() + " line " + std::to_string(number) + ": " + e.what;
    return result;
  }
  // An empty file never enters the loop and so throws nothing; it needs its own error.
  if (number == 0) {
    result.error = file.string() + " line 1: the recording is empty";
    return result;
  }
  result.recording = std::move(recording);
  return result;
}

std::unique_ptr<RecordingWriter> RecordingWriter::Create(const std::filesystem::path& file,
                                                         const RecordingHeader& header, std::string& error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = file.string() + ": cannot write the recording: " + std::strerror(errno);
    return nullptr;
  }
  // The writer owns the open file from here on: if the header line fails below, returning null
  // destroys the writer and closes the file.
  std::unique_ptr<RecordingWriter> writer(new RecordingWriter(out, file));
  Value line;
  line["recording"] = "warlanes";
  line["version"] = kVersion;
  line["seed"] = header.seed;
  line["config"] = header.configDir.string();
  line["settings"] = header.settingsFile.string();
  writer->WriteLine(engine::json::Dump(line));
  if (!writer->ok()) {
    error = writer->error();
    return nullptr;
  }
  return writer;
}

RecordingWriter::~RecordingWriter() { std::fclose(file_); }

// A frame without input gets no "input" member, which FrameFromJson reads as an empty list. The
// frame count kept here is what WriteEnd puts in the closing line.
void RecordingWriter::WriteFrame(double seconds, const std::vector<engine::InputEvent>& input) {
  Value line;
  line["dt"] = seconds;
  if (!input.empty()) {
    Value events = Value::array();
    for (const InputEvent& event : input) events.push_back(EventToJson(event));
    line["input"] = std::move(events);
  }
  WriteLine(engine::json::Dump(line));
  ++frames_;
}

void RecordingWriter::WriteEnd(const std::string& summaryLine) {
  Value line;
  // Parsed first so that the summary is nested as an object, which the loader demands, and not as
  // a quoted string. The argument must therefore be valid JSON.
  line["end"] = engine::json::Parse(summaryLine);
  line["frames"] = frames_;
  WriteLine(engine::json::Dump(line));
}

void RecordingWriter::WriteLine(const std::string& line) {
  // The first failure sticks: later lines are dropped, so the file gets no lines after a gap and
  // `error_` keeps the original cause.
  if (!ok()) return;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
    error_ = path_.string() + ": cannot write the recording: " + std::strerror(errno);
  }
}

}  // namespace app
