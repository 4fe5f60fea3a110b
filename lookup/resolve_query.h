// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

namespace lookup {

// Answers a query typed by the user: the region name for a code, the code for a region name, the
// reserve texts for the reserve range, a prompt for a lone digit, and nothing otherwise.
// Comparison is exact and ordinal. The answer views the constant table storage, which outlives
// every caller. Any text of any length is fine: only its first characters and its length are
// ever looked at, and nothing is allocated.
std::optional<std::u16string_view> ResolveQuery(std::u16string_view query) noexcept;

} // namespace lookup
