# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# The program's identity, declared once: its name, its reverse-DNS id, its version in the two
# forms it is given in, its author and the author's addresses. CMakeLists.txt includes this file
# before project(), the code reads it through the generated ui/identity.h, the packaging files
# through their .in templates, and scripts that work without a build folder (the release, the
# package checks, the Windows and web builds) ask it with
#     cmake -P cmake/identity.cmake [FIELD]
# which prints the one field (NAME, APP_ID, VERSION, DISPLAY_VERSION, AUTHOR, AUTHOR_EMAIL,
# HOMEPAGE, ...; DISPLAY_VERSION when none is named).

set(NOMEROGRAF_APP_NAME Nomerograf)
set(NOMEROGRAF_APP_NAME_RU "Номерограф")
# One reverse-DNS name ties together the running program, its menu entry, the software-centre
# record and the icon, so that desktops can match them up; the installed files are named by it.
set(NOMEROGRAF_APP_ID org.example.nomerograf)
# The four-part file version (PROJECT_VERSION, which Windows' resources carry) and the version
# as the program and its packages show it.
set(NOMEROGRAF_VERSION 1.0.0.0)
set(NOMEROGRAF_DISPLAY_VERSION "1.00")
set(NOMEROGRAF_AUTHOR "Зорвельд")
# The author's name in Latin letters, for the manual page where it is rendered without Cyrillic.
set(NOMEROGRAF_AUTHOR_LATIN "Zorvel'd")
# The author's addresses, shown in the About window and used as the package's contacts; a build
# may name others.
set(NOMEROGRAF_AUTHOR_EMAIL "author@example.org" CACHE STRING "Author's e-mail address")
set(NOMEROGRAF_HOMEPAGE "https://www.example.org/" CACHE STRING "Author's home page")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    # cmake -P FILE FIELD: the field is the argument after the file's name.
    set(field DISPLAY_VERSION)
    math(EXPR last "${CMAKE_ARGC} - 1")
    foreach(index RANGE 1 ${last})
        if(CMAKE_ARGV${index} STREQUAL "-P")
            math(EXPR index "${index} + 2")
            if(index LESS CMAKE_ARGC)
                set(field "${CMAKE_ARGV${index}}")
            endif()
            break()
        endif()
    endforeach()
    if(field STREQUAL "NAME")
        set(field APP_NAME)
    elseif(field STREQUAL "NAME_RU")
        set(field APP_NAME_RU)
    endif()
    if(NOT DEFINED NOMEROGRAF_${field})
        message(FATAL_ERROR "cmake/identity.cmake declares no ${field}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${NOMEROGRAF_${field}}")
endif()
