/*
 * Packs and unpacks whole zlib streams in memory and reports failures as ZipError. Deflate makes a
 * single call into a buffer of the largest size the result can need, using a state its thread
 * keeps; Inflate sets up a fresh state and collects output chunk by chunk.
 */
#include "platform/zip/Zlib.h"

#include <zlib.h>

#include <limits>
#include <string>

namespace engine::zip {
namespace {

std::string Describe(const char* what, int code, const z_stream& stream) {
  std::string text = what;
  text += ": ";
  // zlib leaves msg null when it has no detail to give; zError then supplies the general text for
  // the code.
  text += stream.msg ? stream.msg : zError(code);
  return text;
}

// One deflate state per thread, reset between uses: setting a state up costs more than
// compressing a short text.
struct DeflateState {
  z_stream stream{};
  int level = 0;
  bool ready = false;
  ~DeflateState() {
    if (ready) deflateEnd(&stream);
  }
  z_stream& For(int wantedLevel) {
    // The level is fixed at set-up, so another level needs a new state.
    if (ready && level != wantedLevel) {
      deflateEnd(&stream);
      ready = false;
    }
    if (!ready) {
      stream = z_stream{};
      int code = deflateInit(&stream, wantedLevel);
      if (code != Z_OK) throw ZipError(Describe("deflate set-up failed", code, stream));
      ready = true;
      level = wantedLevel;
    } else {
      // Keeps the memory and level but zeroes the totals, so total_out counts this use alone.
      deflateReset(&stream);
    }
    return stream;
  }
};

}  // namespace

std::vector<uint8_t> Deflate(std::span<const uint8_t> data, int level) {
  // Half the range leaves room for deflateBound, which exceeds the input size, to fit in
  // avail_out.
  if (data.size() > std::numeric_limits<uInt>::max() / 2) throw ZipError("input too large to deflate");
  thread_local DeflateState state;
  z_stream& stream = state.For(level);
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int code = deflate(&stream, Z_FINISH);
  if (code != Z_STREAM_END) {
    // Makes the next For set up again and keeps the destructor from ending the stream a second
    // time.
    state.ready = false;
    std::string message = Describe("deflate failed", code, stream);
    deflateEnd(&stream);
    throw ZipError(message);
  }
  out.resize(stream.total_out);
  return out;
}

std::vector<uint8_t> Inflate(std::span<const uint8_t> data, size_t maxSize) {
  if (data.size() > std::numeric_limits<uInt>::max()) throw ZipError("input too large to inflate");
  z_stream stream{};
  int code = inflateInit(&stream);
  if (code != Z_OK) throw ZipError(Describe("inflate set-up failed", code, stream));
  // Frees the inflate state on every way out, the throws below included.
  struct End {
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
    size_t produced = sizeof chunk - stream.avail_out;
    // Tested before the append, so `out` never passes maxSize: with a limit of 20000, a chunk of
    // 16384 fits and a further 5000 raises the error.
    if (out.size() + produced > maxSize) throw ZipError("inflated data exceeds " + std::to_string(maxSize) + " bytes");
    out.insert(out.end(), chunk, chunk + produced);
    // Z_BUF_ERROR means no progress was possible; with no input left the end can never come. Empty
    // input ends here too.
    if (code == Z_BUF_ERROR && stream.avail_in == 0) throw ZipError("the zlib stream is cut short");
  } while (code != Z_STREAM_END);
  if (stream.avail_in != 0) throw ZipError("bytes follow the end of the zlib stream");
  return out;
}

}  // namespace engine::zip
