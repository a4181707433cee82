#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The device's preferences store: integers, floats and strings by key, kept in a SQLite
// file in WAL mode. Every Set that changes a value is one autocommit write, so a value
// whose Set has returned survives the process being killed. A write the file refuses (another
// program holds it, the disk is full, the file is read-only) stays queued in memory and is
// tried again by every later write and by Save until it lands.
class PlayerPrefs {
 public:
  struct OpenResult;

  // Opens the store at `file`, creating it and its folder when absent. A file that is not a
  // usable store is renamed aside (never deleted) and a fresh store is created in its place;
  // the result then names where the old file went. Fails only when no store can be created.
  static OpenResult Open(const std::filesystem::path& file);

  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // A key that was never written, or holds another type, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // Whether the key holds an integer (not a float or a string).
  bool HoldsInt(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Runs `writes` (Set and DeleteKey calls) as one transaction of the file: either every one
  // of them lands, or, when the file refuses one or the commit, none does and they are queued
  // in memory, to be tried again all together. A kill at any point leaves the file with all
  // of them or none. False when they did not land. Not nestable.
  bool WriteTogether(const std::function<void()>& writes);

  // Writes are already durable when Set returns. Save tries the queued writes again (in one
  // transaction) and then folds the write-ahead log into the file. Answers why the store is not
  // fully on disk, or "" when it is.
  std::string Save();
  // Whether some write is still queued: memory is ahead of the file.
  bool HasUnsavedChanges() const;
  // Why the last queued write failed, in words a player understands ("the disk is full");
  // empty while nothing is queued.
  const std::string& WriteProblem() const;

  const std::filesystem::path& File() const { return file_; }

 private:
  struct Impl;
  PlayerPrefs(std::filesystem::path file, std::unique_ptr<Impl> impl);

  std::filesystem::path file_;
  std::unique_ptr<Impl> impl_;
};

struct PlayerPrefs::OpenResult {
  std::unique_ptr<PlayerPrefs> prefs;  // null when no store could be opened or created
  std::string error;                   // why the store failed, or why it was set aside
  std::filesystem::path setAsideAs;    // where a corrupt store was moved; empty otherwise
};

}  // namespace engine
