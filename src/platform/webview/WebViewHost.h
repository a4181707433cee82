#pragma once

#include <memory>

#include "platform/engine/SceneSystem.h"
#include "platform/webview/WebViewBackend.h"

namespace engine::webview {

// Makes the browser views of a scene. A scene without a host has no embedded browser, and
// its WebView components show nothing.
class WebViewHost : public SceneSystem {
 public:
  virtual std::unique_ptr<WebViewBackend> CreateBackend() = 0;
};

}  // namespace engine::webview
