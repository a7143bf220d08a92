#pragma once
// A system library opened while the program runs (dlopen) rather than when it starts, for the
// ones a run may never need: every library linked in is mapped and relocated at start-up, with
// all the libraries it needs in turn. An opened library stays loaded to the end of the process
// (its code may still run in threads it started, and sanitizers name its frames in reports at
// exit).
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // soname: the file name the dynamic linker looks for, as "libcurl.so.4".
  explicit SharedLibrary(const char* soname);

  bool isLoaded() const { return handle_ != nullptr; }
  // Points function at the library's function called name; false when it is not there (or the
  // library is not loaded), and problem() says why.
  template <class Function>
  bool bind(Function& function, const char* name) {
    void* address = find(name);
    function = reinterpret_cast<Function>(address);
    return address != nullptr;
  }
  // Why the library or the last function bound could not be found.
  const std::string& problem() const { return problem_; }

 private:
  void* find(const char* name);

  void* handle_ = nullptr;
  std::string problem_;
};

}  // namespace engine
