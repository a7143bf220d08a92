#pragma once
// The HTTP validators the feed keeps beside its cache files, and the cache of downloaded
// pictures, so that a launch asks the service only "has it changed?" (or, while the server's
// max-age lasts, nothing at all).
//
// A document's validators sit beside its cache file as "<file>.validators" (bannerFile.json.
// validators ...). Pictures are kept by URL in the writable folder's "feedPictures/", each as
// "<fingerprint of the URL>.img" with its ".validators", at most kPicturesKept of them (those
// stored or refreshed longest ago go first); a picture whose reply carried no validators and no
// max-age is not kept, as before. Validators name the URL they were given for and the size and
// fingerprint of the bytes, so they are used only with the very file they describe: a missing,
// damaged or replaced file, or another host, means a plain request. A validators file that cannot
// be read is a log line and the same plain request; nothing cached is lost either way.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/services/HttpValidators.h"

namespace game::feed {

inline constexpr int kPicturesKept = 64;

struct CachedCopy {
  engine::HttpValidators validators;
  std::vector<uint8_t> bytes;
};

// The copy at cachePath with its validators, when they were kept for url and still describe it.
std::optional<CachedCopy> cachedCopy(const std::string& cachePath, const std::string& url);
// Keeps validators for the file at cachePath, replacing the file atomically.
void keepValidators(const std::string& cachePath, const engine::HttpValidators& validators);
// After a 304 for the copy kept with validators: keeps what the reply changed (new validators,
// a freshness that restarts); nothing is written when it changed nothing that matters.
void keepRefreshedValidators(const std::string& cachePath, const engine::HttpValidators& validators,
                             const engine::HttpResponse& notModified, int64_t now);

// Where the picture of url is kept.
std::string pictureCachePath(const std::string& url);
// Keeps a downloaded picture with its validators, then trims the folder.
void keepPicture(const std::string& url, std::span<const uint8_t> bytes,
                 const engine::HttpValidators& validators);

}  // namespace game::feed
