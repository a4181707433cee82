/*
 * Takes over the name and samples and numbers clips from an atomic counter, starting at 1.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), id_(nextClipId++) {}

}  // namespace engine
