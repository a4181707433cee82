/*
 * Steps the loop by a fixed time per frame, first letting HTTP transfers end if asked; multi-frame
 * runs go through the single-frame one.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/http/HttpClient.h"

namespace engine {

void HeadlessBackend::RunFrame(FrameLoop& loop) const {
  if (waitForTransfers_) {
    if (http::HttpClient* client = loop.scene().GetSystem<http::HttpClient>()) client->WaitForTransfers();
  }
  loop.RunFrame(frameSeconds_);
}

void HeadlessBackend::RunFrames(FrameLoop& loop, int frames) const {
  for (int i = 0; i < frames; ++i) RunFrame(loop);
}

int HeadlessBackend::RunUntil(FrameLoop& loop, const std::function<bool()>& done, int maxFrames) const {
  int frames = 0;
  // The limit is tested first, so `done` is not asked after the last allowed frame.
  while (frames < maxFrames && !done()) {
    RunFrame(loop);
    ++frames;
  }
  return frames;
}

}  // namespace engine
