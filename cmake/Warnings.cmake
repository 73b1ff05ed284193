# Warnings for the project's own C++ targets. GCC 12 reports false -Wrestrict warnings for
# "text" + std::string at -O2 (a known fault of that release), so the check is off there.
function(tarnwick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# A GoogleTest program of the project: tarnwick_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2).
function(tarnwick_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tw_testsupport ${T_LIBS} GTest::gtest GTest::gtest_main)
  tarnwick_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
