# tf_module(NAME DIR [DEPS ...]): a static library of every .cpp under DIR (not recursive).
# A folder without sources becomes an interface library, so layers can be laid out before they fill.
function(tf_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC
      TAPFORGE_ASSET_DIR="${TAPFORGE_ASSET_DIR}" TAPFORGE_SHARED_DIR="${TAPFORGE_SHARED_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    target_compile_definitions(${name} INTERFACE
      TAPFORGE_ASSET_DIR="${TAPFORGE_ASSET_DIR}" TAPFORGE_SHARED_DIR="${TAPFORGE_SHARED_DIR}")
  endif()
endfunction()

# tf_tests(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp under DIR, registered with CTest.
function(tf_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "TAPFORGE_BIN=$<TARGET_FILE_DIR:tapforge>/tapforge")
endfunction()
