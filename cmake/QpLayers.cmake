# Shared build helpers: one shared library per layer (linked once, not copied into each of the many
# test programs), one precompiled header for everything, one test executable per tst_*.cpp file.

# Every target links the same Qt set so that the one precompiled header stays valid for all.
add_library(qp_qt INTERFACE)
target_link_libraries(qp_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
target_compile_definitions(qp_qt INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER)
target_compile_options(qp_qt INTERFACE -Wall -Wextra -Wno-unused-parameter)

add_library(qp_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
target_link_libraries(qp_pch PUBLIC qp_qt)
target_precompile_headers(qp_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/qp_pch.h)

function(qp_use_pch target)
  target_precompile_headers(${target} REUSE_FROM qp_pch)
endfunction()

# Unity build: a library compiles its files in batches, each batch one translation unit, so the
# precompiled header is loaded and the Qt inline code is compiled once per batch instead of once per
# file (on a file of a few dozen lines that is nearly all of its cost). Files of one library then share a
# translation unit: a name with internal linkage (anonymous namespace, static, const at namespace
# scope) must not repeat across the files of a library, or the file is left out of the batches
# (SKIP_UNITY). Off for a developer's build that wants one object per file: -DQP_UNITY_BUILD=OFF.
# The batch files include their sources by paths relative to the checkout (CMake's own unity build
# writes absolute ones), so the compiler cache, which drops the checkout's folder, shares the batches
# between checkouts as it shares single files.
option(QP_UNITY_BUILD "Compile the libraries in batches of files" ON)

function(_qp_unity target batch)
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(batched "")
  set(unity_sources "")
  set(content "")
  set(count 0)
  set(index 0)
  foreach(src ${ARGN})
    list(APPEND batched ${src})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL batch)
      file(CONFIGURE OUTPUT ${unity_dir}/unity_${index}.cpp CONTENT "${content}" @ONLY)
      list(APPEND unity_sources ${unity_dir}/unity_${index}.cpp)
      math(EXPR index "${index} + 1")
      set(count 0)
      set(content "")
    endif()
  endforeach()
  if(count GREATER 0)
    file(CONFIGURE OUTPUT ${unity_dir}/unity_${index}.cpp CONTENT "${content}" @ONLY)
    list(APPEND unity_sources ${unity_dir}/unity_${index}.cpp)
  endif()
  # The batched files stay sources of the library (for editors), compiled through their batch only.
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${unity_sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# qp_add_layer(<target> <folder> [DEPS ...] [UNITY <files per batch>] [SKIP_UNITY <file names>]):
# a shared library of every source below <folder>; UNITY 0 keeps one translation unit per file.
function(qp_add_layer target folder)
  cmake_parse_arguments(ARG "" "UNITY" "DEPS;SKIP_UNITY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  endif()
  add_library(${target} SHARED ${sources})
  # The folder and every folder below it (a layer's wings) are include folders of the layer.
  file(GLOB_RECURSE subfolders LIST_DIRECTORIES true ${folder}/*)
  set(include_folders ${folder})
  foreach(sub ${subfolders})
    if(IS_DIRECTORY ${sub})
      list(APPEND include_folders ${sub})
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${include_folders})
  target_link_libraries(${target} PUBLIC qp_qt ${ARG_DEPS})
  qp_use_pch(${target})
  if(QP_UNITY_BUILD AND ARG_UNITY)
    set(batched ${sources})
    list(FILTER batched INCLUDE REGEX "\\.cpp$")
    foreach(name ${ARG_SKIP_UNITY})
      set(skipped ${batched})
      list(FILTER skipped INCLUDE REGEX "/${name}$")
      if(NOT skipped)
        message(WARNING "${target}: SKIP_UNITY names ${name}, which is not a file of ${folder}")
      endif()
      list(REMOVE_ITEM batched ${skipped})
    endforeach()
    _qp_unity(${target} ${ARG_UNITY} ${batched})
  endif()
endfunction()

# A test program compiles at -O0 (it runs once, briefly; what it tests is the optimised libraries)
# against the tests' own precompiled header, which holds QtTest too (qp_test_pch, made in tests/, the
# folder every test program is declared in, since QtTest's definitions name that folder).
function(qp_use_test_pch target)
  target_compile_options(${target} PRIVATE -O0)
  target_precompile_headers(${target} REUSE_FROM qp_test_pch)
endfunction()

# The meta-object code of a test file: each test file ends with #include "<name>.moc" and declares its
# test classes in itself, so moc reads that file alone, without the include folders. Given the target's
# fifty include folders, moc also reads every header the test includes, and took about ten seconds a test
# for the same output; automoc is off for tests, which also spares each its autogen step and moc file.
function(qp_test_moc target src)
  set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  add_custom_command(OUTPUT ${moc_dir}/${target}.moc
                     COMMAND Qt6::moc ${src} -o ${moc_dir}/${target}.moc
                     DEPENDS ${src} Qt6::moc
                     COMMENT "moc ${target}" VERBATIM)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_sources(${target} PRIVATE ${moc_dir}/${target}.moc)
  target_include_directories(${target} PRIVATE ${moc_dir})
endfunction()

# qp_add_tests(<folder> LIBS ...): one QtTest executable per tst_*.cpp, registered with CTest.
function(qp_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${folder}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE qp_test_support ${ARG_LIBS})
    qp_use_test_pch(${name})
    qp_test_moc(${name} ${src})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QT_LOGGING_RULES=qt.qpa.*=false")
  endforeach()
endfunction()
