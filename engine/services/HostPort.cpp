/*
 * Holds the current host port in an atomic pointer, null until setCurrent installs one.
 */
#include "engine/services/HostPort.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<HostPort*> currentPort{nullptr};
}  // namespace

HostPort* HostPort::current() { return currentPort.load(); }

void HostPort::setCurrent(HostPort* port) { currentPort.store(port); }

}  // namespace engine
