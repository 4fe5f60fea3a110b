#include "lookup/resolve_query.h"

#include "lookup/region_table.h"

#include <algorithm>
#include <cstdint>

namespace lookup {
namespace {

constexpr std::size_t LongestTypedName = std::ranges::max(
    RegionTable, {}, [](const RegionRow &row) { return row.TypedName.size(); })
                                             .TypedName.size();

// Rows grouped by the length of their typed name, in row order within a group, so a query is
// compared only with the names of its own length (a long query is rejected by its length alone).
struct NamesByLength
{
    std::array<std::uint8_t, LongestTypedName + 2> GroupStart {};
    std::array<std::uint8_t, RegionTable.size()> Rows {};
};

constexpr NamesByLength MakeNamesByLength()
{
    NamesByLength index;
    for (const RegionRow &row : RegionTable)
        ++index.GroupStart[row.TypedName.size() + 1];
    for (std::size_t length = 1; length < index.GroupStart.size(); ++length)
        index.GroupStart[length] += index.GroupStart[length - 1];
    auto next = index.GroupStart;
    for (std::size_t i = 0; i < RegionTable.size(); ++i)
        index.Rows[next[RegionTable[i].TypedName.size()]++] = std::uint8_t(i);
    return index;
}

constexpr NamesByLength NameIndex = MakeNamesByLength();

constexpr bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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

    if (query.size() <= LongestTypedName) {
        const std::size_t length = query.size();
        for (std::size_t i = NameIndex.GroupStart[length]; i < NameIndex.GroupStart[length + 1];
             ++i) {
            const RegionRow &row = RegionTable[NameIndex.Rows[i]];
            if (row.TypedName == query)
                return row.CodeLabel;
        }
    }

    return std::nullopt;
}

} // namespace lookup
