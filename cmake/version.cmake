# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# The version as the program and its package show it (the file version is PROJECT_VERSION).
# CMakeLists.txt includes this file; scripts that work without a build folder (the release,
# the package checks, the Windows build) ask it with `cmake -P cmake/version.cmake`, which
# prints the version alone.
set(NOMEROGRAF_DISPLAY_VERSION "1.00")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${NOMEROGRAF_DISPLAY_VERSION}")
endif()
