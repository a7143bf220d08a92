/*
 * Drives the static methods of two Java test classes through the shared TestJvm and turns their
 * results into C++ values. Arguments travel as jvalue unions, and the member that is set has to
 * agree with the signature string beside it. Recorded calls come back as one byte array, which is
 * cut first into records and then into fields to build HostCall values.
 */
#include "tests/integration/jni/JavaTestHosts.h"

#include "tests/integration/jni/TestJvm.h"

namespace app::testing {

namespace {

constexpr const char* kRecordingHost = "org/numbers/test/RecordingHost";
constexpr const char* kEntryPointThreads = "org/numbers/test/EntryPointThreads";

// Yields one part more than there are separators, so empty fields survive: "a,,b" split at the
// comma gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// RecordingHost.takeCalls ends each call with 0x1e and separates its fields with 0x1f.
std::vector<HostCall> parseCalls(const std::string& text) {
  std::vector<HostCall> calls;
  std::vector<std::string> records = split(text, '\x1e');
  // With no recorded calls the text is empty, split still returns one empty part, and dropping it
  // leaves an empty list.
  records.pop_back();  // after the last end mark
  for (const std::string& record : records) {
    std::vector<std::string> fields = split(record, '\x1f');
    // A name alone gives no arguments, while a name followed by 0x1f and nothing else gives one
    // empty argument.
    calls.push_back({fields.front(), {fields.begin() + 1, fields.end()}});
  }
  return calls;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const HostCall& call) {
  out << call.name << "(";
  for (size_t i = 0; i < call.args.size(); ++i)
    out << (i ? ", " : "") << '"' << call.args[i] << '"';
  return out << ")";
}

void RecordingHost::install() { TestJvm::instance().callVoid(kRecordingHost, "install", "()V"); }

void RecordingHost::setConnected(bool connected) {
  jvalue value{};
  value.z = connected ? JNI_TRUE : JNI_FALSE;
  TestJvm::instance().callVoid(kRecordingHost, "setConnected", "(Z)V", {value});
}

int RecordingHost::callCount() {
  return TestJvm::instance().callInt(kRecordingHost, "callCount", "()I");
}

std::vector<HostCall> RecordingHost::takeCalls() {
  return parseCalls(TestJvm::instance().callBytes(kRecordingHost, "takeCalls", "()[B"));
}

void EntryPointThreads::callOnNewThread(const char* name) {
  TestJvm& jvm = TestJvm::instance();
  jvalue value{};
  value.l = jvm.newString(name);
  jvm.callVoid(kEntryPointThreads, "callOnNewThread", "(Ljava/lang/String;)V", {value});
  // No Java frame returns here to free the reference, so it would otherwise stay in the table.
  jvm.env()->DeleteLocalRef(value.l);
}

void EntryPointThreads::storm(int threads, int rounds) {
  jvalue args[2]{};
  args[0].i = threads;
  args[1].i = rounds;
  TestJvm::instance().callVoid(kEntryPointThreads, "storm", "(II)V", {args[0], args[1]});
}

}  // namespace app::testing
