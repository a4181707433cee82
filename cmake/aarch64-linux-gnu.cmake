# Cross build for 64-bit ARM Linux on a Debian machine: Debian's cross compiler, the target's
# libraries installed beside the build machine's through multiarch (libfoo-dev:arm64), and
# qemu-aarch64 to run what was built (test discovery, the tests themselves).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The multiarch loader and libraries sit where qemu looks by default, so it needs no -L.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# pkg-config must read the target's .pc files, never the build machine's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the target")

# Programs come from the build machine; libraries, headers and packages only from the target's
# multiarch folders (CMake looks under /usr/lib/aarch64-linux-gnu through the architecture above).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
