#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT
import sys
from desktop_session import run_table_test
TABLE = {"windows": None}
def main():
    pass
if __name__ == "__main__":
    run_table_test(main, TABLE)
