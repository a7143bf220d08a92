#pragma once
// What the title-screen, picker and house-ad tests ask of a running game: the screens by class,
// the event log by field, and the clock run until something happens.
#include <functional>
#include <string>

#include "app/driver/GameDriver.h"
#include "engine/director/Director.h"

namespace testing_front {

inline driver::NodeQuery byClass(const std::string& className) {
  driver::NodeQuery query;
  query.className = className;
  return query;
}
inline driver::NodeQuery byPicture(const std::string& picture, bool visibleOnly = false) {
  driver::NodeQuery query;
  query.picture = picture;
  query.visibleOnly = visibleOnly;
  return query;
}

// The running screen of that class (className is the class's own name), or null.
template <class Screen>
Screen* running(const driver::GameDriver& driver, const char* className) {
  return dynamic_cast<Screen*>(driver.find(byClass(className)));
}

inline driver::GameDriverDesc withSize(engine::Size size, bool online = false) {
  driver::GameDriverDesc desc;
  desc.size = size;
  desc.online = online;
  return desc;
}

// Events of type whose field has the value.
inline size_t countEvents(driver::GameDriver& driver, const std::string& type,
                          const std::string& field, const std::string& value) {
  size_t n = 0;
  for (const engine::Event& e : driver.events().ofType(type)) n += e.text(field) == value;
  return n;
}

inline size_t sounds(driver::GameDriver& driver, const std::string& file) {
  return countEvents(driver, "sound", "file", file);
}
inline size_t hostCalls(driver::GameDriver& driver, const std::string& call) {
  return countEvents(driver, "host", "call", call);
}
inline size_t logLines(driver::GameDriver& driver, const std::string& text) {
  return countEvents(driver, "log", "text", text);
}
inline std::string lastRoute(driver::GameDriver& driver) {
  auto routes = driver.events().ofType("route");
  return routes.empty() ? "" : routes.back().text("route");
}

inline double now() { return engine::Director::getInstance()->getTotalTime(); }

// Frames of frameSeconds until done() holds (true) or limit seconds have passed (false).
inline bool runUntil(driver::GameDriver& driver, const std::function<bool()>& done,
                     double limit = 20, double frameSeconds = driver::GameDriver::kFrameSeconds) {
  const double end = now() + limit;
  while (!done()) {
    if (now() >= end) return false;
    driver.step(frameSeconds);
  }
  return true;
}

}  // namespace testing_front
