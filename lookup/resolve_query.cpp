// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "lookup/resolve_query.h"

#include "lookup/region_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lookup {
namespace {

// The classic algorithms, not the range ones: the C++ library of the browser build (emscripten's)
// lacks those.
constexpr std::size_t LongestTypedName =
    std::max_element(RegionTable.begin(), RegionTable.end(),
                     [](const RegionRow &shorter, const RegionRow &longer) {
                         return shorter.TypedName.size() < longer.TypedName.size();
                     })
        ->TypedName.size();

// Typed names in an open-addressing hash table built at compile time, so a query is compared with
// about one name instead of ninety. The hash reads the length and two characters, never more, so
// any query costs the same few steps; longer queries than the longest name never get this far.
constexpr std::size_t NameSlotCount = 256;

constexpr std::size_t NameSlotOf(std::u16string_view name)
{
    const std::size_t first = name.front();
    const std::size_t middle = name[name.size() / 2];
    return (name.size() * 9 + first * 21 + middle * 7) % NameSlotCount;
}

struct NameSlots
{
    std::array<std::uint8_t, NameSlotCount> RowNumber {}; // 0 marks a free slot
    std::size_t LongestProbe = 0;
};

constexpr NameSlots MakeNameSlots()
{
    NameSlots slots;
    for (std::size_t i = 0; i < RegionTable.size(); ++i) {
        std::size_t slot = NameSlotOf(RegionTable[i].TypedName);
        std::size_t probe = 1;
        for (; slots.RowNumber[slot] != 0; ++probe)
            slot = (slot + 1) % NameSlotCount;
        slots.RowNumber[slot] = std::uint8_t(i + 1);
        slots.LongestProbe = std::max(slots.LongestProbe, probe);
    }
    return slots;
}

constexpr NameSlots NameIndex = MakeNameSlots();
static_assert(NameIndex.LongestProbe <= 2, "choose a better spread for the name hash");

constexpr bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Same length and the same code units; memcmp compares whole words where the character-by-character
// traits loop of string_view would not.
bool SameText(std::u16string_view a, std::u16string_view b) noexcept
{
    return a.size() == b.size() &&
        (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

} // namespace

std::optional<std::u16string_view> ResolveQuery(std::u16string_view query) noexcept
{
    // Codes are "01" to "90", so the row follows from the two digits.
    if (query.size() == 2 && IsAsciiDigit(query[0]) && IsAsciiDigit(query[1])) {
        const int number = (query[0] - u'0') * 10 + (query[1] - u'0');
        if (number >= 1 && number <= int(RegionTable.size())) {
            const RegionRow &row = RowByNumber(number);
            if (row.Code == query)
                return row.Name;
        }
    }

    // Ordinal bounds, both exclusive; the comparison stops at the second character.
    if (query.compare(u"90") > 0 && query.compare(u"99") < 0)
        return ReserveAnswer;

    if (query == u"99")
        return NinetyNineAnswer;

    if (query.size() == 1 && query[0] >= u'1' && query[0] <= u'9')
        return SingleDigitAnswers[query[0] - u'1'];

    if (!query.empty() && query.size() <= LongestTypedName) {
        for (std::size_t slot = NameSlotOf(query); NameIndex.RowNumber[slot] != 0;
             slot = (slot + 1) % NameSlotCount) {
            const RegionRow &row = RowByNumber(NameIndex.RowNumber[slot]);
            if (SameText(row.TypedName, query))
                return row.CodeLabel;
        }
    }

    return std::nullopt;
}

} // namespace lookup
