/*
 * Opens libcurl when get() first runs and keeps the outcome in a function-local static, so a
 * failed load is logged once and never tried again.
 */
#include "engine/backend/curl/CurlLibrary.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// The soname of libcurl's ABI since 7.16 (2006).
constexpr const char* kSoname = "libcurl.so.4";

}  // namespace

CurlLibrary::CurlLibrary() : library_(kSoname) {
  if (!library_.isUsable()) {
    Log::error("http: %s is not usable: %s", kSoname, library_.problem().c_str());
  }
}

const CurlLibrary* CurlLibrary::get() {
  static const CurlLibrary curl;
  return curl.library_.isUsable() ? &curl : nullptr;
}

}  // namespace engine
