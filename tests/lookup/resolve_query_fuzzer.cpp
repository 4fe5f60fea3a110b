// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// Feeds arbitrary UTF-16 text to ResolveQuery and checks it against a plain reading of the rules:
// a linear scan over the table with ordinary string comparisons. Any difference, any answer that is
// not one of the table's own texts, or any memory error under the sanitizers stops the run.
#include "lookup/region_table.h"
#include "lookup/resolve_query.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::u16string_view> Reference(std::u16string_view query)
{
    for (const lookup::RegionRow &row : lookup::RegionTable)
        if (query == row.Code)
            return row.Name;
    if (query > u"90" && query < u"99")
        return lookup::ReserveAnswer;
    if (query == u"99")
        return lookup::NinetyNineAnswer;
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (query == std::u16string_view(&digit, 1))
            return lookup::SingleDigitAnswers[digit - u'1'];
    for (const lookup::RegionRow &row : lookup::RegionTable)
        if (query == row.TypedName)
            return row.CodeLabel;
    return std::nullopt;
}

bool IsTableText(std::u16string_view answer)
{
    if (answer == lookup::ReserveAnswer || answer == lookup::NinetyNineAnswer)
        return true;
    for (std::u16string_view prompt : lookup::SingleDigitAnswers)
        if (answer == prompt)
            return true;
    for (const lookup::RegionRow &row : lookup::RegionTable)
        if (answer == row.Name || answer == row.CodeLabel)
            return true;
    return false;
}

// The reserve range holds the texts "9" + "1".."8" + anything, and "90" + at least one more.
bool InReserveRange(std::u16string_view query)
{
    return query.size() >= 2 && query[0] == u'9' &&
        ((query[1] >= u'1' && query[1] <= u'8') || (query[1] == u'0' && query.size() >= 3));
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A heap copy of exactly the query's size (no small-string buffer), so reading one code unit
    // too far is caught by AddressSanitizer.
    std::vector<char16_t> text(size / sizeof(char16_t));
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    const std::u16string_view query(text.data(), text.size());

    const std::optional<std::u16string_view> answer = lookup::ResolveQuery(query);
    Check(answer == Reference(query));
    if (answer)
        Check(IsTableText(*answer));
    if (InReserveRange(query))
        Check(answer == lookup::ReserveAnswer);
    else if (answer == lookup::ReserveAnswer)
        Check(query == u"90");
    return 0;
}
