/*
 * Looks up headers by name and decides which statuses count as success for a request.
 */
#include "engine/services/HttpRequest.h"

#include "engine/services/HttpText.h"

namespace engine {
namespace {

constexpr long kFirstSuccess = 200;
constexpr long kLastSuccess = 299;

}  // namespace

std::optional<std::string_view> findHeader(const std::vector<HttpHeader>& headers,
                                           std::string_view name) {
  for (const HttpHeader& header : headers) {
    if (equalsIgnoringCase(header.name, name)) return header.value;
  }
  return std::nullopt;
}

bool HttpRequest::isConditional() const {
  return findHeader(headers, "If-None-Match") || findHeader(headers, "If-Modified-Since");
}

bool HttpRequest::acceptsStatus(long status) const {
  if (status >= kFirstSuccess && status <= kLastSuccess) return true;
  // A 304 to a request without validators is a failure, as the requester offered no stored copy
  // that could still be current; 200 or 204 passed above.
  return status == HttpResponse::kNotModified && isConditional();
}

}  // namespace engine
