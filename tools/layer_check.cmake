# Fails when a source file of one layer includes a header of a layer above it,
# or one of the headers FORBIDDEN names (a path or a folder ending in "/").
# Run by the build before each layer's library:
#   cmake -DSOURCE_DIR=src -DLAYER=economy -DALLOWED="runtime;services;economy"
#         -DFORBIDDEN="runtime/widgets/" -DSTAMP=file -P layer_check.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files "${SOURCE_DIR}/${LAYER}/*.h" "${SOURCE_DIR}/${LAYER}/*.cpp")
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^#include \"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"/]+)/.*" "\\1" folder "${line}")
    if(folder STREQUAL line)
      continue()  # a header beside the file, not a folder of the tree
    endif()
    file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${file}")
    if(NOT folder IN_LIST ALLOWED)
      string(APPEND faults "\n  ${shown}: ${line} reaches up into ${folder}/")
    endif()
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    foreach(banned IN LISTS FORBIDDEN)
      string(FIND "${header}" "${banned}" at)
      if(at EQUAL 0)
        string(APPEND faults "\n  ${shown}: ${line} is the screen's; a game layer keeps values and raises broadcasts")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${LAYER}/ may include only ${ALLOWED}, and none of ${FORBIDDEN}:${faults}")
endif()
file(TOUCH "${STAMP}")
