# Cross build for 64-bit ARM Linux with Debian's cross toolchain (crossbuild-essential-arm64) and
# the :arm64 libraries of the multiarch system; the programs and tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the target")
# The arm64 loader and every library the programs need, the sanitizers' runtimes included, are the
# multiarch system's, where qemu finds them without a root of its own. (The cross toolchain's
# sysroot, /usr/aarch64-linux-gnu, has another build of the C library: mixed with the system's,
# starting a thread hangs.)
# LeakSanitizer stops itself under qemu (it takes the emulator for a tracer), so leaks are not
# looked for there; the rest of AddressSanitizer works. The sanitizers read their options from
# /proc/self/environ, which is qemu's own environment: hence env rather than qemu's -E.
set(CMAKE_CROSSCOMPILING_EMULATOR env ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1
    qemu-aarch64)
