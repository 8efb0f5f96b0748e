# SPDX-FileCopyrightText: 2026 The Vatrel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from a build tree into WORK, unpacks it there and checks what a
# player would get: the files and nothing else, the package's fields and dependencies,
# binaries that are stripped and keep no path into the build tree, the spelling dictionaries
# whole, metadata that agrees with the installed tree, manual pages that render, Debian's own
# checker with nothing to say, the program answering --version from the unpacked copy, and a
# player's settings left alone by an install, an upgrade, a removal and a reinstall.
# cmake -DCPACK=... -DCONFIG=<build>/CPackConfig.cmake -DWORK=<dir> -DVERSION=... -DAPP_ID=...
#       -DICON_SIZES=16,22,... -DBUILD_DIR=<build> -DREADELF=... -DAPPSTREAMCLI=...
#       -DLINTIAN=... -DMAINTAINER=... -P CheckPackage.cmake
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
set(programs usr/games/vatrel usr/games/vatrel-gamesim usr/libexec/vatrel/vatrel-demo-config)
set(manual_pages
  usr/share/man/man6/vatrel.6.gz
  usr/share/man/man6/vatrel-gamesim.6.gz
  usr/share/man/ru/man6/vatrel.6.gz
  usr/share/man/ru/man6/vatrel-gamesim.6.gz)
set(expected
  ${programs}
  ${manual_pages}
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  usr/share/doc/vatrel/changelog.gz
  usr/share/doc/vatrel/copyright
  usr/share/doc/vatrel/README.md)
# The spell checker's dictionaries, one for each language the profile asks for.
set(dictionaries
  usr/share/vatrel/qtwebengine_dictionaries/ru-RU.bdic
  usr/share/vatrel/qtwebengine_dictionaries/en-US.bdic)
list(APPEND expected ${dictionaries})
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

# The dictionaries are whole, converted ones: the converter's format starts with "BDic", and a
# whole dictionary takes hundreds of kilobytes.
foreach(file IN LISTS dictionaries)
  if(NOT EXISTS ${root}/${file})
    continue()
  endif()
  file(READ ${root}/${file} magic LIMIT 4 HEX)
  file(SIZE ${root}/${file} size)
  if(NOT magic STREQUAL "42446963" OR size LESS 100000)
    fail("/${file} is no converted dictionary (${size} bytes, starting with the bytes ${magic})")
  endif()
endforeach()

# The control fields; Depends holds what dpkg-shlibdeps found and what it cannot see.
function(control_field name out)
  execute_process(COMMAND dpkg-deb -f ${deb} ${name} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
foreach(pair "Package=vatrel" "Version=${VERSION}" "Architecture=${arch}" "Section=games"
             "Maintainer=${MAINTAINER}" "Homepage=https://vatrel.org/")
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
foreach(package libqt6webenginecore6-bin qt6-qpa-plugins libqt6sql6-sqlite libqt6webenginecore6
                libqt6widgets6 libqt6keychain1 libsecret-1-0 libc6)
  if(NOT package IN_LIST depends_list)
    fail("Depends lacks ${package}: ${depends}")
  endif()
endforeach()
control_field(Recommends recommends)
if(NOT recommends MATCHES "gnome-keyring")
  fail("Recommends names no Secret Service provider: ${recommends}")
endif()

# The programs: stripped, and no rpath into the build tree (they are meant to run from /usr).
foreach(program IN LISTS programs)
  set(path ${root}/${program})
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
          ${root}/usr/games/vatrel --version
  TIMEOUT 60 RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT output STREQUAL "vatrel ${VERSION}")
  fail("usr/games/vatrel --version ended with ${result}, printed \"${output}\" (want \"vatrel ${VERSION}\"); stderr:\n${errors}")
endif()

# Debian's checker, as a packager runs it: no error and no warning; and among its notes, none
# that a program was built without Debian's hardening flags.
execute_process(COMMAND ${LINTIAN} -I --tag-display-limit 0 ${deb}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX MATCHALL "(^|\n)([EW]: |I: [^\n]*hardening-)[^\n]*" tags "${output}")
if(NOT tags STREQUAL "")
  string(REPLACE ";" "" tags "${tags}")
  fail("lintian:${tags}")
endif()
if(NOT result EQUAL 0 AND tags STREQUAL "")
  fail("lintian ended with ${result}:\n${output}${errors}")
endif()

# Each manual page renders without a warning from man and groff.
foreach(page IN LISTS manual_pages)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
            man --warnings -E UTF-8 -l ${root}/${page}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "vatrel")
    fail("man -l /${page} ended with ${result}:\n${warnings}")
  endif()
endforeach()

# No maintainer script: nothing the package runs could reach a player's folders.
file(MAKE_DIRECTORY ${WORK}/control)
execute_process(COMMAND dpkg-deb -e ${deb} ${WORK}/control COMMAND_ERROR_IS_FATAL ANY)
file(GLOB control_files RELATIVE ${WORK}/control ${WORK}/control/*)
list(SORT control_files)
if(NOT control_files STREQUAL "control;md5sums")
  fail("the control archive holds more than control and md5sums: ${control_files}")
endif()

# Installed, upgraded to a newer build, removed and installed again in a system of its own: the
# programs come and go, a player's settings stay byte for byte.
set(newer_version ${VERSION}.1)
file(READ ${CONFIG} config_text)
string(REPLACE "\"${VERSION}\"" "\"${newer_version}\"" config_text "${config_text}")
file(WRITE ${WORK}/newer/CPackConfig.cmake "${config_text}")
execute_process(COMMAND ${CPACK} -G DEB --config ${WORK}/newer/CPackConfig.cmake -B ${WORK}/newer
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(newer_deb ${WORK}/newer/vatrel_${newer_version}_${arch}.deb)
if(NOT result EQUAL 0 OR NOT EXISTS ${newer_deb})
  fail("the newer package was not built (${result}):\n${output}")
else()
  set(system ${WORK}/system)
  file(MAKE_DIRECTORY ${system}/var/lib/dpkg/info ${system}/var/lib/dpkg/updates
       ${system}/var/lib/dpkg/triggers ${system}/var/log)
  file(TOUCH ${system}/var/lib/dpkg/status ${system}/var/lib/dpkg/available)
  set(settings ${system}/home/player/.config/${APP_ID})
  file(WRITE ${settings}/options.vtl "the player's characters\r\n")
  file(WRITE ${settings}/friends.vtl "Ann\r\nhealer\r\n")
  # Each file of the player's settings with its checksum.
  function(settings_sums out)
    file(GLOB_RECURSE files ${settings}/*)
    set(sums "")
    foreach(file IN LISTS files)
      file(SHA256 ${file} sum)
      string(APPEND sums "${file} ${sum}\n")
    endforeach()
    set(${out} "${sums}" PARENT_SCOPE)
  endfunction()
  settings_sums(before)
  function(dpkg)
    execute_process(
      COMMAND dpkg --root=${system} --force-not-root --force-depends --log=/dev/null ${ARGN}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      fail("dpkg ${ARGN} ended with ${result}:\n${output}")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
  endfunction()
  dpkg(--install ${deb})
  dpkg(--install ${newer_deb})
  execute_process(COMMAND dpkg-query --root=${system} -W -f=\${Version} vatrel
    OUTPUT_VARIABLE installed)
  if(NOT installed STREQUAL newer_version)
    fail("after the upgrade dpkg knows version \"${installed}\", not ${newer_version}")
  endif()
  dpkg(--remove vatrel)
  if(EXISTS ${system}/usr/games/vatrel)
    fail("the removal left /usr/games/vatrel")
  endif()
  dpkg(--install ${newer_deb})
  if(NOT EXISTS ${system}/usr/games/vatrel)
    fail("the reinstall brought no /usr/games/vatrel")
  endif()
  settings_sums(after)
  if(NOT after STREQUAL before)
    fail("the player's settings changed:\nbefore\n${before}after\n${after}")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The package ${deb} is not right:\n${failures}")
endif()
file(REMOVE_RECURSE ${WORK})
