/*
 * Opens a library and looks up its functions, keeping the first failure in problem_, on which
 * isUsable() rests.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

std::string lastError(const char* otherwise) {
  const char* error = dlerror();
  return error ? error : otherwise;
}

}  // namespace

SharedLibrary::SharedLibrary(const char* soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) problem_ = lastError("cannot be opened");
}

void* SharedLibrary::find(const char* name) {
  if (!handle_) return nullptr;
  // Clears any older error, so that lastError can only report this lookup's.
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address && problem_.empty()) problem_ = lastError("no such function");
  return address;
}

}  // namespace engine
