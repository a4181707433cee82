#include <benchmark/benchmark.h>

#include <string>

#include "net/ApiCatalogue.h"
#include "net/ResponseParser.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"

// Game-server answers of the largest size the client takes (32 MiB), in the shapes that cost
// the JSON front the most, read the way the manager reads them: parse, bounds, typed record.
namespace {

constexpr size_t kAnswerBytes = engine::http::Request::kMaxResponseBytes;

// {"code":0,"tag":{"<key0>":0,...}} of about `bytes` with as many members as the bounds allow and
// keys long enough to fill it: every member is hashed, stored and copied into the record. A key is
// never shorter than its number, which keeps the keys apart.
std::string WideTagWithinBounds(size_t bytes = kAnswerBytes) {
  const size_t members = engine::json::kMaxParseValues - 10;
  const size_t keyLength = bytes / members - 6;
  std::string text = R"({"code":0,"tag":{)";
  for (size_t i = 0; i < members; ++i) {
    std::string key = std::to_string(i);
    if (key.size() < keyLength) key.resize(keyLength, 'k');
    text += (i ? ",\"" : "\"") + key + "\":0";
  }
  return text + "}}";
}

// The same shape with short members, far past the bounds: the parse stops at the bound.
std::string WideTagPastBounds() {
  std::string text = R"({"code":0,"tag":{)";
  for (size_t i = 0; text.size() < kAnswerBytes - 16; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
  return text + "}}";
}

std::string DeepTag() {
  const size_t levels = (kAnswerBytes - 32) / 6;
  std::string text = R"({"code":0,"tag":{"a":)";
  for (size_t i = 0; i < levels; ++i) text += R"({"a":)";
  text += "0";
  text.append(levels + 2, '}');
  return text;
}

std::string LongMessage() { return R"({"code":0,"message":")" + std::string(kAnswerBytes - 32, 'm') + "\"}"; }

void ReadAnswer(benchmark::State& state, const std::string& text, bool accepted) {
  ResponseParser parsers;
  RegisterGameServerParsers(parsers);
  for (auto _ : state) {
    std::shared_ptr<Response> response = parsers.ToObjectEx("charge/mall", text);
    if ((response->code == 0) != accepted) {
      state.SkipWithError(("unexpected outcome: " + response->error.substr(0, 200)).c_str());
    }
    benchmark::DoNotOptimize(response);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

static void BM_Answer32MiBWideTagWithinBounds(benchmark::State& state) {
  ReadAnswer(state, WideTagWithinBounds(), true);
}
BENCHMARK(BM_Answer32MiBWideTagWithinBounds)->Unit(benchmark::kMillisecond);

// The same members with keys 32 times shorter: beside the 32 MiB answer, whether the time per
// MiB stays flat.
static void BM_Answer1MiBWideTagWithinBounds(benchmark::State& state) {
  ReadAnswer(state, WideTagWithinBounds(kAnswerBytes / 32), true);
}
BENCHMARK(BM_Answer1MiBWideTagWithinBounds)->Unit(benchmark::kMillisecond);

static void BM_Answer32MiBWideTagPastBounds(benchmark::State& state) { ReadAnswer(state, WideTagPastBounds(), false); }
BENCHMARK(BM_Answer32MiBWideTagPastBounds)->Unit(benchmark::kMillisecond);

static void BM_Answer32MiBDeepTag(benchmark::State& state) { ReadAnswer(state, DeepTag(), false); }
BENCHMARK(BM_Answer32MiBDeepTag)->Unit(benchmark::kMillisecond);

static void BM_Answer32MiBLongMessage(benchmark::State& state) { ReadAnswer(state, LongMessage(), true); }
BENCHMARK(BM_Answer32MiBLongMessage)->Unit(benchmark::kMillisecond);
