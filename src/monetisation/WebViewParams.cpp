/*
 * Answers questions about a checkout page by plain, case-sensitive substring search over the
 * visited address, and prepares the script and channel values.
 */
#include "monetisation/WebViewParams.h"

#include "util/HelperFuncs.h"

bool WebViewParams::CheckChargeEnd(const std::string& address) const {
  if (address.empty()) return false;
  for (const auto& marker : sub_string) {
    if (!marker.empty() && address.find(marker) != std::string::npos) return true;
  }
  return false;
}

// The first match wins, so the order of the list matters; an empty marker matches every address.
std::string WebViewParams::CheckEvaluateJavaScript(const std::string& address) const {
  for (const auto& js : javascripts) {
    if (address.find(js.sub_string) != std::string::npos) return js.script;
  }
  return {};
}

// Decodes in place, so a second call would decode text that is already plain.
void WebViewParams::DeBase64JS() {
  for (auto& js : javascripts) js.script = HelperFuncs::Base64StringToString(js.script);
}

std::string WebViewParams::JavaScriptsToString() const {
  std::string text;
  for (const auto& js : javascripts) {
    text += " <size=36><color=#ff0000ff>sub_string=" + js.sub_string + "</color></size>\nscript=" + js.script + "\n";
  }
  return text;
}

std::string WebViewParams::ChannelName() {
  if (!channel.empty()) return channel;
  // "abc_12_7" gives "abc_12"; an id without "_", or with its only one in front, leaves the
  // channel empty.
  const size_t last = order_id.rfind('_');
  if (last != std::string::npos && last >= 1) channel = order_id.substr(0, last);
  return channel;
}
