/*
 * Creates the JVM of the test process, captures what it prints and calls static Java methods by
 * name. callVoid, callInt and callBytes share withMethod, which looks up the class and method,
 * runs the given call and turns a pending Java exception into a test failure after each step.
 * Printed text collects in one buffer that takeOutput empties and warningLines can then search.
 */
#include "tests/integration/jni/TestJvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace app::testing {

namespace {

// Guards output, because the JVM can print from its own threads while a test takes the text.
std::mutex outputMutex;
std::string output;

// The JVM prints everything (warnings of the JNI checker included) through this hook.
jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
  // Formatting uses up a va_list, so it works on a copy and leaves the caller's list untouched.
  va_list copy;
  va_copy(copy, args);
  char buffer[4096];
  const int size = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (size <= 0) return size;
  // vsnprintf returns the length the full text would need, not what fitted: a message of 5000
  // bytes adds 4095 here, while the return value stays 5000.
  const size_t length = std::min(static_cast<size_t>(size), sizeof buffer - 1);
  std::fwrite(buffer, 1, length, stderr);
  std::lock_guard lock(outputMutex);
  output.append(buffer, length);
  return size;
}

}  // namespace

// ThreadSanitizer cannot see the JVM's own synchronisation (libjvm is not instrumented), so races
// reported with the JVM on the stack are the JVM's business; ours are still reported.
extern "C" const char* __tsan_default_suppressions() { return "race:libjvm.so\n"; }

TestJvm& TestJvm::instance() {
  static TestJvm jvm;
  return jvm;
}

TestJvm::TestJvm() {
  // The options only point into this string, so it has to live until JNI_CreateJavaVM returns.
  std::string classPath = std::string("-Djava.class.path=") + NUMBERS_JNI_TEST_CLASSES;
  JavaVMOption options[] = {
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {classPath.data(), nullptr},
      {const_cast<char*>("-Xmx64m"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("-XX:-UsePerfData"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(std::size(options));
  args.options = options;
  // An option the JVM does not know makes creation fail instead of being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm_, &env, &args) != JNI_OK) {
    std::fprintf(stderr, "JNI_CreateJavaVM failed\n");
    std::abort();
  }
}

// Asks the JVM each time because a JNIEnv belongs to a single thread and must not be kept for
// another. The result is null on a thread that is not attached.
JNIEnv* TestJvm::env() const {
  void* env = nullptr;
  return vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

std::string TestJvm::takeOutput() {
  std::lock_guard lock(outputMutex);
  // Reading and emptying happen under one lock, so text printed in between cannot get lost.
  return std::exchange(output, {});
}

std::vector<std::string> TestJvm::warningLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string lower = line;
    // Only the copy is lowered, so the original line is returned. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("warning") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

void TestJvm::failOnException(const char* what) {
  if (!env()->ExceptionCheck()) return;
  // Describing comes before clearing, since afterwards there is nothing left to print. ADD_FAILURE
  // does not end the test, so callers carry on and must cope with a failed step.
  env()->ExceptionDescribe();
  env()->ExceptionClear();
  ADD_FAILURE() << "Java exception in " << what;
}

template <class Call>
auto TestJvm::withMethod(const char* className, const char* method, const char* signature,
                         Call call) {
  // Most JNI functions must not run with an exception pending, hence a check after each step. If a
  // lookup fails the call still runs, with a null id, so each lambda tests the id and supplies its
  // own fallback value.
  jclass type = env()->FindClass(className);
  failOnException(className);
  jmethodID id = type ? env()->GetStaticMethodID(type, method, signature) : nullptr;
  failOnException(method);
  auto result = call(type, id);
  failOnException(method);
  if (type) env()->DeleteLocalRef(type);
  return result;
}

void TestJvm::callVoid(const char* className, const char* method, const char* signature,
                       std::initializer_list<jvalue> args) {
  withMethod(className, method, signature, [&](jclass type, jmethodID id) {
    if (id) env()->CallStaticVoidMethodA(type, id, args.begin());
    // withMethod stores the result in a variable, which a void lambda would not allow.
    return 0;
  });
}

int TestJvm::callInt(const char* className, const char* method, const char* signature,
                     std::initializer_list<jvalue> args) {
  return withMethod(className, method, signature, [&](jclass type, jmethodID id) {
    return id ? int{env()->CallStaticIntMethodA(type, id, args.begin())} : -1;
  });
}

std::string TestJvm::callBytes(const char* className, const char* method, const char* signature,
                               std::initializer_list<jvalue> args) {
  auto bytes = withMethod(className, method, signature, [&](jclass type, jmethodID id) {
    return id ? static_cast<jbyteArray>(env()->CallStaticObjectMethodA(type, id, args.begin()))
              : nullptr;
  });
  // Null means a failed lookup, an exception or a Java method that returned null; all three give
  // an empty string.
  if (!bytes) return {};
  std::string text(static_cast<size_t>(env()->GetArrayLength(bytes)), '\0');
  env()->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<jbyte*>(text.data()));
  env()->DeleteLocalRef(bytes);
  return text;
}

jstring TestJvm::newString(const char* text) {
  // JNI reads this as modified UTF-8, which matches plain ASCII but differs from UTF-8 for
  // characters beyond the BMP.
  jstring string = env()->NewStringUTF(text);
  failOnException("NewStringUTF");
  return string;
}

}  // namespace app::testing
