#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "monetisation/FunctionDefine.h"
#include "net/HttpManager.h"
#include "net/HttpRequest.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/http/HttpClient.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"
#include "util/ServerTimeTool.h"

namespace {

// A scene holding the settings hub with the desktop keys; log lines go nowhere, so that the
// figures are the encoding's and not the terminal's.
struct SignedScene {
  TempDir dir;
  std::unique_ptr<engine::PlayerPrefs> prefs = engine::PlayerPrefs::Open(dir / "prefs.db").prefs;
  engine::Scene scene{1, prefs.get()};
  ServerTimeTool serverTime;
  engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  NetWork::HttpManager* client = nullptr;
  SignedScene() {
    scene.Build([&] {
      FunctionDefine& hub = scene.CreateObject("FunctionDefine").AddComponent<FunctionDefine>(serverTime);
      hub.authKey = "wl-dev-sign-3a9c2e7f41b8";
      hub.messageEncryptKey = "wl-dev-envelope1";
      hub.isOpenMessageEncrypt = true;
      client = &scene.CreateObject("HttpManager").AddComponent<NetWork::HttpManager>();
      client->settings = &hub;
    });
  }
  ~SignedScene() { engine::Log::SetSink(std::move(previous)); }
};

std::shared_ptr<NetWork::HttpRequest> TenParameterCall(NetWork::HttpManager* client) {
  auto r = std::make_shared<NetWork::HttpRequest>(client, nullptr);
  r->api = "charge/create/paypal";
  r->AddParam("name", "paypal");
  r->AddParam("charge_id", 7);
  r->AddParam("order_id", "2024-3-7-1709812345678-123456-10001");
  r->AddParam("amount", "4.99");
  r->AddParam("currency", "USD");
  r->AddParam("callback_url", "https://pay.warlanes.test/return");
  r->AddParam("country", "US");
  r->AddParam("session_id", "0123456789abcdefghijklmnopqrstuv");
  r->AddParam("use_channel_recommend", 1);
  r->AddParam("first_buy", true);
  return r;
}

}  // namespace

// A fresh ten-parameter call made into form fields: timestamp, sort, canonical string,
// SHA-1 signature, fields.
static void BM_SignTenParameterFormCall(benchmark::State& state) {
  SignedScene signedScene;
  for (auto _ : state) {
    auto call = TenParameterCall(signedScene.client);
    engine::http::Request request(engine::http::Method::Post, "https://pay.warlanes.test/api/charge/create/paypal");
    call->SetRequestFields(request);
    benchmark::DoNotOptimize(request.fields().data());
  }
}
BENCHMARK(BM_SignTenParameterFormCall);

// The same call as a signed query string.
static void BM_SignTenParameterQuery(benchmark::State& state) {
  SignedScene signedScene;
  for (auto _ : state) {
    auto call = TenParameterCall(signedScene.client);
    call->isGet = true;
    std::string query = call->GenGetParams();
    benchmark::DoNotOptimize(query.data());
  }
}
BENCHMARK(BM_SignTenParameterQuery);

// The encrypted envelope of a 1 KiB body: AES-CBC under a fresh IV, Base64, zlib, Base64,
// the envelope's SHA-1 signature and its JSON.
static void BM_EncryptedEnvelope1KiB(benchmark::State& state) {
  SignedScene signedScene;
  auto call = TenParameterCall(signedScene.client);
  std::string body = call->GenPostJsonData();
  body.resize(1024, ' ');
  const std::vector<uint8_t> bytes(body.begin(), body.end());
  for (auto _ : state) {
    std::string envelope = NetWork::HttpManager::BuildEncryptedEnvelope(*call, bytes, "wl-dev-envelope1");
    benchmark::DoNotOptimize(envelope.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_EncryptedEnvelope1KiB);
