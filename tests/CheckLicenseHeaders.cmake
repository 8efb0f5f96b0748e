# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a source of the project does not open with its licence header.
file(GLOB_RECURSE sources
  ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/src/*.js
  ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cmake
  ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h
  ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h
  ${ROOT}/scripts/*.sh
  ${ROOT}/packaging/*.cmake ${ROOT}/data/*.desktop)
file(GLOB_RECURSE lists ${ROOT}/src/CMakeLists.txt ${ROOT}/tests/CMakeLists.txt
  ${ROOT}/tools/CMakeLists.txt ${ROOT}/bench/CMakeLists.txt ${ROOT}/packaging/CMakeLists.txt)
list(APPEND sources ${lists} ${ROOT}/CMakeLists.txt)
# AppStream wants the metadata under a permissive licence of its own.
file(GLOB metadata ${ROOT}/data/*.metainfo.xml.in)
set(missing "")
function(check_header files licence)
  foreach(file IN LISTS files)
    # The header stands in the first lines (after a script's "#!" line or an XML declaration).
    file(STRINGS ${file} head LIMIT_COUNT 4)
    string(FIND "${head}" "SPDX-License-Identifier: ${licence}" at)
    if(at EQUAL -1)
      string(APPEND missing "  ${file} (SPDX-License-Identifier: ${licence})\n")
    endif()
  endforeach()
  set(missing "${missing}" PARENT_SCOPE)
endfunction()
check_header("${sources}" GPL-3.0-or-later)
check_header("${metadata}" CC0-1.0)
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "No licence header in:\n${missing}")
endif()
