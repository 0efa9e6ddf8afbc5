# Fails when a source file of one layer includes a header of a layer above it.
# Run by the build before each layer's library:
#   cmake -DSOURCE_DIR=src -DLAYER=economy -DALLOWED="runtime;services;economy" -DSTAMP=file -P layer_check.cmake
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
    if(NOT folder IN_LIST ALLOWED)
      file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${file}")
      string(APPEND faults "\n  ${shown}: ${line} reaches up into ${folder}/")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${LAYER}/ may include only ${ALLOWED}:${faults}")
endif()
file(TOUCH "${STAMP}")
