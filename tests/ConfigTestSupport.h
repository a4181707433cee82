/*
 * Lets a test damage asset files without touching the shipped ones. The files are copied into a
 * fresh temporary folder, changed there as JSON or plain text, and deleted with the object.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// A private copy of a folder of shipped assets that a test may break, removed afterwards.
class AssetFolderCopy {
 public:
  explicit AssetFolderCopy(const std::filesystem::path& source) {
    // Null outside a running test, so a copy may only be made within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests contain slashes, which would be read as folders.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // Unique, since other runs of the suite may share the machine's temporary folder.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / ("warlanes-" + name + "-XXXXXX")).string();
    // mkdtemp writes the real name over the six X's in place, so the pattern is the path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    dir_ = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
      // Subfolders are skipped; only files at the top level are copied.
      if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    }
  }
  ~AssetFolderCopy() { std::filesystem::remove_all(dir_); }
  AssetFolderCopy(const AssetFolderCopy&) = delete;
  AssetFolderCopy& operator=(const AssetFolderCopy&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  nlohmann::json Json(const std::string& file) const {
    std::ifstream in(dir_ / file);
    return nlohmann::json::parse(in);
  }
  void WriteJson(const std::string& file, const nlohmann::json& value) const { WriteText(file, value.dump(2)); }
  void WriteText(const std::string& file, const std::string& text) const { std::ofstream(dir_ / file) << text; }
  void Remove(const std::string& file) const { std::filesystem::remove(dir_ / file); }

  // Applies `edit` to the JSON of one file.
  template <class F>
  void Edit(const std::string& file, F edit) const {
    nlohmann::json value = Json(file);
    edit(value);
    WriteJson(file, value);
  }

 private:
  std::filesystem::path dir_;
};

inline const std::filesystem::path kShippedAssets = WARLANES_SOURCE_ASSETS;
