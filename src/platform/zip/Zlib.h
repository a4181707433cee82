#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// Whole zlib streams (RFC 1950: header, deflate data, Adler-32): written with libdeflate, read
// with zlib, whose streaming inflate can stop at a size limit.
namespace engine::zip {

class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int kDefaultLevel = -1;  // zlib's default compression level
// Inflating stops with an error past this size, so a small hostile text cannot fill memory.
constexpr size_t kDefaultMaxInflatedSize = 64u << 20;

std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level = kDefaultLevel);
// Raises ZipError for anything that is not one complete zlib stream (trailing bytes included).
std::vector<uint8_t> Inflate(std::span<const uint8_t> data, size_t maxSize = kDefaultMaxInflatedSize);

}  // namespace engine::zip
