/*
 * Keeps the current audio engine in one atomic pointer that starts null and owns nothing.
 */
#include "engine/services/AudioEngine.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<AudioEngine*> currentEngine{nullptr};
}  // namespace

AudioEngine* AudioEngine::current() { return currentEngine.load(); }
void AudioEngine::setCurrent(AudioEngine* engine) { currentEngine.store(engine); }

}  // namespace engine
