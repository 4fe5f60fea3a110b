// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "lookup/resolve_query.h"

#include "lookup/region_table.h"

namespace lookup {

std::optional<std::u16string_view> ResolveQuery(std::u16string_view query) noexcept
{
    // The rules are tried in this order, and the first that matches answers. No two of them
    // match the same text, but the order is the program's documented behaviour and is kept.
    // Equality compares the lengths first, so a long query costs no more than a short one.

    // 1. A code, the rows in their order.
    for (const RegionRow &row : RegionTable) {
        if (query == row.Code)
            return row.Name;
    }

    // 2. The reserve range: ordinal, both bounds exclusive. The comparison stops at the second
    // character at the latest.
    if (query > u"90" && query < u"99")
        return ReserveAnswer;

    // 3. The upper bound the reserve range leaves out, with an answer of its own.
    if (query == u"99")
        return NinetyNineAnswer;

    // 4. A single digit, which is half a code.
    if (query.size() == 1 && query[0] >= u'1' && query[0] <= u'9')
        return SingleDigitAnswers[query[0] - u'1'];

    // 5. A name as the user types it, the rows in their order.
    for (const RegionRow &row : RegionTable) {
        if (query == row.TypedName)
            return row.CodeLabel;
    }

    return std::nullopt;
}

} // namespace lookup
