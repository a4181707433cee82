#include "platform/file/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::file {
namespace {

std::string KindProblem(mode_t mode) {
  const char* kind = S_ISDIR(mode)                    ? "a folder"
                     : S_ISFIFO(mode)                 ? "a FIFO"
                     : S_ISSOCK(mode)                 ? "a socket"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                      : "something else";
  return std::string("it is ") + kind + ", not a regular file";
}

std::string TooLong(size_t maxBytes) { return "it holds more than " + std::to_string(maxBytes) + " bytes"; }

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& error) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // The kind of what was opened, not of what the path named a moment before.
  struct stat info = {};
  if (::fstat(file.fd, &info) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = KindProblem(info.st_mode);
    return std::nullopt;
  }
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    error = TooLong(maxBytes);
    return std::nullopt;
  }
  std::string text;
  // One byte more than allowed is asked for, to see a file that grew since it was measured.
  text.resize(static_cast<size_t>(info.st_size) + 1);
  size_t length = 0;
  while (true) {
    if (length == text.size()) {
      if (text.size() > maxBytes) {
        error = TooLong(maxBytes);
        return std::nullopt;
      }
      text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    const ssize_t got = ::read(file.fd, text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    length += static_cast<size_t>(got);
  }
  text.resize(length);
  return text;
}

std::string NotARegularFile(const std::filesystem::path& path) {
  struct stat info = {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return S_ISREG(info.st_mode) ? std::string() : KindProblem(info.st_mode);
}

}  // namespace engine::file
