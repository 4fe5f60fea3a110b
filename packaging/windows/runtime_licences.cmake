# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Finds the copyright files of the compiler's runtime pieces that a static link puts into the
# program: the MinGW-w64 runtime with its threads library (winpthreads), and GCC's libgcc and
# libstdc++. Each library is asked of the compiler that links, and the Debian package that
# holds it gives its copyright file, so the notes follow whatever the build really links.
#   NOMEROGRAF_MINGW_RUNTIME_COPYRIGHT, NOMEROGRAF_GCC_RUNTIME_COPYRIGHT: the files.
find_program(DPKG_QUERY dpkg-query REQUIRED)

function(nomerograf_copyright_of library result)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(REAL_PATH ${path} path)
    execute_process(COMMAND ${DPKG_QUERY} --search ${path}
        OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    # A package's doc folder may be a link to its source package's (gcc-mingw-w64-base).
    file(REAL_PATH /usr/share/doc/${package}/copyright copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "${library} (${package}) has no copyright file")
    endif()
    set(${result} ${copyright} PARENT_SCOPE)
endfunction()

nomerograf_copyright_of(libwinpthread.a winpthreads)
nomerograf_copyright_of(libmingw32.a mingw_runtime)
if(NOT winpthreads STREQUAL mingw_runtime)
    message(FATAL_ERROR "winpthreads (${winpthreads}) and the MinGW-w64 runtime "
        "(${mingw_runtime}) come from different packages; give each its own notes")
endif()
nomerograf_copyright_of(libstdc++.a libstdcxx)
nomerograf_copyright_of(libgcc.a libgcc)
if(NOT libstdcxx STREQUAL libgcc)
    message(FATAL_ERROR "libstdc++ (${libstdcxx}) and libgcc (${libgcc}) come from different "
        "copyright files; give each its own notes")
endif()
set(NOMEROGRAF_MINGW_RUNTIME_COPYRIGHT ${mingw_runtime})
set(NOMEROGRAF_GCC_RUNTIME_COPYRIGHT ${libgcc})
