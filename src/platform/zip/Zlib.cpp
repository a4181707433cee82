/*
 * Turns byte buffers into zlib streams and back, with libdeflate doing the compressing and zlib
 * the inflating. Deflate takes a compressor kept for its thread and fills one buffer sized by the
 * library's worst-case bound. Inflate works through a fixed chunk, so its output grows only as
 * data appears and can be measured against the caller's limit. Failures on both paths leave as
 * ZipError.
 */
#include "platform/zip/Zlib.h"

#include <libdeflate.h>
#include <zlib.h>

#include <limits>
#include <string>

namespace engine::zip {
namespace {

// The level zlib means by its default (Z_DEFAULT_COMPRESSION).
constexpr int kZlibDefaultLevel = 6;

std::string Describe(const char* what, int code, const z_stream& stream) {
  std::string text = what;
  text += ": ";
  text += stream.msg ? stream.msg : zError(code);
  return text;
}

// One compressor per thread and level, kept between uses: setting one up costs more than
// compressing a short text. libdeflate writes the same zlib format as zlib itself (header,
// deflate data, Adler-32; the header names the level as zlib does) in about half the time.
class Compressor {
 public:
  ~Compressor() {
    if (compressor_) libdeflate_free_compressor(compressor_);
  }
  libdeflate_compressor& For(int level) {
    // Only the last level used is kept: a call for 9 after one for 6 frees the old compressor
    // first. The pointer is cleared before allocating, so a failed allocation cannot leave the
    // destructor a freed one.
    if (compressor_ && level_ != level) {
      libdeflate_free_compressor(compressor_);
      compressor_ = nullptr;
    }
    if (!compressor_) {
      compressor_ = libdeflate_alloc_compressor(level);
      if (!compressor_) throw ZipError("deflate set-up failed: level " + std::to_string(level));
      level_ = level;
    }
    return *compressor_;
  }

 private:
  libdeflate_compressor* compressor_ = nullptr;
  int level_ = 0;
};

}  // namespace

std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level) {
  if (data.size() > std::numeric_limits<uInt>::max() / 2) throw ZipError("input too large to deflate");
  if (level < kDefaultLevel || level > 9) throw ZipError("no deflate level " + std::to_string(level));
  thread_local Compressor compressors;
  libdeflate_compressor& compressor = compressors.For(level == kDefaultLevel ? kZlibDefaultLevel : level);
  std::vector<uint8_t> out(libdeflate_zlib_compress_bound(&compressor, data.size()));
  const size_t written = libdeflate_zlib_compress(&compressor, data.data(), data.size(), out.data(), out.size());
  if (written == 0) throw ZipError("deflate failed: the output did not fit its bound");
  out.resize(written);
  return out;
}

std::vector<uint8_t> Inflate(std::span<const uint8_t> data, size_t maxSize) {
  if (data.size() > std::numeric_limits<uInt>::max()) throw ZipError("input too large to inflate");
  z_stream stream{};
  int code = inflateInit(&stream);
  if (code != Z_OK) throw ZipError(Describe("inflate set-up failed", code, stream));
  struct End {
    // Frees zlib's state on every way out, including the throws below.
    z_stream* s;
    ~End() { inflateEnd(s); }
  } end{&stream};

  std::vector<uint8_t> out;
  uint8_t chunk[16384];
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  do {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    code = inflate(&stream, Z_NO_FLUSH);
    if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR) {
      throw ZipError(Describe("not a zlib stream", code, stream));
    }
    // The part of the chunk left unfilled is subtracted to get this round's bytes. The limit is
    // tested before they are appended, so `out` never grows past maxSize; exactly maxSize bytes
    // still pass.
    size_t produced = sizeof chunk - stream.avail_out;
    if (out.size() + produced > maxSize) throw ZipError("inflated data exceeds " + std::to_string(maxSize) + " bytes");
    out.insert(out.end(), chunk, chunk + produced);
    // Z_BUF_ERROR means no progress was possible. With no input left the stream can never reach
    // its end, and without this throw the loop would spin forever.
    if (code == Z_BUF_ERROR && stream.avail_in == 0) throw ZipError("the zlib stream is cut short");
  } while (code != Z_STREAM_END);
  if (stream.avail_in != 0) throw ZipError("bytes follow the end of the zlib stream");
  return out;
}

}  // namespace engine::zip
