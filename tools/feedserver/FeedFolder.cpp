/*
 * Reads a feed file whole and fills the server's address into a document's {{host}} placeholders.
 */
#include "tools/feedserver/FeedFolder.h"

#include <fstream>
#include <iterator>

namespace feedserver {

bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

void putHost(std::string& document, const std::string& baseUrl) {
  const std::string placeholder = "{{host}}";
  // The search resumes after the inserted text, so a baseUrl that itself contained the placeholder
  // would not loop forever.
  for (size_t at = document.find(placeholder); at != std::string::npos;
       at = document.find(placeholder, at + baseUrl.size())) {
    document.replace(at, placeholder.size(), baseUrl);
  }
}

}  // namespace feedserver
