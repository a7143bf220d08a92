#pragma once
// Writes the promotion feed folder (tools/feedserver/FeedFolder.h) as the files a static web
// server or CDN serves at the paths the game asks for:
//
//   webservice/api/banner/15       the banner document      (JSON, no file extension)
//   webservice/api/moregames/15    the more-games document
//   webservice/api/singlegame/15   the single-game document
//   images/NAME                    every picture
//
// "{{host}}" in a document becomes the base URL the folder will be served from. Each document
// must be a JSON object (the game keeps its old copy of anything else). A file whose bytes are
// already in the folder is left untouched, so its time, and the ETag and Last-Modified a server
// makes from it, stay the same and devices keep their copies; pictures no longer in the feed
// are removed.
#include <string>
#include <vector>

namespace feedstatic {

struct StaticFeedDesc {
  std::string source;   // the feed folder
  std::string out;      // the folder to write (made when missing)
  std::string baseUrl;  // http(s)://host[:port][/prefix], without a trailing '/'
};

struct StaticFeedReport {
  std::string error;                   // empty on success
  std::vector<std::string> written;    // paths in out, changed or new
  std::vector<std::string> unchanged;  // paths in out left as they were
  std::vector<std::string> removed;    // pictures no longer in the feed
};

StaticFeedReport writeStaticFeed(const StaticFeedDesc& desc);

}  // namespace feedstatic
