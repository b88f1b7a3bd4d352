# Build helpers shared by every folder.

add_compile_options(-Wall -Wextra)

# lld links the many test programs in a third of the time the default linker
# takes.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TIDRA_HAVE_LLD)
option(TIDRA_LLD "Link with lld" ${TIDRA_HAVE_LLD})
if(TIDRA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(TIDRA_SANITIZE)
  set(TIDRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${TIDRA_SANITIZER_FLAGS})
  add_link_options(${TIDRA_SANITIZER_FLAGS})
  # Every test program carries the application's debug information: keep it
  # compressed, or the build tree outgrows small disks.
  add_link_options(-gz)
endif()

# The Qt headers most test sources include, parsed once per build instead of
# once per source: the test programs and their fixtures compile with the
# precompiled header of tidra_testsupport. (The application's libraries
# compile slower with one: their sources are small.) ccache cannot cache a
# source that uses one, so a build through a compiler launcher goes without.
if(CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_C_COMPILER_LAUNCHER)
  set(tidra_pch_default OFF)
else()
  set(tidra_pch_default ON)
endif()
option(TIDRA_PCH "Precompile the Qt headers most test sources include" ${tidra_pch_default})

function(tidra_use_test_pch target)
  if(NOT TIDRA_PCH)
    return()
  endif()
  if(target STREQUAL "tidra_testsupport")
    target_precompile_headers(${target} PRIVATE
      <QString> <QStringList> <QList> <QVector> <QMap> <QHash> <QObject> <QTimer>
      <QDir> <QFile> <QFileInfo> <QWidget> <QLabel> <QPushButton> <QCheckBox>
      <QScrollBar> <QStackedWidget> <QApplication> <QPainter> <QImage> <QPixmap>
      <QRegularExpression> <QTest> <QSignalSpy>)
  else()
    target_precompile_headers(${target} REUSE_FROM tidra_testsupport)
  endif()
endfunction()

# The application's libraries compile their sources in batches, one unit per
# batch: most of a small source's compile is the Qt headers it includes.
option(TIDRA_UNITY_BUILD "Compile the application's library sources in batches" ON)
set(TIDRA_UNITY_BATCH 12 CACHE STRING "Sources per batch of a batched library")

# tidra_batch_sources(target [ALONE file.cpp ...]): the sources named ALONE
# (by file name) compile on their own, as they define file-local names that
# another source of the library defines too.
function(tidra_batch_sources target)
  cmake_parse_arguments(B "" "" "ALONE" ${ARGN})
  if(NOT TIDRA_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TIDRA_UNITY_BATCH})
  get_target_property(sources ${target} SOURCES)
  foreach(name ${B_ALONE})
    set(found OFF)
    foreach(source ${sources})
      get_filename_component(file ${source} NAME)
      if(file STREQUAL name)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        set(found ON)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${target}: no source ${name}")
    endif()
  endforeach()
endfunction()

# Every source, header and form below the given folders (relative to the top).
function(tidra_collect_sources out_var)
  set(result)
  foreach(dir ${ARGN})
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
      message(FATAL_ERROR "No source folder ${dir}")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp
      ${PROJECT_SOURCE_DIR}/${dir}/*.h
      ${PROJECT_SOURCE_DIR}/${dir}/*.ui)
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Puts every folder below the given ones on the target's public include path,
# so a class is included by its file name alone.
function(tidra_include_tree target)
  foreach(dir ${ARGN})
    set(root ${PROJECT_SOURCE_DIR}/${dir})
    if(NOT IS_DIRECTORY ${root})
      message(FATAL_ERROR "No source folder ${dir}")
    endif()
    target_include_directories(${target} PUBLIC ${root})
    file(GLOB_RECURSE children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/*)
    foreach(child ${children})
      if(IS_DIRECTORY ${child})
        target_include_directories(${target} PUBLIC ${child})
      endif()
    endforeach()
  endforeach()
endfunction()

# A static library of application code.
function(tidra_add_library name)
  set(sources ${ARGN})
  add_library(${name} STATIC ${sources})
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

# The given static libraries, whole, as one shared library that carries
# their usage requirements. The sanitizer build links the test programs to it:
# each would otherwise hold its own copy of the application code.
function(tidra_add_shared_bundle name)
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_bundle.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// ${name} is made of whole static libraries.\n")
  endif()
  add_library(${name} SHARED ${stub})
  set(archives)
  foreach(lib ${ARGN})
    list(APPEND archives $<TARGET_FILE:${lib}>)
    add_dependencies(${name} ${lib})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS)
      set_property(TARGET ${name} APPEND PROPERTY INTERFACE_${property}
        $<TARGET_PROPERTY:${lib},INTERFACE_${property}>)
    endforeach()
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(dep ${deps})
      # Object libraries are inside the archives already.
      if(TARGET ${dep})
        get_target_property(type ${dep} TYPE)
        if(type STREQUAL "OBJECT_LIBRARY")
          continue()
        endif()
      endif()
      if(NOT dep IN_LIST ARGN)
        target_link_libraries(${name} PUBLIC ${dep})
      endif()
    endforeach()
  endforeach()
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive)
endfunction()

# The library a test program names, as the test build provides it.
function(tidra_test_libs out_var)
  set(libs ${ARGN})
  if(TARGET tidra_shared)
    list(TRANSFORM libs REPLACE "^(tidra_app|tidra_widgets|tidra_core|tidra_base|tidra_platform)$" tidra_shared)
    list(REMOVE_DUPLICATES libs)
  endif()
  set(${out_var} ${libs} PARENT_SCOPE)
endfunction()

# A row of a long table may take this long on a slow, loaded machine; a
# program run in parts holds at most TIDRA_PART_ROWS rows a part.
set(TIDRA_ROW_SECONDS 60)
set(TIDRA_PART_ROWS 10)

# tidra_add_qtest(NAME tst_x SOURCES a.cpp ... LIBS lib ... [ENV K=V ...]
#                 [TIMEOUT s] [PARTS n [ROW_WAIT s]])
# One Qt Test executable registered with CTest. The test main (tests/support)
# puts HOME, the settings folders and the folder beside the executable in a
# fresh temporary folder, scales delays down and scripts modal answers.
# PARTS: the program's rows are dealt to n tests tst_x_part1..n (run-part.sh),
# each limited to a full part's rows plus one row that hangs until its longest
# wait runs out (ROW_WAIT, default 300 s), so that row fails by its own wait.
# Qt Test's watchdog (QTEST_FUNCTION_TIMEOUT) is meant for one row, but under
# load it misses the ends of rows and counts on over several: it is set to
# the whole test's limit, less a minute to print where the program was.
function(tidra_add_qtest)
  cmake_parse_arguments(T "" "NAME;TIMEOUT;PARTS;ROW_WAIT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  tidra_use_test_pch(${T_NAME})
  tidra_test_libs(libs ${T_LIBS})
  target_link_libraries(${T_NAME} PRIVATE tidra_testsupport Qt5::Test ${libs})
  if(T_PARTS)
    if(T_TIMEOUT)
      message(FATAL_ERROR "${T_NAME}: the time limit of a program in parts follows from its rows")
    endif()
    if(NOT T_ROW_WAIT)
      set(T_ROW_WAIT 300)
    endif()
    math(EXPR T_TIMEOUT "120 + ${TIDRA_PART_ROWS} * ${TIDRA_ROW_SECONDS} + ${T_ROW_WAIT}")
  elseif(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  math(EXPR watchdog_ms "(${T_TIMEOUT} - 60) * 1000")
  # The leak check at exit crashes now and then under load while it reads a
  # program's dynamic thread-local storage (the Qt plugins' libraries): it
  # leaves thread-local roots out, which can only report more, never hide a leak.
  set(environment "QT_QPA_PLATFORM=offscreen;TIDRA_TIME_SCALE=0.001;QTEST_FUNCTION_TIMEOUT=${watchdog_ms};ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0:use_tls=0;TIDRA_BUILD_DIR=${PROJECT_BINARY_DIR};${T_ENV}")
  if(NOT T_PARTS)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}")
    return()
  endif()
  foreach(part RANGE 1 ${T_PARTS})
    add_test(NAME ${T_NAME}_part${part}
      COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run-part.sh $<TARGET_FILE:${T_NAME}> ${part} ${T_PARTS} ${TIDRA_PART_ROWS})
    set_tests_properties(${T_NAME}_part${part} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}")
  endforeach()
endfunction()

# tidra_add_test_fixture(name HEADERS a.h ... LIBS lib ...)
# The Q_OBJECT fixture classes that several test programs share, moc'd and
# compiled once instead of once in each program. A program links it (LIBS)
# and leaves its headers out of its SOURCES.
function(tidra_add_test_fixture name)
  cmake_parse_arguments(F "" "" "HEADERS;LIBS" ${ARGN})
  add_library(${name} STATIC ${F_HEADERS})
  tidra_use_test_pch(${name})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  tidra_test_libs(libs ${F_LIBS})
  target_link_libraries(${name} PUBLIC tidra_testsupport Qt5::Test ${libs})
endfunction()

# Every target defined in the folder and below it.
function(tidra_targets_below dir out_var)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  get_directory_property(children DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(child ${children})
    tidra_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out_var} ${targets} PARENT_SCOPE)
endfunction()

# The libraries a library of the project links directly, as project targets.
function(tidra_linked_libraries target libraries out_var)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(entries ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(entries ${target} LINK_LIBRARIES)
  endif()
  set(result)
  foreach(entry ${entries})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" entry "${entry}")
    if(entry IN_LIST libraries)
      list(APPEND result ${entry})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Test <name>: the libraries of the project link in layers. It fails on a
# cycle among the link lines of the project's libraries, and when one of the
# given libraries needs a symbol that only a library it does not link
# (directly or through others) defines.
function(tidra_add_layer_check name)
  tidra_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(libraries)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "_LIBRARY$")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  # One line "library dependency" per link, the input of tsort.
  set(edges "")
  foreach(library ${libraries})
    tidra_linked_libraries(${library} "${libraries}" linked)
    string(APPEND edges "${library} ${library}\n")
    foreach(dependency ${linked})
      string(APPEND edges "${library} ${dependency}\n")
    endforeach()
  endforeach()
  set(edges_file ${PROJECT_BINARY_DIR}/${name}_links.txt)
  file(WRITE ${edges_file} "${edges}")
  # One line per checked library: name, archive, every library it reaches.
  set(lines "")
  foreach(library ${ARGN})
    set(reached)
    set(queue ${library})
    while(queue)
      list(POP_FRONT queue current)
      tidra_linked_libraries(${current} "${libraries}" linked)
      foreach(dependency ${linked})
        if(NOT dependency IN_LIST reached)
          list(APPEND reached ${dependency})
          list(APPEND queue ${dependency})
        endif()
      endforeach()
    endwhile()
    list(JOIN reached " " reached)
    string(APPEND lines "${library}\t$<TARGET_FILE:${library}>\t${reached}\n")
  endforeach()
  set(libraries_file ${PROJECT_BINARY_DIR}/${name}_archives.txt)
  file(GENERATE OUTPUT ${libraries_file} CONTENT "${lines}")
  add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/check-layers.sh
    ${edges_file} ${libraries_file} ${CMAKE_NM})
endfunction()
