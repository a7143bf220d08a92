/*
 * Cuts the host out of a URL as a view into the caller's text, and tells whether a host names this
 * machine. A caller passes the result of urlHost to isLoopbackHost, which expects no port or user
 * part.
 */
#include "engine/services/UrlHost.h"

#include <charconv>

#include "engine/services/HttpText.h"

namespace engine {
namespace {

// Four decimal parts of at most 255, the first 127.
bool isLoopbackIpv4(std::string_view host) {
  constexpr int kParts = 4;
  constexpr int kLoopbackNet = 127;
  constexpr int kMaxPart = 255;
  int parts = 0;
  while (parts < kParts) {
    int value = -1;
    const auto [end, error] = std::from_chars(host.data(), host.data() + host.size(), value);
    if (error != std::errc{} || value > kMaxPart || end == host.data()) return false;
    if (parts == 0 && value != kLoopbackNet) return false;
    ++parts;
    host.remove_prefix(size_t(end - host.data()));
    // No dot is looked for after the fourth part.
    if (parts == kParts) break;
    if (host.empty() || host.front() != '.') return false;
    host.remove_prefix(1);
  }
  // Text left over means a longer name: "127.0.0.1.example" stops here with ".example" and is
  // refused.
  return host.empty();
}

}  // namespace

std::string_view urlHost(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  // The path goes first, so an '@' or ':' inside it is not taken for part of the authority.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // Brackets are handled before the port, as an IPv6 address has colons of its own. Without a ']'
  // the npos + 1 wraps to 0 and the host is empty.
  if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

bool isLoopbackHost(std::string_view host) {
  return equalsIgnoringCase(host, "localhost") || host == "[::1]" || isLoopbackIpv4(host);
}

}  // namespace engine
