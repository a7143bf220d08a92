#pragma once
// A parsed skeleton shared by every node that shows the same character (SkeletonCache keeps one
// per file pair and load scale). Immutable once made.
#include <string>
#include <utility>

#include "engine/assets/SkeletonData.h"
#include "engine/base/Ref.h"

namespace engine {

class SkeletonAsset final : public Ref {
 public:
  // `file` names the skeleton in logs and tree dumps ("3_ani.json").
  SkeletonAsset(SkeletonData data, std::string file)
      : data_(std::move(data)), file_(std::move(file)) {}

  const SkeletonData& data() const { return data_; }
  const std::string& file() const { return file_; }

 private:
  SkeletonData data_;
  std::string file_;
};

}  // namespace engine
