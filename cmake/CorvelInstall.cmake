# Install rules (CORVEL_INSTALL): headers, the library, an exported CMake package
# (find_package(corvel CONFIG)) and a pkg-config file, in three components:
#   runtime      the shared library as programs load it (libcorvel.so.0, libcorvel.0.dylib)
#   development  headers, the link-time library (libcorvel.so, libcorvel.a), the CMake
#                package and corvel.pc
#   tool         the corvel program (tools/corvel/CMakeLists.txt)
# e.g. cmake --install build --component runtime. The library holds everything its users
# need, the platform stand-in included where there is one, so both packages name it alone.
include(CMakePackageConfigHelpers)

set(CORVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/corvel)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)

install(TARGETS corvel
        EXPORT corvelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT corvelTargets
        NAMESPACE corvel::
        DESTINATION ${CORVEL_CMAKE_DIR}
        COMPONENT development)

# A static library with the stand-in hands the thread library of its mutex on to the
# consumer (an empty flag where the C library has the threads).
set(CORVEL_FIND_DEPENDENCIES "")
if(TARGET corvel_platform AND CORVEL_LIBRARY_TYPE STREQUAL "STATIC")
  set(CORVEL_FIND_DEPENDENCIES "find_dependency(Threads)")
endif()
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/corvelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/corvelConfig.cmake
  INSTALL_DESTINATION ${CORVEL_CMAKE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/corvelConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/corvelConfig.cmake
              ${PROJECT_BINARY_DIR}/corvelConfigVersion.cmake
        DESTINATION ${CORVEL_CMAKE_DIR}
        COMPONENT development)

# The build tree can be consumed as a package too.
export(EXPORT corvelTargets NAMESPACE corvel::
       FILE ${PROJECT_BINARY_DIR}/corvelTargets.cmake)

# pkg-config: -lcorvel alone, and only Corvel's own include folder (its XPC and dispatch
# headers find the stand-in's under it); what only a static libcorvel needs goes to
# Libs.private (pkg-config --static).
set(CORVEL_PC_CFLAGS "")
set(CORVEL_PC_LIBS_PRIVATE "")
if(CORVEL_LIBRARY_TYPE STREQUAL "STATIC")
  string(APPEND CORVEL_PC_CFLAGS " -DCORVEL_STATIC")
  if(TARGET corvel_platform AND CMAKE_THREAD_LIBS_INIT)
    string(APPEND CORVEL_PC_LIBS_PRIVATE " ${CMAKE_THREAD_LIBS_INIT}")
  endif()
endif()
# The prefix is found from where the file lies, so the installed tree can move; the way up
# is as long as the library directory is deep (lib/x86_64-linux-gnu/pkgconfig needs three
# steps, lib/pkgconfig two).
file(RELATIVE_PATH CORVEL_PC_PREFIX_FROM_PCFILEDIR
     /corvel-prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /corvel-prefix)
string(REGEX REPLACE "/$" "" CORVEL_PC_PREFIX_FROM_PCFILEDIR "${CORVEL_PC_PREFIX_FROM_PCFILEDIR}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvel.pc.in
               ${PROJECT_BINARY_DIR}/corvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvel.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)
