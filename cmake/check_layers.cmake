# Fails when a source file includes a header of a layer above its own.
#
#   cmake -DSOURCE_DIR=<checkout> -P check_layers.cmake -- LAYER...
#
# Each LAYER is NAME=GLOB[,GLOB...], lowest first. The globs are relative to
# SOURCE_DIR and match files only: src/midi/* holds the files directly in
# src/midi, not those of src/midi/ports. A file of a layer may include headers
# of its own layer and of the layers listed before it; a file two layers name
# belongs to the first. A quoted include is
# looked for beside the including file, then under src/, then under
# SOURCE_DIR; one that names a file of the checkout outside every layer is
# refused too, one that names no file there (a system header) is left alone.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

set(layers)
set(after_dashes OFF)
math(EXPR last_arg "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last_arg})
  if(after_dashes)
    list(APPEND layers "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes ON)
  endif()
endforeach()
if(NOT layers)
  message(FATAL_ERROR "check_layers: no layers given after --")
endif()

# layer_of_<relative path> is the index of the file's layer.
set(layer_names)
set(checked_files)
set(index 0)
foreach(layer IN LISTS layers)
  if(NOT layer MATCHES "^([^=]+)=(.+)$")
    message(FATAL_ERROR "check_layers: \"${layer}\" is not NAME=GLOB[,GLOB...]")
  endif()
  set(name "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" globs "${CMAKE_MATCH_2}")
  list(TRANSFORM globs PREPEND "${SOURCE_DIR}/")
  file(GLOB files LIST_DIRECTORIES false ${globs})
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
    # A file belongs to the first layer that names it.
    if(DEFINED layer_of_${relative})
      continue()
    endif()
    set(layer_of_${relative} ${index})
    list(APPEND checked_files "${relative}")
  endforeach()
  list(APPEND layer_names "${name}")
  math(EXPR index "${index} + 1")
endforeach()

set(violations 0)
foreach(relative IN LISTS checked_files)
  set(own ${layer_of_${relative}})
  list(GET layer_names ${own} own_name)
  list(SUBLIST layer_names 0 ${own} allowed)
  list(APPEND allowed ${own_name})
  list(JOIN allowed ", " allowed)
  get_filename_component(folder "${SOURCE_DIR}/${relative}" DIRECTORY)

  # One list element per line: characters that CMake lists treat specially go
  # first, and each element keeps its newline so that empty lines count.
  file(READ "${SOURCE_DIR}/${relative}" text)
  string(REGEX REPLACE "[][;\\\\]" "" text "${text}")
  string(REPLACE "\n" "\n;" lines "${text}")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    set(found "")
    foreach(base "${folder}" "${SOURCE_DIR}/src" "${SOURCE_DIR}")
      if(EXISTS "${base}/${included}")
        cmake_path(SET candidate NORMALIZE "${base}/${included}")
        file(RELATIVE_PATH found "${SOURCE_DIR}" "${candidate}")
        break()
      endif()
    endforeach()
    if(found STREQUAL "")
      continue()
    endif()
    if(NOT DEFINED layer_of_${found})
      message(NOTICE "${relative}:${line_number}: includes \"${included}\", which is in no layer; "
                     "${own_name} may include only ${allowed}")
      math(EXPR violations "${violations} + 1")
    elseif(layer_of_${found} GREATER own)
      list(GET layer_names ${layer_of_${found}} found_name)
      message(NOTICE "${relative}:${line_number}: includes \"${included}\" of layer ${found_name}; "
                     "${own_name} may include only ${allowed}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "check_layers: ${violations} include(s) point up the layers or out of them")
endif()
