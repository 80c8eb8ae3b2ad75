# Tests of the Windows build: GoogleTest built from Debian's sources with the cross compiler,
# and every test program run under wine, in a wine prefix of the build's own, with wine's
# logging off and without the parts of a desktop that it would set up in the home folder (menu
# entries) or fetch (Mono, Gecko).
set(LORIMAND_GOOGLETEST_SOURCE /usr/src/googletest/googletest
  CACHE PATH "GoogleTest's sources, built for the Windows tests")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# SYSTEM: the project's warnings are for its own code, not for GoogleTest's headers.
add_subdirectory(${LORIMAND_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
  SYSTEM)
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "")

# Linked statically, as the viewer is: wine finds no DLL of the cross compiler's.
add_link_options(-static)

if(CMAKE_CROSSCOMPILING)
  find_program(LORIMAND_WINE wine REQUIRED)
  set(LORIMAND_WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${LORIMAND_WINE_PREFIX} WINEDEBUG=-all
    "WINEDLLOVERRIDES=winemenubuilder.exe=d\;mscoree=d\;mshtml=d" ${LORIMAND_WINE})
  # The prefix is made once, before the first test (a few seconds); the tests need it.
  add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS windows)
endif()

# A test program of the Windows build as one test: each start under wine costs a fraction of a
# second, too much to spend on every case of a program.
function(lorimand_windows_test target)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES LABELS "windows;${ARGN}")
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
endfunction()
