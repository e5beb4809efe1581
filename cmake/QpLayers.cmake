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

# qp_add_layer(<target> <folder> [DEPS ...]): a shared library of every source below <folder>.
function(qp_add_layer target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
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
endfunction()

# A test program compiles at -O0 (it runs once, briefly; what it tests is the optimised libraries)
# against the tests' own precompiled header, which holds QtTest too (qp_test_pch, made in tests/, the
# folder every test program is declared in, since QtTest's definitions name that folder). Its generated
# moc file is empty (each test includes its own .moc), so it skips the precompiled header, whose loading
# would cost more than compiling it.
function(qp_use_test_pch target)
  target_compile_options(${target} PRIVATE -O0)
  target_precompile_headers(${target} REUSE_FROM qp_test_pch)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QT_LOGGING_RULES=qt.qpa.*=false")
  endforeach()
endfunction()
