/*
 * Ties the game's file writes to the page's IndexedDB code. mount() registers an observer that
 * calls store() after a write, then starts the load; the page answers through numbers_idb_loaded,
 * which calls ready whether or not the load worked.
 */
#include "engine/backend/web/IndexedDbFolder.h"

#include <emscripten.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

// IndexedDbFolder.js
extern "C" {
void numbers_idb_mount(const char* folder);
void numbers_idb_store();
int numbers_idb_stored_count();
int numbers_idb_is_storing();
}

namespace engine {

namespace {

// One slot for the whole program: a second mount() replaces the callback of the first. Null is
// allowed and means nobody is called.
IndexedDbFolder::Ready readyCall = nullptr;

void storeAfterWrite(const std::string&) { IndexedDbFolder::store(); }

}  // namespace

void IndexedDbFolder::mount(const std::string& folder, Ready ready) {
  readyCall = ready;
  FileUtils::setWriteObserver(&storeAfterWrite);
  numbers_idb_mount(folder.c_str());
}

void IndexedDbFolder::store() { numbers_idb_store(); }

int IndexedDbFolder::storedCount() { return numbers_idb_stored_count(); }

bool IndexedDbFolder::isStoring() { return numbers_idb_is_storing() != 0; }

}  // namespace engine

// From IndexedDbFolder.js once the stored copy is loaded (or could not be).
extern "C" EMSCRIPTEN_KEEPALIVE void numbers_idb_loaded(int ok, const char* problem) {
  if (!ok) {
    engine::Log::error("storage: IndexedDB unusable (%s): what is stored lasts for this visit only",
                       problem);
  }
  if (engine::readyCall) engine::readyCall();
}
