#pragma once
// File access for the engine and the game: asset lookup by file name along a search path, whole-
// file reads, the writable folder (settings, cached promotion files) and atomic file replacement.
//
// Asset names are relative ("title_bg.png", "fonts/kid.ttf") and are looked up in each search
// folder in order, so the repository's override folder can replace any generated file. A name
// with a ".." component is refused: lookups stay inside the search folders. Absolute paths
// (e.g. writablePath() + "moregame.json") are taken as they are.
//
// Not-found is quiet (returns ""/nullopt) so that the caller, which knows what the file was for,
// writes the one log line; refused names and read errors are logged here.
// Configure on the main thread at start-up; lookups are safe from any thread afterwards.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
 public:
  // Folders searched in order; a trailing '/' is optional.
  void setSearchPaths(std::vector<std::string> folders);

  // Creates the folder (with its parents) when missing and removes what killed writes left in it
  // (see removeStaleTemporaries). Returns false with a log line when it cannot be created;
  // writablePath() is set either way (made absolute) so later writes fail visibly.
  bool setWritablePath(std::string_view folder);
  // The writable folder with a trailing '/', or "" before setWritablePath.
  std::string writablePath() const { return writablePath_; }
  // $XDG_DATA_HOME/numbers, else $HOME/.local/share/numbers, else ./numbers-data.
  static std::string defaultWritablePath();

  // The path of an existing regular file, or "" if not found (or the name is refused).
  std::string fullPathForFilename(std::string_view name) const;
  bool isFileExist(std::string_view name) const;
  // The whole content of an asset name or an absolute path.
  std::optional<std::vector<uint8_t>> readFile(std::string_view name) const;

  // Synced: the new content is on disk when the write returns. Unsynced: no waiting for the
  // disk (each fsync can take milliseconds), for files whose reader can tell a lost or torn one
  // and make it again, such as a cache checked against its fingerprint.
  enum class Durability { Synced, Unsynced };
  // Replaces path with bytes so that a crash at any moment leaves either the old or the new
  // content: temp file in the same folder, write all, fsync, rename over, fsync the folder (the
  // two fsyncs only when Synced). Returns false with a log line on any failure; the old file is
  // then untouched.
  static bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                  Durability durability = Durability::Synced);
  static bool writeFileAtomically(const std::string& path, std::string_view text,
                                  Durability durability = Durability::Synced);
  // Told the path of every file writeFileAtomically has just written whole, on the writing
  // thread: where the folder's durable copy is elsewhere (a browser's IndexedDB), it is updated
  // then. Null (the default) tells no one.
  using WriteObserver = void (*)(const std::string& path);
  static void setWriteObserver(WriteObserver observer);
  // Removes the temporary files of writeFileAtomically ("NAME.tmp.PID.N") that a killed process
  // left in folder; those of live processes (another copy of the game) stay. Returns how many.
  static int removeStaleTemporaries(const std::string& folder);
  // folder made absolute, with a trailing '/': paths built from it stay paths whatever the
  // working folder, and are never taken for asset names.
  static std::string absoluteFolder(std::string_view folder);

 private:
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace engine
