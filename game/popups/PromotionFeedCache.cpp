/*
 * Pairs each cached feed file with a small record of the reply it came from, and hands the two
 * back together only when the record was made for the same URL and still matches the bytes.
 * Pictures use the same pairing in a folder of their own, under names derived from their URLs. A
 * picture is written before its record, so an interruption between the two leaves a missing or
 * unmatched record, which reads as no copy. Storing a picture ends with trimming the folder.
 */
#include "game/popups/PromotionFeedCache.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/popups/PromotionFeed.h"

namespace game::feed {
namespace {

constexpr const char* kValidatorsSuffix = ".validators";
constexpr const char* kPictureFolder = "feedPictures/";
constexpr const char* kPictureSuffix = ".img";

namespace fs = std::filesystem;

// Written in the frame of a reply, so without waiting for the disk (an fsync costs milliseconds
// there): a picture or validators file that a power cut loses or tears no longer matches its
// fingerprint, and the next launch asks for it plainly.
constexpr auto kNoWaiting = engine::FileUtils::Durability::Unsynced;

std::string validatorsPath(const std::string& cachePath) { return cachePath + kValidatorsSuffix; }

// The span only borrows the text, so the string must live until the call that takes the span
// returns.
std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// An absent file is an ordinary case here, so it is ruled out before readFile is tried; the
// error_code overload keeps exists() from throwing.
std::optional<std::vector<uint8_t>> readIfPresent(const std::string& path) {
  std::error_code ignored;
  if (!fs::exists(path, ignored)) return std::nullopt;
  return engine::Director::getInstance()->getFileUtils().readFile(path);
}

// The folder made on first use; temporaries of writes a kill cut short are cleared then.
std::string pictureFolder() {
  const std::string folder = writablePathFor(kPictureFolder);
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    fs::create_directories(folder, error);
    if (error) {
      engine::Log::warning("promotion feed: cannot make %s: %s", folder.c_str(),
                           error.message().c_str());
    }
  } else {
    // Static, so the sweep is done once per run, by the first call that finds the folder already
    // there.
    static bool cleared = false;
    if (!cleared) engine::FileUtils::removeStaleTemporaries(folder);
    cleared = true;
  }
  return folder;
}

// Removes the pictures stored or refreshed longest ago until kPicturesKept remain.
void trimPictures(const std::string& folder) {
  std::vector<std::pair<fs::file_time_type, fs::path>> kept;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    // Counting only the records makes each picture with its record one item. The record's file
    // time is the one to sort by, since a refresh rewrites the record and leaves the picture
    // untouched.
    if (entry.path().extension() != kValidatorsSuffix) continue;
    kept.emplace_back(entry.last_write_time(error), entry.path());
  }
  if (kept.size() <= size_t(kPicturesKept)) return;
  std::sort(kept.begin(), kept.end());
  // The oldest come first after the sort. With 66 records and 64 to keep, i takes 0 and 1 and
  // stops at 2, because 2 + 64 is no longer below 66.
  for (size_t i = 0; i + kPicturesKept < kept.size(); ++i) {
    fs::path picture = kept[i].second;
    picture.replace_extension();  // "<name>.img"
    fs::remove(kept[i].second, error);
    fs::remove(picture, error);
  }
}

}  // namespace

// Runs from the cheapest test to the dearest: the record must exist, parse and name this URL
// before the body is loaded and checked against it. Each failed test returns nullopt and leaves
// both files where they are.
std::optional<CachedCopy> cachedCopy(const std::string& cachePath, const std::string& url) {
  const std::string recordPath = validatorsPath(cachePath);
  const auto record = readIfPresent(recordPath);
  if (!record) return std::nullopt;
  std::string error;
  auto validators = engine::HttpValidators::parse(*record, error);
  if (!validators) {
    engine::Log::warning("promotion feed: %s unreadable (%s); asked for without validators",
                         recordPath.c_str(), error.c_str());
    return std::nullopt;
  }
  if (validators->url != url) return std::nullopt;  // another host's: quietly not ours
  auto bytes = readIfPresent(cachePath);
  if (!bytes || !validators->describes(*bytes)) {
    engine::Log::warning("promotion feed: %s is %s its validators; asked for without them",
                         cachePath.c_str(), bytes ? "not the file of" : "missing beside");
    return std::nullopt;
  }
  return CachedCopy{std::move(*validators), std::move(*bytes)};
}

void keepValidators(const std::string& cachePath, const engine::HttpValidators& validators) {
  engine::FileUtils::writeFileAtomically(validatorsPath(cachePath), bytesOf(validators.toJson()),
                                         kNoWaiting);
}

void keepRefreshedValidators(const std::string& cachePath, const engine::HttpValidators& validators,
                             const engine::HttpResponse& notModified, int64_t now) {
  const engine::HttpValidators refreshed = validators.refreshedBy(notModified, now);
  // A max-age on either side rules out "same" even if the numbers agree: the freshness counts from
  // now, so the record has to be rewritten for the new start to last.
  const bool same = refreshed.etag == validators.etag &&
                    refreshed.lastModified == validators.lastModified &&
                    refreshed.maxAgeSeconds == 0 && validators.maxAgeSeconds == 0;
  if (!same) keepValidators(cachePath, refreshed);
}

// Asking for the path already makes the folder if it is missing, so a caller can write to the
// result directly.
std::string pictureCachePath(const std::string& url) {
  return pictureFolder() + engine::bodyFingerprint(bytesOf(url)) + kPictureSuffix;
}

void keepPicture(const std::string& url, std::span<const uint8_t> bytes,
                 const engine::HttpValidators& validators) {
  const std::string path = pictureCachePath(url);
  // When the picture cannot be written its record must not be either, or it would describe bytes
  // that are not there.
  if (!engine::FileUtils::writeFileAtomically(path, bytes, kNoWaiting)) return;
  keepValidators(path, validators);
  trimPictures(pictureFolder());
}

}  // namespace game::feed
