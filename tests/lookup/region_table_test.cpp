// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "lookup/region_table.h"
#include "lookup/resolve_query.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using lookup::RegionRow;
using lookup::RegionTable;

std::u16string TwoDigits(int number)
{
    return {char16_t(u'0' + number / 10), char16_t(u'0' + number % 10)};
}

TEST(RegionTable, CodesRunFrom01To90InRowOrder)
{
    ASSERT_EQ(RegionTable.size(), 90u);
    int number = 1;
    for (const RegionRow &row : RegionTable) {
        EXPECT_EQ(row.Code, TwoDigits(number)) << "row " << number;
        ++number;
    }
}

TEST(RegionTable, CodeLabelIsTheCodeExceptForTheReserveRow)
{
    for (int number = 1; number <= 89; ++number)
        EXPECT_EQ(lookup::RowByNumber(number).CodeLabel, lookup::RowByNumber(number).Code)
            << "row " << number;
    EXPECT_EQ(lookup::RowByNumber(90).CodeLabel, u"90-99");
}

// The texts that deliberately differ are the easiest to "correct" by accident.
struct DivergentRow
{
    int Number;
    std::u16string_view Name, TypedName, ListName;
};

constexpr DivergentRow DivergentRows[] = {
    {4, u"Горный алтай", u"Горный Алтай", u"Горный алтай"},
    {12, u"Марийская Республика", u"Марийская Республика", u"Марийская республика"},
    {13, u"Мордовская Республика", u"Мордовская Республика", u"Мордовская республика"},
    {58, u"Пенезнская область", u"Пензенская область", u"Пензенская область"},
    {66, u"Екатеринбурская область", u"Екатеренбурская область", u"Екатиринбурская область"},
    {82, u"Корякский АО", u"Корятский АО", u"Корякский АО"},
    {85, u"Усть-Ордынский Бурятский АО", u"Усть-Ордынский Бурятский АО",
     u"Усть-Орынский Бурятский АО"},
    {88, u"Эвенский АО", u"Эвенский АО", u"Эвенкийский АО"},
};

TEST(RegionTable, OnlyTheEightDivergentRowsHaveDifferentTexts)
{
    std::set<int> divergent;
    for (const DivergentRow &expected : DivergentRows) {
        const RegionRow &row = lookup::RowByNumber(expected.Number);
        EXPECT_EQ(row.Name, expected.Name) << "row " << expected.Number;
        EXPECT_EQ(row.TypedName, expected.TypedName) << "row " << expected.Number;
        EXPECT_EQ(row.ListName, expected.ListName) << "row " << expected.Number;
        divergent.insert(expected.Number);
    }
    for (int number = 1; number <= 90; ++number) {
        if (divergent.count(number))
            continue;
        const RegionRow &row = lookup::RowByNumber(number);
        EXPECT_EQ(row.TypedName, row.Name) << "row " << number;
        EXPECT_EQ(row.ListName, row.Name) << "row " << number;
    }
}

TEST(RegionTable, KeepsItsOwnSpellings)
{
    EXPECT_EQ(lookup::RowByNumber(56).Name, u"Оренбурская область");
    EXPECT_EQ(lookup::RowByNumber(90).Name, u"Резерв МВД России");
    EXPECT_EQ(lookup::ReserveAnswer, u"Резерв МВД России");
    EXPECT_EQ(lookup::NinetyNineAnswer, u"Резерв МВД Росиии");
    EXPECT_NE(lookup::NinetyNineAnswer, lookup::RowByNumber(90).Name);
    EXPECT_EQ(lookup::NinetyNineAnswer.size(), lookup::RowByNumber(90).Name.size());
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_EQ(lookup::SingleDigitAnswers[digit - 1], u"Введите " + TwoDigits(digit));
}

// Names and codes can never be confused: every typed name starts with a Cyrillic letter, which
// orders above every digit, and no two rows share a typed name, so row order never decides.
TEST(RegionTable, TypedNamesAreDistinctAndStartWithACyrillicLetter)
{
    std::set<std::u16string_view> seen;
    for (int number = 1; number <= 90; ++number) {
        const std::u16string_view typed = lookup::RowByNumber(number).TypedName;
        ASSERT_FALSE(typed.empty()) << "row " << number;
        EXPECT_TRUE(typed.front() >= u'А' && typed.front() <= u'я') << "row " << number;
        EXPECT_TRUE(seen.insert(typed).second) << "row " << number;
    }
}

TEST(RegionTable, PositionIsRowNumberMinusOne)
{
    EXPECT_EQ(&lookup::RowAtPosition(0), &lookup::RowByNumber(1));
    EXPECT_EQ(&lookup::RowAtPosition(76), &lookup::RowByNumber(77));
    EXPECT_EQ(&lookup::RowAtPosition(89), &lookup::RowByNumber(90));
    EXPECT_EQ(lookup::RowAtPosition(89).ListName, u"Резерв МВД России");
}

// Out-of-range access is a programming error: debug builds stop at the assertion, release builds
// get an empty row instead of memory past the table. Where a test cannot die in a process of its
// own (the browser build, under node), only the release builds' side is checked.
#if GTEST_HAS_DEATH_TEST
#define EXPECT_DEBUG_STOP(statement) EXPECT_DEBUG_DEATH(statement, "out of range")
#elif defined(NDEBUG)
#define EXPECT_DEBUG_STOP(statement) statement
#endif

TEST(RegionTableDeathTest, OutOfRangeAccessNeverReadsPastTheTable)
{
#ifndef EXPECT_DEBUG_STOP
    GTEST_SKIP() << "a debug build without death tests would stop here";
#else
    for (int number : {0, 91, -1, 1 << 30}) {
        const RegionRow *row = nullptr;
        EXPECT_DEBUG_STOP(row = &lookup::RowByNumber(number));
        if (row) {
            EXPECT_TRUE(row->Code.empty() && row->Name.empty() && row->CodeLabel.empty());
        }
    }
    for (int position : {-1, 90, -(1 << 30)}) {
        const RegionRow *row = nullptr;
        EXPECT_DEBUG_STOP(row = &lookup::RowAtPosition(position));
        if (row) {
            EXPECT_TRUE(row->ListName.empty() && row->CodeLabel.empty());
        }
    }
#endif
}

} // namespace
