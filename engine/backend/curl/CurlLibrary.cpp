#include "engine/backend/curl/CurlLibrary.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

namespace engine {

namespace {

// The soname of libcurl's ABI since 7.16 (2006).
constexpr const char* kSoname = "libcurl.so.4";

std::optional<CurlLibrary> open() {
  SharedLibrary library(kSoname);
  CurlLibrary curl{};
  const bool bound = library.bind(curl.global_init, "curl_global_init") &&
                     library.bind(curl.global_cleanup, "curl_global_cleanup") &&
                     library.bind(curl.easy_init, "curl_easy_init") &&
                     library.bind(curl.easy_cleanup, "curl_easy_cleanup") &&
                     library.bind(curl.easy_setopt, "curl_easy_setopt") &&
                     library.bind(curl.easy_getinfo, "curl_easy_getinfo") &&
                     library.bind(curl.easy_strerror, "curl_easy_strerror") &&
                     library.bind(curl.multi_init, "curl_multi_init") &&
                     library.bind(curl.multi_cleanup, "curl_multi_cleanup") &&
                     library.bind(curl.multi_add_handle, "curl_multi_add_handle") &&
                     library.bind(curl.multi_remove_handle, "curl_multi_remove_handle") &&
                     library.bind(curl.multi_perform, "curl_multi_perform") &&
                     library.bind(curl.multi_info_read, "curl_multi_info_read") &&
                     library.bind(curl.multi_poll, "curl_multi_poll") &&
                     library.bind(curl.multi_wakeup, "curl_multi_wakeup") &&
                     library.bind(curl.multi_strerror, "curl_multi_strerror");
  if (!bound) {
    Log::error("http: %s is not usable: %s", kSoname, library.problem().c_str());
    return std::nullopt;
  }
  return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  static const std::optional<CurlLibrary> library = open();
  return library ? &*library : nullptr;
}

}  // namespace engine
