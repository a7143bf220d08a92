#pragma once
// A system library opened while the program runs (dlopen) rather than when it starts, for the
// ones a run may never need: every library linked in is mapped and relocated at start-up, with
// all the libraries it needs in turn. An opened library stays loaded to the end of the process
// (its code may still run in threads it started, and sanitizers name its frames in reports at
// exit).
//
// A library's functions are the members of one class, each declared after the library it comes
// from and named once there:
//
//   SharedLibrary library_{"libcurl.so.4"};
//   SharedLibrary::Function<decltype(curl_easy_init)> easy_init{library_, "curl_easy_init"};
#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
 public:
  // soname: the file name the dynamic linker looks for, as "libcurl.so.4".
  explicit SharedLibrary(const char* soname);
  // The program itself, for a library linked in (a web page cannot open one): its functions are
  // given by address and it is always usable.
  SharedLibrary() = default;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // One of the library's functions, looked up when it is made, called like the function itself.
  // Call it only when the library isUsable().
  template <class Signature>
  class Function {
   public:
    Function(SharedLibrary& library, const char* name)
        : address_(reinterpret_cast<Signature*>(library.find(name))) {}
    // A function linked in.
    explicit Function(Signature* linked) : address_(linked) {}

    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
      return address_(std::forward<Args>(args)...);
    }

   private:
    Signature* address_;
  };

  // Opened, and every function looked up in it was found.
  bool isUsable() const { return problem_.empty(); }
  // Why the library, or the first of its functions that is missing, could not be found.
  const std::string& problem() const { return problem_; }

 private:
  void* find(const char* name);

  void* handle_ = nullptr;
  std::string problem_;
};

}  // namespace engine
