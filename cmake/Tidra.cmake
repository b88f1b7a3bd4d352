# Build helpers shared by every folder.

add_compile_options(-Wall -Wextra)

if(TIDRA_SANITIZE)
  set(TIDRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${TIDRA_SANITIZER_FLAGS})
  add_link_options(${TIDRA_SANITIZER_FLAGS})
  # Every test program carries the application's debug information: keep it
  # compressed, or the build tree outgrows small disks.
  add_link_options(-gz)
endif()

# Every source, header and form below the given folders (relative to the top).
function(tidra_collect_sources out_var)
  set(result)
  foreach(dir ${ARGN})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/${dir}/*.cpp
        ${PROJECT_SOURCE_DIR}/${dir}/*.h
        ${PROJECT_SOURCE_DIR}/${dir}/*.ui)
      list(APPEND result ${found})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Puts every folder below the given ones on the target's public include path,
# so a class is included by its file name alone.
function(tidra_include_tree target)
  foreach(dir ${ARGN})
    set(root ${PROJECT_SOURCE_DIR}/${dir})
    if(IS_DIRECTORY ${root})
      target_include_directories(${target} PUBLIC ${root})
      file(GLOB_RECURSE children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/*)
      foreach(child ${children})
        if(IS_DIRECTORY ${child})
          target_include_directories(${target} PUBLIC ${child})
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

function(tidra_target_defaults target)
  set_target_properties(${target} PROPERTIES
    AUTOUIC_SEARCH_PATHS "${PROJECT_SOURCE_DIR}/resources/forms")
endfunction()

# A static library of application code; an empty folder still gives a target.
function(tidra_add_library name)
  set(sources ${ARGN})
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// ${name} has no sources yet.\n")
    endif()
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  tidra_target_defaults(${name})
  # Code generation (moc, uic) must run again when the glob finds a new or
  # lost file; its stamp is dropped whenever the list of sources changes.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  string(REPLACE ";" "\n" listing_text "${sources}")
  set(previous "")
  if(EXISTS ${listing})
    file(READ ${listing} previous)
  endif()
  if(NOT previous STREQUAL "${listing_text}")
    file(WRITE ${listing} "${listing_text}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# tidra_add_qtest(NAME tst_x SOURCES a.cpp ... LIBS lib ... [ENV K=V ...])
# One Qt Test executable registered with CTest. The test main (tests/support)
# puts HOME, the settings folders and the folder beside the executable in a
# fresh temporary folder, scales delays down and scripts modal answers.
function(tidra_add_qtest)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE tidra_testsupport Qt5::Test ${T_LIBS})
  tidra_target_defaults(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TIDRA_TIME_SCALE=0.001;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;TIDRA_BUILD_DIR=${PROJECT_BINARY_DIR};${T_ENV}")
endfunction()
