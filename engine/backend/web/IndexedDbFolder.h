#pragma once
// The game's writable folder in a browser: emscripten's in-memory file system, mounted on
// IndexedDB (IDBFS) so that what is written survives a reload and a closed tab.
//
//   IndexedDbFolder::mount("/data", [] { startTheGame(); });
//
// mount() loads the stored copy before it calls ready, so the settings read at start-up are the
// stored ones. Afterwards every file that FileUtils::writeFileAtomically writes whole is copied to
// IndexedDB at once. One copy runs at a time; writes during it are taken by one more copy right
// after. Each copy is one IndexedDB transaction, so a tab killed at any moment keeps either the
// last finished copy or the one in flight, never a mix: a write is stored once its copy is done.
//
// Without IndexedDB (a private window that refuses it), the folder still works for the session,
// with one log line.
#include <string>

namespace engine {

class IndexedDbFolder {
 public:
  using Ready = void (*)();
  // Mounts folder, loads it from IndexedDB, then calls ready (on the main thread, later).
  static void mount(const std::string& folder, Ready ready);
  // Copies the folder to IndexedDB now (or after the copy in flight).
  static void store();
  // Copies finished since the mount, and whether one is running or waiting: for tests and logs.
  static int storedCount();
  static bool isStoring();
};

}  // namespace engine
