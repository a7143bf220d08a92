#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards; and a capture
// of the log lines written while a test runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"

namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "numbers-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream(file(name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// Routes the debug log into its own event log for the lifetime of the object.
class LogCapture {
 public:
  LogCapture() : previous_(Log::eventLog()) {
    Log::setEventLog(&log_);
    Log::setEcho(false);
  }
  ~LogCapture() {
    Log::setEventLog(previous_);
    Log::setEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  size_t lineCount() const { return log_.count("log"); }
  // All log lines joined by '\n', for substring checks.
  std::string text() const {
    std::string all;
    for (const Event& event : log_.ofType("log")) all += event.text("text") + "\n";
    return all;
  }
  EventLog& events() { return log_; }

 private:
  EventLog* previous_;
  EventLog log_;
};

}  // namespace engine::testing
