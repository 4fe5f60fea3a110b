// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#include "lookup/resolve_query.h"

#include "lookup/region_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using lookup::ResolveQuery;

// Gives nullopt the return type of ResolveQuery, so both sides of an EXPECT_EQ have one type and
// the tables below can use it directly as an Answer.
constexpr std::optional<std::u16string_view> NoAnswer = std::nullopt;

// One query with the answer expected for it. The query owns its text, but the answer is only a
// view, so it has to be given as a literal or other storage that lasts until the tests run.
struct QueryCase
{
    const char *Label; // the test's name
    // Must be built with the s suffix when the text holds a NUL: u"90\0"s has three units, while
    // the same literal without the suffix would stop at the NUL and test plain "90".
    std::u16string Query;
    std::optional<std::u16string_view> Answer;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const QueryCase &c, std::ostream *out)
{
    *out << c.Label;
}

// Adds nothing to the base: it only ties the case type to the one TEST_P body that the four tables
// below share.
class ResolveQueryCase : public testing::TestWithParam<QueryCase>
{
};

TEST_P(ResolveQueryCase, Answers)
{
    const QueryCase &c = GetParam();
    // Optionals are equal when both are empty or both hold equal text, so an engaged but empty
    // answer would not pass for NoAnswer.
    EXPECT_EQ(ResolveQuery(c.Query), c.Answer);
}

// Turns the label into the last part of the test's name, as in
// Codes/ResolveQueryCase.Answers/Moscow. GoogleTest needs these to be unique within one
// instantiation and free of spaces and punctuation; "Moscow" may appear under both Codes and Names
// because the prefix differs.
std::string CaseName(const testing::TestParamInfo<QueryCase> &info)
{
    return info.param.Label;
}

using namespace std::string_literals;

// Rule boundaries, in the order the rules are tried.
INSTANTIATE_TEST_SUITE_P(Codes, ResolveQueryCase,
                         testing::Values(QueryCase {"Empty", u"", NoAnswer},
                                         QueryCase {"FirstCode", u"01", u"Адыгея"},
                                         QueryCase {"Moscow", u"77", u"Москва"},
                                         QueryCase {"LastRegionCode", u"89", u"Ямало-Ненецкий АО"},
                                         QueryCase {"Ninety", u"90", u"Резерв МВД России"},
                                         QueryCase {"DoubleZero", u"00", NoAnswer},
                                         QueryCase {"LeadingZeroTwice", u"001", NoAnswer},
                                         QueryCase {"LeadingSpace", u" 01", NoAnswer},
                                         QueryCase {"TrailingSpace", u"01 ", NoAnswer},
                                         QueryCase {"ThreeDigits", u"100", NoAnswer},
                                         QueryCase {"Zero", u"0", NoAnswer}),
                         CaseName);

// The order is by code unit, with a prefix below any longer text. So "905" lies above "90", and
// "98 Москва" is settled below "99" at its second character. "990" is above "99" without equalling
// it, "9/" falls below "90" because '/' precedes '0', and "9:" lies above "99" because ':' follows
// '9'.
INSTANTIATE_TEST_SUITE_P(
    Reserve, ResolveQueryCase,
    testing::Values(QueryCase {"NinetyOne", u"91", u"Резерв МВД России"},
                    QueryCase {"NinetyEight", u"98", u"Резерв МВД России"},
                    QueryCase {"NinetyFollowedByDigit", u"905", u"Резерв МВД России"},
                    QueryCase {"NinetyFollowedBySpace", u"90 ", u"Резерв МВД России"},
                    QueryCase {"NinetyFollowedByNul", u"90\0"s, u"Резерв МВД России"},
                    QueryCase {"NinetyFiveFollowedByLetter", u"95А", u"Резерв МВД России"},
                    QueryCase {"NinetyEightFollowedByText", u"98 Москва", u"Резерв МВД России"},
                    QueryCase {"NinetyNine", u"99", u"Резерв МВД Росиии"},
                    QueryCase {"NinetyNineFollowedByDigit", u"990", NoAnswer},
                    QueryCase {"NineFollowedByLetter", u"9А", NoAnswer},
                    QueryCase {"NineFollowedByCharBelowZero", u"9/", NoAnswer},
                    QueryCase {"NineFollowedByCharAboveNine", u"9:", NoAnswer},
                    QueryCase {"NineFollowedByLoneSurrogate", u"9\xD800", NoAnswer},
                    QueryCase {"NineFollowedByFullWidthFive", u"9\uFF15", NoAnswer}),
    CaseName);

// The digit minus '1' indexes the prompts, so "5" takes entry 4. The full-width and Arabic-Indic
// digits pass the length test but not the '1' to '9' range; the digit with a combining mark is two
// units long and fails on length.
INSTANTIATE_TEST_SUITE_P(SingleDigits, ResolveQueryCase,
                         testing::Values(QueryCase {"One", u"1", u"Введите 01"},
                                         QueryCase {"Five", u"5", u"Введите 05"},
                                         QueryCase {"Nine", u"9", u"Введите 09"},
                                         QueryCase {"FullWidthOne", u"\uFF11", NoAnswer},
                                         QueryCase {"ArabicIndicOne", u"\u0661", NoAnswer},
                                         QueryCase {"OneWithCombiningMark", u"1\u0301", NoAnswer}),
                         CaseName);

// Names are matched exactly; the answered name of a row is not always the text that finds it.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveQueryCase,
    testing::Values(QueryCase {"Moscow", u"Москва", u"77"},
                    QueryCase {"MoscowLowerCase", u"москва", NoAnswer},
                    QueryCase {"MoscowUpperCase", u"МОСКВА", NoAnswer},
                    QueryCase {"MoscowTrailingSpace", u"Москва ", NoAnswer},
                    QueryCase {"MoscowLatinM", u"Mосква", NoAnswer},
                    QueryCase {"MoscowTrailingNul", u"Москва\0"s, NoAnswer},
                    QueryCase {"MoscowAfterRightToLeftMark", u"\u200FМосква", NoAnswer},
                    QueryCase {"ReserveName", u"Резерв МВД России", u"90-99"},
                    QueryCase {"NinetyNineAnswer", u"Резерв МВД Росиии", NoAnswer},
                    QueryCase {"GornyAltaiTyped", u"Горный Алтай", u"04"},
                    QueryCase {"GornyAltaiAnswered", u"Горный алтай", NoAnswer},
                    QueryCase {"PenzaTyped", u"Пензенская область", u"58"},
                    QueryCase {"PenzaAnswered", u"Пенезнская область", NoAnswer},
                    QueryCase {"YekaterinburgTyped", u"Екатеренбурская область", u"66"},
                    QueryCase {"YekaterinburgAnswered", u"Екатеринбурская область", NoAnswer},
                    QueryCase {"YekaterinburgListed", u"Екатиринбурская область", NoAnswer},
                    QueryCase {"KoryakTyped", u"Корятский АО", u"82"},
                    QueryCase {"KoryakAnswered", u"Корякский АО", NoAnswer},
                    QueryCase {"MariElTyped", u"Марийская Республика", u"12"},
                    QueryCase {"MariElListed", u"Марийская республика", NoAnswer},
                    QueryCase {"EvenkListed", u"Эвенкийский АО", NoAnswer},
                    QueryCase {"EvenkTyped", u"Эвенский АО", u"88"}),
    CaseName);

// Round trip for every row: the code's answer finds the row again, except where the table's
// answered name differs from its typed name.
TEST(ResolveQuery, AnswerForEachCodeFindsItsRowAgainUnlessTheTextsDiffer)
{
    for (const lookup::RegionRow &row : lookup::RegionTable) {
        // Stops at the first wrong row, since the way back means nothing if the way out failed.
        ASSERT_EQ(ResolveQuery(row.Code), row.Name);
        const auto back = ResolveQuery(row.Name);
        // Row 4 answers "Горный алтай" but is found by "Горный Алтай", so its own answer leads
        // nowhere. The other branch expects CodeLabel rather than Code because the two differ in
        // row 90: "90-99" against "90".
        if (row.Name != row.TypedName)
            EXPECT_EQ(back, NoAnswer) << "row " << std::string(row.Code.begin(), row.Code.end());
        else
            EXPECT_EQ(back, row.CodeLabel)
                << "row " << std::string(row.Code.begin(), row.Code.end());
    }
}

TEST(ResolveQuery, EveryTypedNameGivesItsCodeLabel)
{
    // Also reaches the rows the round trip can't, such as 58, which is found by "Пензенская
    // область" but answers with another spelling. It relies on typed names being distinct, as the
    // first matching row wins.
    for (const lookup::RegionRow &row : lookup::RegionTable)
        EXPECT_EQ(ResolveQuery(row.TypedName), row.CodeLabel);
}

// The window keeps showing an answer after the query text is gone, so the view must point into the
// table, not into the query.
TEST(ResolveQuery, AnswersViewTheTableNotTheQuery)
{
    std::u16string query = u"77";
    const auto name = ResolveQuery(query);
    ASSERT_TRUE(name);
    // Compares addresses, because equal text alone would not show where the view points.
    EXPECT_EQ(name->data(), lookup::RowByNumber(77).Name.data());

    // Now a name, to cover the other lookup direction, which returns CodeLabel instead of Name.
    query = u"Резерв МВД России";
    const auto label = ResolveQuery(query);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->data(), lookup::RowByNumber(90).CodeLabel.data());
    // The length stays the same, so the string is overwritten without needing a larger buffer; a
    // view into the query would now read x's.
    query.assign(query.size(), u'x');
    EXPECT_EQ(*label, u"90-99");
}

TEST(ResolveQuery, HugeQueriesAreDecidedByTheirFirstCharacters)
{
    // About a million Cyrillic letters, which order above every digit, so the text lies past the
    // reserve range and equals no table entry.
    std::u16string huge(1 << 20, u'а');
    EXPECT_EQ(ResolveQuery(huge), NoAnswer);
    // Each replacement swaps as many units as it inserts, so the length stays at 1 << 20. "90"
    // with a tail is above "90" and below "99", hence in the range.
    huge.replace(0, 2, u"90");
    EXPECT_EQ(ResolveQuery(huge), lookup::ReserveAnswer);
    // With a tail, "99" is neither below "99" nor equal to it, so both reserve rules pass it by.
    huge.replace(0, 2, u"99");
    EXPECT_EQ(ResolveQuery(huge), NoAnswer);
    // A name followed by anything is no longer the name.
    huge.replace(0, 6, u"Москва");
    EXPECT_EQ(ResolveQuery(huge), NoAnswer);
}

// Every character code a two-character query can start with: rule by rule, only ASCII digits can
// ever lead to a code or reserve answer.
TEST(ResolveQuery, OnlyAsciiDigitsFormCodes)
{
    // The counter is wider than char16_t on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would never end. Lone surrogates and NUL are covered too.
    for (char32_t first = 0; first <= 0xFFFF; ++first) {
        // The braces choose the initializer-list constructor, giving exactly two units even when
        // the first is NUL.
        const std::u16string query {char16_t(first), u'1'};
        const auto answer = ResolveQuery(query);
        // The second character is fixed at '1', so '0' makes "01" and row 1, '7' makes "71" and
        // row 7 * 10 + 1 = 71, and '9' makes "91", which has no row and falls in the reserve
        // range.
        if (first == u'0')
            EXPECT_EQ(answer, u"Адыгея");
        else if (first >= u'1' && first <= u'8')
            EXPECT_EQ(answer, lookup::RowByNumber(int(first - u'0') * 10 + 1).Name);
        else if (first == u'9')
            EXPECT_EQ(answer, lookup::ReserveAnswer);
        else
            EXPECT_EQ(answer, NoAnswer) << "first character U+" << std::hex << unsigned(first);
    }
}

} // namespace
