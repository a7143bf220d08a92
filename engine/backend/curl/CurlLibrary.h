#pragma once
// libcurl's functions that the transport calls, from the library opened at the first request
// rather than linked in: libcurl and the thirty libraries it needs (TLS, Kerberos, LDAP, SSH, ...)
// cost a third of the program's start-up, and most runs (offline, headless, the feed off) never
// send a request.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_global_cleanup) global_cleanup;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_strerror) multi_strerror;

  // Opened on the first call, once for the process (any thread); null, with one log line, when
  // libcurl or one of these functions is missing.
  static const CurlLibrary* get();
};

}  // namespace engine
