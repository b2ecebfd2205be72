# Read after CMake's Darwin platform files (CMAKE_USER_MAKE_RULES_OVERRIDE of
# darwin-cross.cmake): run paths, which those files turn on only when sw_vers, which a
# build on Linux lacks, reports macOS 10.5 or later.
set(CMAKE_SHARED_LIBRARY_RUNTIME_C_FLAG "-Wl,-rpath,")
set(CMAKE_SHARED_LIBRARY_RUNTIME_CXX_FLAG "-Wl,-rpath,")
