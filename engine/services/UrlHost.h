#pragma once
// The host part of an absolute URL, and whether it is this machine: the one place plain http is
// still fetched when a request asks for https only (tests and the local feed server).
#include <string_view>

namespace engine {

// "h" of "scheme://user@h:port/path?q#f" (IPv6 keeps its brackets: "[::1]"), lower case not
// applied; empty when url has no "://".
std::string_view urlHost(std::string_view url);

// localhost, 127.0.0.0/8 or [::1] (case-insensitive).
bool isLoopbackHost(std::string_view host);

}  // namespace engine
