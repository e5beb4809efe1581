# Measurement only: logs the CPU time of every compile, link and moc run of a build, by step, for
# sum-steps.py. Use it in a build folder of its own (the compiler cache stays out of the way):
#   cmake -S . -B build-time -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_PROJECT_INCLUDE=$PWD/cmake/buildtime/QpStepTimes.cmake
#   CCACHE_DISABLE=1 /usr/bin/time -v -o build-time/build.time cmake --build build-time --parallel 2
#   python3 cmake/buildtime/sum-steps.py build-time build-time/build.time
set(_qp_step_time ${CMAKE_CURRENT_LIST_DIR}/step-time)
file(WRITE ${CMAKE_BINARY_DIR}/qp-step-compile "#!/bin/sh\nexec '${_qp_step_time}' compile ccache \"$@\"\n")
file(WRITE ${CMAKE_BINARY_DIR}/qp-step-link "#!/bin/sh\nexec '${_qp_step_time}' link \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/qp-step-compile ${CMAKE_BINARY_DIR}/qp-step-link
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The project takes ccache as its compiler launcher: the compile wrapper stands in its place.
set(CCACHE_PROGRAM ${CMAKE_BINARY_DIR}/qp-step-compile CACHE FILEPATH "" FORCE)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_BINARY_DIR}/qp-step-link CACHE STRING "" FORCE)

# Every target with automoc runs moc through a wrapper (set once all targets exist).
function(_qp_step_moc dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/qp-step-moc)
    endif()
  endforeach()
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subs})
    _qp_step_moc(${s})
  endforeach()
endfunction()
function(_qp_step_moc_all)
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  if(NOT moc)
    get_target_property(moc Qt6::moc IMPORTED_LOCATION_RELEASE)
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/qp-step-moc "#!/bin/sh\nexec '${_qp_step_time}' moc '${moc}' \"$@\"\n")
  file(CHMOD ${CMAKE_BINARY_DIR}/qp-step-moc
       PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  _qp_step_moc(${CMAKE_SOURCE_DIR})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _qp_step_moc_all)
