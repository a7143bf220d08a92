/*
 * Publishes a feed folder as static files, rewriting only what differs. writeStaticFeed checks the
 * base URL, places the documents, then the pictures, and last removes pictures the source lacks.
 * place does each write and files the path under written or unchanged in the shared report. A
 * failed check, read or write sets report.error and returns at once, so files placed before it
 * stay in the out folder.
 */
#include "tools/feedstatic/StaticFeed.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tools/feedserver/FeedFolder.h"

namespace feedstatic {
namespace {

namespace fs = std::filesystem;

using feedserver::readWholeFile;

bool isJsonObject(const std::string& text) {
  rapidjson::Document document;
  // The iterative parser keeps its state on the heap, so deep nesting cannot exhaust the call
  // stack.
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  return !document.HasParseError() && document.IsObject();
}

// The URL is pasted into JSON text as it stands, where a quote or backslash would end the string
// early or start an escape.
bool isHttpBase(const std::string& url) {
  return (url.starts_with("http://") || url.starts_with("https://")) && !url.ends_with("/") &&
         url.find_first_of(" \t\r\n\"\\") == std::string::npos;
}

// Writes bytes to out/relative unless they are there already: through a temporary file and a
// rename, so a server never sends half a file.
bool place(const fs::path& out, const std::string& relative, const std::string& bytes,
           StaticFeedReport& report) {
  const fs::path target = out / relative;
  std::string existing;
  if (readWholeFile(target, existing) && existing == bytes) {
    report.unchanged.push_back(relative);
    return true;
  }
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  // Kept beside the target so the rename stays within one directory and replaces the old file in
  // one step.
  const fs::path temporary = target.string() + ".partial";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Writes are buffered; flushing here brings a full disk to light before the rename replaces
    // the good file.
    if (!file.flush()) {
      report.error = "cannot write " + temporary.string();
      return false;
    }
  }
  fs::rename(temporary, target, error);
  if (error) {
    report.error = "cannot rename " + temporary.string() + ": " + error.message();
    return false;
  }
  report.written.push_back(relative);
  return true;
}

}  // namespace

StaticFeedReport writeStaticFeed(const StaticFeedDesc& desc) {
  StaticFeedReport report;
  if (!isHttpBase(desc.baseUrl)) {
    report.error = "the base URL must be http:// or https:// without a trailing '/', not '" +
                   desc.baseUrl + "'";
    return report;
  }
  const fs::path source = desc.source;
  const fs::path out = desc.out;
  for (const feedserver::FeedDocument& document : feedserver::kFeedDocuments) {
    std::string text;
    if (!readWholeFile(source / document.fileName, text)) {
      report.error = "cannot read " + (source / document.fileName).string();
      return report;
    }
    feedserver::putHost(text, desc.baseUrl);
    // Checked after the host is filled in, so the bytes tested are the bytes published.
    if (!isJsonObject(text)) {
      report.error = (source / document.fileName).string() + " is not a JSON object";
      return report;
    }
    // The folder is the host's root: the path without its leading '/'.
    if (!place(out, document.path + 1, text, report)) return report;
  }
  std::error_code error;
  std::set<std::string> pictures;
  for (const auto& entry : fs::directory_iterator(source / "images", error)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    const std::string name = entry.path().filename().string();
    if (!readWholeFile(entry.path(), bytes)) {
      report.error = "cannot read " + entry.path().string();
      return report;
    }
    if (!place(out, "images/" + name, bytes, report)) return report;
    pictures.insert(name);
  }
  // A missing images folder lands here with pictures empty; going on would delete every published
  // picture.
  if (error) {
    report.error = "cannot list " + (source / "images").string() + ": " + error.message();
    return report;
  }
  for (const auto& entry : fs::directory_iterator(out / "images", error)) {
    const std::string name = entry.path().filename().string();
    // Judged by name alone, so a .partial file left by an interrupted run goes too.
    if (entry.is_regular_file() && !pictures.contains(name)) {
      fs::remove(entry.path(), error);
      report.removed.push_back("images/" + name);
    }
  }
  return report;
}

}  // namespace feedstatic
