#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Reading files named by a path that comes from outside (a flag, a recording's header, a
// setting). Such a path may name a folder, a device that never ends (/dev/zero) or a FIFO that
// never answers; only a regular file is read, and never more of it than its reader can hold.
namespace engine::file {

// The whole text of the regular file at `path` (links followed), at most `maxBytes` long. A
// folder, device, FIFO or socket is refused before a byte of it is read (opening it does not
// wait for a writer), and so is a file longer than `maxBytes`, also one that grows while it
// is read. Without a text, `error` says why, to follow "cannot read PATH: ": "it is a FIFO,
// not a regular file", "it holds more than 1048576 bytes", "No such file or directory".
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& error);

// Why `path` (links followed) is no regular file, as ReadRegularFile says it; empty when it is
// one or when nothing is there yet (a file about to be made). For files opened by a library
// (a SQLite store) that would block on a FIFO or read a device.
std::string NotARegularFile(const std::filesystem::path& path);

}  // namespace engine::file
