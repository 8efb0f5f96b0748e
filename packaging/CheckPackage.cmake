# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from a build tree into WORK, unpacks it there and checks what a
# player would get: the files and nothing else, the package's fields and dependencies,
# binaries that are stripped and keep no path into the build tree, metadata that agrees with
# the installed tree, and the program answering --version from the unpacked copy.
# cmake -DCPACK=... -DCONFIG=<build>/CPackConfig.cmake -DWORK=<dir> -DVERSION=... -DAPP_ID=...
#       -DICON_SIZES=16,22,... -DBUILD_DIR=<build> -DREADELF=... -DAPPSTREAMCLI=... -P CheckPackage.cmake
# Every check runs; the failures are listed together at the end.
cmake_minimum_required(VERSION 3.24)

set(failures "")
macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/out ${WORK}/root)

execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${WORK}/out
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(deb ${WORK}/out/vatrel_${VERSION}_${arch}.deb)
file(GLOB debs ${WORK}/out/*.deb)
if(NOT debs STREQUAL deb)
  message(FATAL_ERROR "Expected the one package ${deb}, cpack made: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -x ${deb} ${WORK}/root COMMAND_ERROR_IS_FATAL ANY)
set(root ${WORK}/root)

# The files, exactly: no test, benchmark, library or anything else slips in.
set(expected
  usr/bin/vatrel
  usr/bin/vatrel-gamesim
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  usr/share/doc/vatrel/LICENSE
  usr/share/doc/vatrel/README.md)
string(REPLACE "," ";" sizes "${ICON_SIZES}")
if(sizes STREQUAL "")
  fail("no icon sizes were given")
endif()
foreach(size IN LISTS sizes)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
foreach(file IN LISTS expected)
  if(NOT file IN_LIST found)
    fail("missing: /${file}")
  endif()
endforeach()
foreach(file IN LISTS found)
  if(NOT file IN_LIST expected)
    fail("not ours to install: /${file}")
  endif()
endforeach()

# The control fields; Depends holds what dpkg-shlibdeps found and what it cannot see.
function(control_field name out)
  execute_process(COMMAND dpkg-deb -f ${deb} ${name} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
foreach(pair "Package=vatrel" "Version=${VERSION}" "Architecture=${arch}" "Section=games"
             "Maintainer=The Vatrel developers" "Homepage=https://vatrel.org/")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 want)
  control_field(${name} value)
  if(NOT value STREQUAL want)
    fail("${name} is \"${value}\", not \"${want}\"")
  endif()
endforeach()
control_field(Description description)
if(description STREQUAL "")
  fail("no Description")
endif()
control_field(Depends depends)
string(REPLACE ", " ";" depends_list "${depends}")
list(TRANSFORM depends_list REPLACE " .*" "")
foreach(package libqt6webenginecore6-bin qt6-qpa-plugins libqt6webenginecore6 libqt6widgets6
                libc6)
  if(NOT package IN_LIST depends_list)
    fail("Depends lacks ${package}: ${depends}")
  endif()
endforeach()

# The programs: stripped, and no rpath into the build tree (they are meant to run from /usr).
foreach(program vatrel vatrel-gamesim)
  set(path ${root}/usr/bin/${program})
  if(NOT EXISTS ${path})
    continue()
  endif()
  execute_process(COMMAND ${READELF} --wide --sections --dynamic ${path}
    OUTPUT_VARIABLE elf COMMAND_ERROR_IS_FATAL ANY)
  if(elf MATCHES "\\.symtab|\\.debug_")
    fail("${program} is not stripped")
  endif()
  string(REGEX MATCHALL "\\((RPATH|RUNPATH)\\)[^\n]*" paths "${elf}")
  foreach(entry IN LISTS paths)
    string(FIND "${entry}" "${BUILD_DIR}" at)
    if(NOT at EQUAL -1 OR entry MATCHES "\\$ORIGIN")
      fail("${program} keeps a path of its build: ${entry}")
    endif()
    # An empty element is the current directory to the loader.
    if(entry MATCHES "\\[:|::|:\\]|\\[\\]")
      fail("${program} has an empty library path: ${entry}")
    endif()
  endforeach()
endforeach()

# The metadata names a desktop entry and an icon that the package really installs.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${root}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("appstreamcli validate-tree:\n${output}")
endif()

# The unpacked program answers --version without a display and without starting a browser.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          ${root}/usr/bin/vatrel --version
  TIMEOUT 60 RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT output STREQUAL "vatrel ${VERSION}")
  fail("usr/bin/vatrel --version ended with ${result}, printed \"${output}\" (want \"vatrel ${VERSION}\"); stderr:\n${errors}")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The package ${deb} is not right:\n${failures}")
endif()
file(REMOVE_RECURSE ${WORK})
