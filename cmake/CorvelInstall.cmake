# Install rules (CORVEL_INSTALL): headers, the library, an exported CMake package
# (find_package(corvel CONFIG)) and a pkg-config file.
include(CMakePackageConfigHelpers)

set(CORVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/corvel)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(corvel_installed_targets corvel)
if(TARGET corvel_platform)
  list(APPEND corvel_installed_targets corvel_platform)
  set_target_properties(corvel PROPERTIES INSTALL_RPATH "$ORIGIN")  # finds the stand-in beside it
endif()

install(TARGETS ${corvel_installed_targets}
        EXPORT corvelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT corvelTargets
        NAMESPACE corvel::
        DESTINATION ${CORVEL_CMAKE_DIR})

# What the exported targets link besides themselves: a static stand-in hands the thread
# library of its mutex on to the consumer.
set(CORVEL_FIND_DEPENDENCIES "")
if(TARGET corvel_platform)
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
        DESTINATION ${CORVEL_CMAKE_DIR})

# The build tree can be consumed as a package too.
export(EXPORT corvelTargets NAMESPACE corvel::
       FILE ${PROJECT_BINARY_DIR}/corvelTargets.cmake)

# pkg-config: the stand-in is a public dependency (the XPC headers call it inline), and
# its headers are in a folder of Corvel's own (platform/CMakeLists.txt); what only a
# static libcorvel needs goes to Libs.private (pkg-config --static).
set(CORVEL_PC_PLATFORM_CFLAGS "")
set(CORVEL_PC_CFLAGS "")
set(CORVEL_PC_LIBS "")
set(CORVEL_PC_LIBS_PRIVATE "")
if(CORVEL_LIBRARY_TYPE STREQUAL "STATIC")
  string(APPEND CORVEL_PC_CFLAGS " -DCORVEL_STATIC")
endif()
if(TARGET corvel_platform)
  set(CORVEL_PC_PLATFORM_CFLAGS " -I\${prefix}/${CORVEL_PLATFORM_INCLUDEDIR}")
  string(APPEND CORVEL_PC_LIBS " -lcorvel_platform")
  string(APPEND CORVEL_PC_LIBS_PRIVATE " -luuid")
  find_package(Threads REQUIRED)
  if(CMAKE_THREAD_LIBS_INIT)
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
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
