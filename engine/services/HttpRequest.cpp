#include "engine/services/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

constexpr long kFirstSuccess = 200;
constexpr long kLastSuccess = 299;

}  // namespace

std::optional<std::string_view> findHeader(const std::vector<HttpHeader>& headers,
                                           std::string_view name) {
  for (const HttpHeader& header : headers) {
    if (sameName(header.name, name)) return header.value;
  }
  return std::nullopt;
}

bool HttpRequest::isConditional() const {
  return findHeader(headers, "If-None-Match") || findHeader(headers, "If-Modified-Since");
}

bool HttpRequest::acceptsStatus(long status) const {
  if (status >= kFirstSuccess && status <= kLastSuccess) return true;
  return status == HttpResponse::kNotModified && isConditional();
}

}  // namespace engine
