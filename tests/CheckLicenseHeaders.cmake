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
  ${ROOT}/scripts/*.sh)
file(GLOB_RECURSE lists ${ROOT}/src/CMakeLists.txt ${ROOT}/tests/CMakeLists.txt
  ${ROOT}/tools/CMakeLists.txt ${ROOT}/bench/CMakeLists.txt)
list(APPEND sources ${lists} ${ROOT}/CMakeLists.txt)
set(missing "")
foreach(source IN LISTS sources)
  # The header stands in the first lines (after a script's "#!" line).
  file(STRINGS ${source} head LIMIT_COUNT 4)
  string(FIND "${head}" "SPDX-License-Identifier: GPL-3.0-or-later" at)
  if(at EQUAL -1)
    string(APPEND missing "  ${source}\n")
  endif()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "No licence header (SPDX-License-Identifier: GPL-3.0-or-later) in:\n${missing}")
endif()
