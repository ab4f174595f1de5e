# Shared build rules: warnings as errors everywhere, optional sanitizers, and one static library per
# source folder. Libraries are linked whole so that the component types they register at start-up are
# never dropped by the linker.

add_compile_options(-Wall -Wextra -Werror)
# The test build's archives only point at their objects instead of holding a second copy of them,
# and its position-independent programs pack their relocations (over a million each, mostly for
# the sanitizers' tables: a few kilobytes instead of tens of megabytes per program); objects and
# programs keep their debug information compressed (debuggers read it as it is).
if(PD_TESTS)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
  add_compile_options(-gz)
  add_link_options(-Wl,-z,pack-relative-relocs -Wl,--compress-debug-sections=zlib)
endif()
# Effect totals are specified step by step in single precision; a fused multiply-add (which the
# compiler may form on chips that have one, such as phones') would round differently.
add_compile_options(-ffp-contract=off)
if(PD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# pd_system_libs(OUT libs...): the outside libraries that the libraries need, each once.
function(pd_system_libs out)
  set(system "")
  foreach(lib IN LISTS ARGN)
    get_property(s TARGET ${lib} PROPERTY PD_SYSTEM)
    list(APPEND system ${s})
  endforeach()
  list(REMOVE_DUPLICATES system)
  set(${out} ${system} PARENT_SCOPE)
endfunction()

# pd_library(NAME DIR [DEPS ...] [SYSTEM ...]): a static library from every .cpp in DIR. DEPS are
# other pd_library targets; SYSTEM are outside libraries. A library does not link its DEPS itself:
# programs link the whole closure once each (pd_link_whole), since an archive named twice as a whole
# archive defines its symbols twice.
function(pd_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set_property(TARGET ${name} PROPERTY PD_DEPS ${ARG_DEPS})
  set_property(TARGET ${name} PROPERTY PD_SYSTEM ${ARG_SYSTEM})
  pd_closure(all ${ARG_DEPS})
  pd_system_libs(system ${name} ${all})
  if(system)
    target_link_libraries(${name} PUBLIC ${system})
  endif()
endfunction()

# pd_link_group(libs...): libraries that call each other both ways; each depends on all the others,
# so linking one links the group.
function(pd_link_group)
  foreach(lib IN LISTS ARGN)
    set_property(TARGET ${lib} APPEND PROPERTY PD_DEPS ${ARGN})
  endforeach()
endfunction()

# pd_closure(OUT libs...): the libraries with everything they depend on, each once.
function(pd_closure out)
  set(result "")
  set(stack ${ARGN})
  while(stack)
    list(POP_FRONT stack t)
    if(NOT t IN_LIST result)
      list(APPEND result ${t})
      get_property(d TARGET ${t} PROPERTY PD_DEPS)
      list(APPEND stack ${d})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# pd_link_archives(TARGET libs...): links each of the libraries, each archive whole, with the
# outside libraries they need; a header-only (INTERFACE) library has no archive and is linked as it
# is. The caller gives each library once.
function(pd_link_archives target)
  set(archives "")
  foreach(lib IN LISTS ARGN)
    get_property(type TARGET ${lib} PROPERTY TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${target} PRIVATE ${lib})
      continue()
    endif()
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    list(APPEND archives ${lib})
  endforeach()
  pd_system_libs(system ${archives})
  if(system)
    target_link_libraries(${target} PRIVATE ${system})
  endif()
endfunction()

# pd_link_whole(TARGET libs...): links the closure of the libraries, each archive whole and once,
# so that the component types they register at start-up are never dropped by the linker.
function(pd_link_whole target)
  pd_closure(all ${ARGN})
  pd_link_archives(${target} ${all})
endfunction()

# pd_test_core(NAME libs...): for the test build, one shared library holding the closure of the
# libraries, each archive whole inside it, so that the many test programs that need the whole game
# share one copy of it on disk instead of each linking its own (the objects are built
# position-independent in the test build for this).
function(pd_test_core name)
  pd_closure(all ${ARGN})
  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  pd_link_whole(${name} ${ARGN})
  # What the archives need from outside reaches the programs that link the core too.
  pd_system_libs(system ${all})
  if(system)
    target_link_libraries(${name} PUBLIC ${system})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL PROPERTY PD_TEST_CORE ${name})
  set_property(GLOBAL PROPERTY PD_TEST_CORE_LIBS ${all})
endfunction()

# pd_link_test(TARGET libs...): as pd_link_whole, except that a closure holding every library of
# the test core links the shared core and only the rest whole.
function(pd_link_test target)
  get_property(core GLOBAL PROPERTY PD_TEST_CORE)
  get_property(core_libs GLOBAL PROPERTY PD_TEST_CORE_LIBS)
  pd_closure(all ${ARGN})
  set(covered TRUE)
  foreach(lib IN LISTS core_libs)
    if(NOT lib IN_LIST all)
      set(covered FALSE)
    endif()
  endforeach()
  if(NOT core OR NOT covered)
    pd_link_whole(${target} ${ARGN})
    return()
  endif()
  target_link_libraries(${target} PRIVATE ${core})
  set(rest ${all})
  list(REMOVE_ITEM rest ${core_libs})
  if(rest)
    pd_link_archives(${target} ${rest})
  endif()
endfunction()

# pd_test(NAME DIR DEPS ...): one GoogleTest program from every .cpp in DIR, registered with CTest.
function(pd_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${name} ${sources})
  pd_link_test(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # One variable only: test discovery keeps nothing after the first ";" of ENVIRONMENT. The
  # source folder reaches the tests as the compile definition above.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "PD_GENERATED_CONTENT_DIR=${PD_GENERATED_CONTENT_DIR}")
endfunction()

# pd_bench(NAME SOURCE DEPS ...): one Google Benchmark program.
function(pd_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  pd_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  # Benchmarks build their scenes with the tests' fixtures, which find their files from here.
  target_compile_definitions(${name} PRIVATE PD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
