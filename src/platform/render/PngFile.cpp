/*
 * Turns an SDL surface into a complete PNG in memory, then writes it to disk in one go. The pixels
 * pass through RGBA conversion, row filtering and zlib compression, and are then wrapped in chunks
 * behind the signature. The target is opened only after all that succeeds, so an earlier failure
 * leaves an existing file untouched.
 */
#include "platform/render/PngFile.h"

#include <SDL2/SDL.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  // Highest byte first, as PNG requires: 640 (0x280) becomes 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: its length, its type and data, and the CRC of the type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  // An index, not a pointer, because the inserts below may reallocate the buffer. The CRC starts
  // here, leaving out the length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) {
    error = std::string("cannot convert the picture for ") + file.string() + ": " + SDL_GetError();
    return false;
  }
  const size_t width = static_cast<size_t>(rgba->w), height = static_cast<size_t>(rgba->h), rowBytes = width * 4;
  if (width == 0 || height == 0) {
    error = "cannot save " + file.string() + ": a picture has at least one pixel";
    return false;
  }
  // Each row is stored as its differences from the pixel on its left (PNG's "Sub" filter),
  // which compresses the game's smooth pictures far better than the plain bytes.
  std::vector<uint8_t> rows((rowBytes + 1) * height);
  for (size_t y = 0; y < height; ++y) {
    // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
    const auto* in = static_cast<const uint8_t*>(rgba->pixels) + y * static_cast<size_t>(rgba->pitch);
    uint8_t* out = rows.data() + y * (rowBytes + 1);
    out[0] = 1;
    // Differences wrap modulo 256: red 30 followed by 28 stores 254, and a decoder adds it back to
    // get 28. The first pixel has no left neighbour and is stored as is.
    for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(in[i] - (i >= 4 ? in[i - 4] : 0));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  // packedSize goes in as the buffer's capacity and comes back as the compressed length, so IDAT
  // must use it and not packed.size().
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_DEFAULT_COMPRESSION) !=
      Z_OK) {
    error = "cannot compress the picture for " + file.string();
    return false;
  }

  static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> png(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, filtered, not interlaced
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.data(), packedSize);
  PutChunk(png, "IEND", nullptr, 0);

  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = "cannot save " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  // Saved before fclose, which can overwrite errno. Closing flushes buffered bytes, so it can fail
  // even when fwrite succeeded.
  const int writeError = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    error = "cannot save " + file.string() + ": " + std::strerror(written ? errno : writeError);
    return false;
  }
  return true;
}

}  // namespace engine
