#pragma once
// The clips whose problem an audio engine has logged. A game plays the same effect at every tap;
// a missing or broken file is one line, the first time it is played as music or as an effect.
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class ReportedClips {
 public:
  // True the first time for this kind of use ("Music", "Sound") and file.
  bool firstReport(std::string_view kind, std::string_view file) {
    return reported_.emplace(std::string(kind), std::string(file)).second;
  }

 private:
  std::set<std::pair<std::string, std::string>> reported_;
};

}  // namespace engine
