#pragma once
// The promotion feed as a folder (the asset generator's feed_sample/: banner.json, moregames.json,
// singlegame.json, images/) and the paths the game asks for its documents at: what the feed
// server serves and tools/feedstatic writes out.
#include <string>

namespace feedserver {

struct FeedDocument {
  const char* fileName;  // in the folder
  const char* path;      // requested, from the host's root ("/webservice/...")
};
inline constexpr FeedDocument kFeedDocuments[] = {
    {"banner.json", "/webservice/api/banner/15"},
    {"moregames.json", "/webservice/api/moregames/15"},
    {"singlegame.json", "/webservice/api/singlegame/15"}};

// The file's bytes in out; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
// A document as served from baseUrl: every "{{host}}" becomes baseUrl.
void putHost(std::string& document, const std::string& baseUrl);

}  // namespace feedserver
