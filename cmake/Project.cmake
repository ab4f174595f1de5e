# Shared build rules: warnings as errors everywhere, optional sanitizers, and one static library per
# source folder. Libraries are linked whole so that the component types they register at start-up are
# never dropped by the linker.

add_compile_options(-Wall -Wextra -Werror)
if(PD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# pd_library(NAME DIR [DEPS ...] [SYSTEM ...]): a static library from every .cpp in DIR.
function(pd_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
  if(ARG_SYSTEM)
    target_link_libraries(${name} PUBLIC ${ARG_SYSTEM})
  endif()
endfunction()

# pd_test(NAME DIR DEPS ...): one GoogleTest program from every .cpp in DIR, registered with CTest.
function(pd_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${name} ${sources})
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PD_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "PD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
