// A library's functions found by name and called through their members; a missing library or
// function leaves it unusable, saying what was missing first.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/base/SharedLibrary.h"

namespace engine {
namespace {

// The C library is already loaded in a glibc test process, so no library has to be built for the
// test.
constexpr const char* kLibc = "libc.so.6";

// Members are initialised in the order they are declared, so the library must come first: each
// function is given it on construction.
struct Libc {
  SharedLibrary library{kLibc};
  SharedLibrary::Function<size_t(const char*)> length{library, "strlen"};
  SharedLibrary::Function<int(int)> absolute{library, "abs"};
};

TEST(SharedLibraryTest, FunctionsAreCalledThroughTheirMembers) {
  const Libc libc;
  ASSERT_TRUE(libc.library.isUsable()) << libc.library.problem();
  EXPECT_EQ(libc.length("seven"), 5u);
  EXPECT_EQ(libc.absolute(-3), 3);
}

// A function is looked up after the library has failed, and the problem must still name the
// library.
TEST(SharedLibraryTest, AMissingLibraryIsNamed) {
  SharedLibrary library("libnumbers-no-such-library.so.1");
  const SharedLibrary::Function<size_t(const char*)> length{library, "strlen"};
  EXPECT_FALSE(library.isUsable());
  EXPECT_NE(library.problem().find("libnumbers-no-such-library.so.1"), std::string::npos)
      << library.problem();
}

// A function that is found sits between two that are missing. It must not make the library usable
// again, and the later failure must not replace the first name.
TEST(SharedLibraryTest, TheFirstMissingFunctionIsNamed) {
  SharedLibrary library(kLibc);
  const SharedLibrary::Function<void()> first{library, "numbers_no_such_function"};
  const SharedLibrary::Function<size_t(const char*)> length{library, "strlen"};
  const SharedLibrary::Function<void()> second{library, "numbers_another_missing_one"};
  EXPECT_FALSE(library.isUsable());
  EXPECT_NE(library.problem().find("numbers_no_such_function"), std::string::npos)
      << library.problem();
}

}  // namespace
}  // namespace engine
