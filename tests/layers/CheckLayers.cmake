# The layers of the source tree, checked on every source file: a folder never
# includes a folder above it (core/linear/ nothing of core/ but itself), and
# the model (core/, elements/) includes no Qt.
#   cmake -DROOT=<source tree> -P CheckLayers.cmake
# Prints every include that breaks a rule and fails when there is one.
cmake_minimum_required(VERSION 3.25)

set(windows graph graph3d detail settings)
# folder -> the folders it must not include
set(forbid_core elements platform widgets grid app ${windows})
set(forbid_elements platform widgets grid app ${windows})
set(forbid_platform elements widgets grid app ${windows})
set(forbid_widgets app ${windows})
set(forbid_grid app ${windows})
foreach(w ${windows})
  set(forbid_${w} app)
endforeach()
set(qt_free core elements)

set(faults 0)
foreach(folder core elements platform widgets grid ${windows})
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(src ${sources})
    file(STRINGS ${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      set(bad "")
      if(line MATCHES "[<\"]([A-Za-z0-9_]+)/" AND CMAKE_MATCH_1 IN_LIST forbid_${folder})
        set(bad "${CMAKE_MATCH_1}/ is above ${folder}/")
      elseif(folder IN_LIST qt_free AND line MATCHES "<Q[A-Za-z]*>|<Qt")
        set(bad "${folder}/ is plain C++ without Qt")
      endif()
      if(bad)
        file(RELATIVE_PATH rel ${ROOT} ${src})
        message("${rel}: ${line}  (${bad})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

# core/linear/ is a library below the rest of core/: it includes nothing of
# core/ but core/linear/, by name or by a path up.
file(GLOB_RECURSE sources ${ROOT}/core/linear/*.h ${ROOT}/core/linear/*.cpp)
foreach(src ${sources})
  file(STRINGS ${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if((line MATCHES "[<\"]core/" AND NOT line MATCHES "[<\"]core/linear/") OR line MATCHES "[<\"]\\.\\./")
      file(RELATIVE_PATH rel ${ROOT} ${src})
      message("${rel}: ${line}  (core/ is above core/linear/)")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
