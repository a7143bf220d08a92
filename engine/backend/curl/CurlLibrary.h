#pragma once
// libcurl's functions that the transport calls, from the library opened at the first request
// rather than linked in: libcurl and the thirty libraries it needs (TLS, Kerberos, LDAP, SSH, ...)
// cost a third of the program's start-up, and most runs (offline, headless, the feed off) never
// send a request.
#include <curl/curl.h>

#include "engine/base/SharedLibrary.h"

namespace engine {

class CurlLibrary {
  SharedLibrary library_;  // first: the functions below are looked up in it

  template <class Signature>
  using Function = SharedLibrary::Function<Signature>;

 public:
  // Opened on the first call, once for the process (any thread); null, with one log line, when
  // libcurl or one of these functions is missing.
  static const CurlLibrary* get();

  Function<decltype(curl_global_init)> global_init{library_, "curl_global_init"};
  Function<decltype(curl_global_cleanup)> global_cleanup{library_, "curl_global_cleanup"};
  Function<decltype(curl_easy_init)> easy_init{library_, "curl_easy_init"};
  Function<decltype(curl_easy_cleanup)> easy_cleanup{library_, "curl_easy_cleanup"};
  Function<decltype(curl_easy_setopt)> easy_setopt{library_, "curl_easy_setopt"};
  Function<decltype(curl_easy_getinfo)> easy_getinfo{library_, "curl_easy_getinfo"};
  Function<decltype(curl_easy_strerror)> easy_strerror{library_, "curl_easy_strerror"};
  Function<decltype(curl_slist_append)> slist_append{library_, "curl_slist_append"};
  Function<decltype(curl_slist_free_all)> slist_free_all{library_, "curl_slist_free_all"};
  Function<decltype(curl_multi_init)> multi_init{library_, "curl_multi_init"};
  Function<decltype(curl_multi_cleanup)> multi_cleanup{library_, "curl_multi_cleanup"};
  Function<decltype(curl_multi_add_handle)> multi_add_handle{library_, "curl_multi_add_handle"};
  Function<decltype(curl_multi_remove_handle)> multi_remove_handle{library_,
                                                                   "curl_multi_remove_handle"};
  Function<decltype(curl_multi_perform)> multi_perform{library_, "curl_multi_perform"};
  Function<decltype(curl_multi_info_read)> multi_info_read{library_, "curl_multi_info_read"};
  Function<decltype(curl_multi_poll)> multi_poll{library_, "curl_multi_poll"};
  Function<decltype(curl_multi_wakeup)> multi_wakeup{library_, "curl_multi_wakeup"};
  Function<decltype(curl_multi_strerror)> multi_strerror{library_, "curl_multi_strerror"};

 private:
  CurlLibrary();
};

}  // namespace engine
