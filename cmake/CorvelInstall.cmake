# Install rules: headers, the shared library, an exported CMake package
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

set(CORVEL_PC_PRIVATE_LIBS "")
if(TARGET corvel_platform)
  get_target_property(corvel_platform_type corvel_platform TYPE)
endif()
if(TARGET corvel_platform AND corvel_platform_type STREQUAL "SHARED_LIBRARY")
  set(CORVEL_PC_PRIVATE_LIBS "-lcorvel_platform")
else()
  set(CORVEL_PC_PRIVATE_LIBS "")
endif()
# The stand-in's headers are in a folder of Corvel's own (platform/CMakeLists.txt).
set(CORVEL_PC_PLATFORM_CFLAGS "")
if(TARGET corvel_platform)
  set(CORVEL_PC_PLATFORM_CFLAGS " -I\${prefix}/${CORVEL_PLATFORM_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvel.pc.in
               ${PROJECT_BINARY_DIR}/corvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvel.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
