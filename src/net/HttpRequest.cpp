/*
 * Turns a list of typed parameters into a signed game-server call and hands it to its client. The
 * query, form and JSON encoders share one path: make sure of a timestamp, sort the list, sign it,
 * then attach the digest under SignatureName. An encrypted body gets a second signature, computed
 * over its envelope. Key and clock are read from the client at each encoding, so a record without
 * one signs with an empty key and second zero.
 */
#include "net/HttpRequest.h"

#include <algorithm>
#include <charconv>

#include "net/HttpManager.h"
#include "net/ParamList.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/http/HttpClient.h"
#include "util/AESUtils.h"
#include "util/DebugLog.h"
#include "util/GameDevice.h"
#include "util/HelperFuncs.h"
#include "util/ServerTimeTool.h"

namespace NetWork {

namespace {

constexpr const char* kTimestamp = "timestamp";

Param* FindParam(std::vector<Param>& params, std::string_view key) {
  for (Param& p : params) {
    if (p.key == key) return &p;
  }
  return nullptr;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

// Signing and the encoders both use this text, so a changed spelling changes what is signed as
// well as what is sent.
std::string ParamValue::Text() const {
  struct {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
  } text;
  return std::visit(text, value_);
}

HttpRequest::HttpRequest(HttpManager* client, delegate_OnResult onResult)
    : ServerCall(kGameServerCall, "fail"), client(client), OnResult(std::move(onResult)) {}

int HttpRequest::ClockNow() const {
  const HttpManager* manager = client.get();
  return manager && manager->serverTime ? manager->serverTime->SignedSecondsInt32() : 0;
}

void HttpRequest::AddParam(std::string key, ParamValue value) { Params.push_back({std::move(key), std::move(value)}); }

void HttpRequest::AddFile(std::vector<uint8_t> data) { fileData = std::move(data); }

void HttpRequest::UseGZipCompress() {
  // The flag stays local, while the parameter travels with the call and is signed like the others.
  zip = true;
  AddParam("gz_compress", 1);
}

void HttpRequest::UseEncrypt() {
  isEncrypt = true;
  // The envelope takes the place of a raw POST body, so an encrypted call cannot go out as form
  // fields.
  useRawData = true;
}

void HttpRequest::AddLoginParams(const std::string& distinct_id) {
  AddParam("timezone", crackTimezone());
  const HttpManager* manager = client.get();
  const engine::DeviceServices* device = manager ? manager->scene().GetSystem<engine::DeviceServices>() : nullptr;
  AddParam("language", (manager ? manager->crackCommon : std::string()) + GameDevice::SystemLanguage(device));
  AddParam("distinct_id", distinct_id);
}

std::string HttpRequest::HoursText(long utcOffsetSeconds) { return std::to_string(utcOffsetSeconds / 3600); }

std::string HttpRequest::Timezone() const {
  if (HttpManager* manager = client.get()) return manager->Timezone();
  // Without a client there is no cached offset, so it is computed on each call.
  return HoursText(GameDevice::UtcOffsetSeconds(nullptr));
}

// Runs at each encoding. The first adds the entry; later ones find it and, unless updateTimestamp
// is set, keep its second, so a retry signs the same time as the first attempt.
void HttpRequest::AutoTimestampParam() {
  if (Param* existing = FindParam(Params, kTimestamp)) {
    if (updateTimestamp) existing->value = ClockNow();
    return;
  }
  AddParam(kTimestamp, ClockNow());
}

void HttpRequest::SetNotUpdateTimestamp(int timestamp) {
  updateTimestamp = false;
  AddParam(kTimestamp, timestamp);
}

// The first timestamp entry decides. Text counts only when all of it is a number: "1700" gives
// 1700, while "17x" stops early at the x and falls back to the clock, as a null value does.
int HttpRequest::GetParamTimeStamp() const {
  for (const Param& p : Params) {
    if (p.key != kTimestamp) continue;
    const auto& v = p.value.value();
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const std::string* s = std::get_if<std::string>(&v)) {
      int parsed = 0;
      auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), parsed);
      if (ec == std::errc() && end == s->data() + s->size()) return parsed;
    }
    engine::Log::Error("HttpRequest api=" + api + " timestamp is not a 32-bit integer; the clock's is used");
    break;
  }
  return ClockNow();
}

void HttpRequest::SortParams(std::vector<Param>& params) { param_list::SortByKey(params); }

std::string HttpRequest::CanonicalString(const std::vector<Param>& sorted, bool isGet) {
  std::string out;
  out.reserve(sorted.size() * 24);
  // A flag rather than the index decides on the separator, because entries can be skipped: a=1, a
  // null b and c=2 give "a=1&c=2".
  bool first = true;
  for (const Param& p : sorted) {
    if (p.key == "file" || p.key.empty() || p.value.IsNull()) continue;
    if (!first) out += '&';
    first = false;
    out += p.key;
    out += '=';
    // Only the signed text is changed here: "x&y" is signed as "x%26y", while the parameter itself
    // keeps its value for the query to encode.
    if (isGet && p.key.find("picture") != std::string::npos) {
      std::string value = p.value.Text();
      ReplaceAll(value, "&", "%26");
      out += value;
    } else if (const std::string* s = std::get_if<std::string>(&p.value.value())) {
      out += *s;
    } else {
      out += p.value.Text();
    }
  }
  return out;
}

std::string HttpRequest::SigningKey() const {
  const HttpManager* manager = client.get();
  return manager ? manager->Settings().authKey : std::string();
}

std::string HttpRequest::Hash(std::string_view text) { return engine::crypto::Sha1Hex(text, true); }

// Parameters b=2 and a=1 with the key K give the signature text "a=1&b=2K"; the key follows
// without a separator. That text holds the key in the clear, so only the digest in signatured may
// be sent or logged. Params stays sorted afterwards.
void HttpRequest::GenSignature() {
  SortParams(Params);
  signature = CanonicalString(Params, isGet);
  signature += SigningKey();
  signatured = engine::crypto::Sha1Hex(signature, false);
  if (needLog >= 1) DebugLog::Log(std::string(DebugLog::HttpRequest) + "【Request " + api + "】" + DebugLog::End);
}

// The timestamp has to be in the list before signing, and signing has to come before the query,
// which carries the digest and the sorted order.
std::string HttpRequest::GenGetParams() {
  AutoTimestampParam();
  GenSignature();
  return param_list::Query(SignatureName, signatured, Params);
}

void HttpRequest::SetRequestFields(engine::http::Request& request) {
  AutoTimestampParam();
  param_list::ForEachSendable(Params, "HttpRequest WWWForm 错误 api=" + api,
                              [&](const Param& p) { request.AddField(p.key, p.value.Text()); });
  if (fileData) request.AddBinaryData("file", *fileData, "file");
  GenSignature();
  // The digest goes to the request and not into Params; otherwise the next attempt would sign the
  // previous signature too.
  request.AddField(SignatureName, signatured);
}

std::string HttpRequest::GenPostJsonData() {
  AutoTimestampParam();
  engine::json::Value body = engine::json::Value::object();
  param_list::ForEachSendable(Params, "HttpRequest GenPostData 错误 api=" + api,
                              [&](const Param& p) { body[p.key] = p.value.Text(); });
  GenSignature();
  body[SignatureName] = signatured;
  return engine::json::Dump(body);
}

std::vector<uint8_t> HttpRequest::GenPostByteData() {
  std::string text = GenPostJsonData();
  return {text.begin(), text.end()};
}

std::string HttpRequest::EnvelopeCipherText(std::string_view encryptKey, std::span<const uint8_t> body) {
  // A failed encryption shows up as empty text, not as an exception.
  std::optional<std::string> cipher = AESUtils::AESEncrypt(encryptKey, body);
  return HelperFuncs::ZipCompress(cipher.value_or(std::string()));
}

// The text "QQ", second 5 and key K give "encrypted=QQ&timestamp=5K". The order of the two fields
// is fixed here, not sorted.
std::string HttpRequest::EnvelopeSignedText(std::string_view encrypted, int64_t timestamp, std::string_view authKey) {
  std::string text = "encrypted=";
  text.append(encrypted);
  text += "&timestamp=";
  text += std::to_string(timestamp);
  text.append(authKey);
  return text;
}

std::string HttpRequest::GenEncryptSignature(const engine::json::Value& envelope) {
  // This view points into the envelope's own string, so the envelope must stay unchanged until the
  // signed text is built. A missing or wrongly typed entry signs as empty text or zero.
  std::string_view encrypted;
  int64_t timestamp = 0;
  if (auto it = envelope.find("encrypted"); it != envelope.end() && it->is_string()) {
    encrypted = it->get_ref<const std::string&>();
  }
  if (auto it = envelope.find("timestamp"); it != envelope.end() && it->is_number_integer()) {
    timestamp = it->get<int64_t>();
  }
  encryptSignature = EnvelopeSignedText(encrypted, timestamp, SigningKey());
  encryptSignatured = engine::crypto::Sha1Hex(encryptSignature, false);
  if (needLog >= 1) DebugLog::Log(std::string(DebugLog::HttpRequest) + "【Request " + api + "】EncryptSignature");
  return encryptSignatured;
}

void HttpRequest::Post() { SendTo<HttpRequest>(client.get(), false); }

void HttpRequest::Get() { SendTo<HttpRequest>(client.get(), true); }

}  // namespace NetWork
