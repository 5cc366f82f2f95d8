# Shared helpers. Source lists are globbed per folder so a new file needs no
# build edit: drop a .cpp into its folder and re-run the build.

set(ZR_ROOT ${CMAKE_SOURCE_DIR})

# zr_glob(<out> <dir>): the .cpp/.c files directly in <dir> (not recursive).
function(zr_glob out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# zr_test(<name> <dir> <libs...>): one GoogleTest executable per test folder.
# Files named net_*.cpp go into a second executable <name>_net labelled "net";
# those also run in the ThreadSanitizer build.
function(zr_test name dir)
  set(_libs ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB _net CONFIGURE_DEPENDS ${dir}/net_*.cpp)
  set(_plain ${_all})
  if(_net)
    list(REMOVE_ITEM _plain ${_net})
  endif()
  if(_plain)
    add_executable(${name} ${_plain})
    target_link_libraries(${name} PRIVATE ${_libs} zr_testsupport GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${ZR_ROOT} DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS "unit" ENVIRONMENT "ZR_ROOT=${ZR_ROOT}")
  endif()
  if(_net)
    add_executable(${name}_net ${_net})
    target_link_libraries(${name}_net PRIVATE ${_libs} zr_testsupport GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}_net WORKING_DIRECTORY ${ZR_ROOT} DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS "net" ENVIRONMENT "ZR_ROOT=${ZR_ROOT}")
    add_dependencies(zr_net_tests ${name}_net)
  endif()
endfunction()
