#pragma once
// Parsed skeletons by file pair and load scale, so that the five characters of a screen (and the
// next screen's) read each JSON file once. The page pictures stay in the TextureCache.
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/SkeletonAsset.h"
#include "engine/base/RefPtr.h"

namespace engine {

class FileUtils;

class SkeletonCache {
 public:
  // The process's cache. Entries are keyed by the full paths found, so they stay right whichever
  // director or search path looks them up next.
  static SkeletonCache& shared();

  // The skeleton of an asset JSON file read against its atlas file, found through files and
  // loaded on first use. A missing file, a broken atlas or a broken skeleton: one log line naming
  // the file, and null.
  RefPtr<SkeletonAsset> load(const FileUtils& files, std::string_view jsonFile,
                             std::string_view atlasFile, float scale);
  // Drops the skeletons no node uses any more.
  void removeUnused();
  size_t count() const { return assets_.size(); }

 private:
  std::map<std::string, RefPtr<SkeletonAsset>, std::less<>> assets_;
};

}  // namespace engine
