# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a folder of src/ includes a header of a folder that stands above it in the order of
# docs/design.md, or a feature folder includes another's beyond the two sideways edges there.
# Folders on one level are peers; a lower level never includes a higher one.
cmake_minimum_required(VERSION 3.24)
set(levels
  "base"
  "notice keyring"
  "browser"
  "browser/webengine"
  "ui"
  "gamesite"
  "settings"
  "process"
  "trader"
  "chat"
  "login tray quickmagic blowgenerator flooders autodoc mercenaries friends chatjournal sets extrawindows"
  "app")
# A feature folder that reads a table another one keeps.
set(sideways "extrawindows>quickmagic" "sets>login")

set(level 0)
foreach(folders IN LISTS levels)
  string(REPLACE " " ";" folders "${folders}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

# The folder a path under src/ belongs to: browser/webengine is a folder of its own.
function(folder_of path out)
  if(path MATCHES "^browser/webengine/")
    set(${out} "browser/webengine" PARENT_SCOPE)
  elseif(path MATCHES "^([a-z]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT}/src ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
set(wrong "")
foreach(source IN LISTS sources)
  folder_of("${source}" from)
  if(NOT DEFINED level_of_${from})
    string(APPEND wrong "  ${source}: its folder has no place in the order\n")
    continue()
  endif()
  file(STRINGS ${ROOT}/src/${source} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
    folder_of("${header}" to)
    if(to STREQUAL "" OR to STREQUAL from OR NOT DEFINED level_of_${to})
      continue() # a header beside it, or one of the build's own
    endif()
    if(level_of_${to} LESS level_of_${from})
      continue()
    endif()
    if("${from}>${to}" IN_LIST sideways)
      continue()
    endif()
    string(APPEND wrong "  src/${source} includes ${header}\n")
  endforeach()
endforeach()
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "Includes against the folders' order (docs/design.md):\n${wrong}")
endif()
