# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Installs the build folder BUILD_DIR under /usr into the staging root ROOT, made afresh, so
# that nothing an earlier install left there is taken for installed.
#
#   cmake -DBUILD_DIR=... -DROOT=... -P stage_install.cmake
file(REMOVE_RECURSE "${ROOT}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install ${BUILD_DIR}
        --prefix /usr
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
