// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cassert>
#include <string_view>

namespace lookup {

// One region of the plate-code table. All texts are constants with static storage, so views
// handed out by the table stay valid for the whole run.
struct RegionRow
{
    std::u16string_view Code;
    std::u16string_view Name;      // answered for Code
    std::u16string_view TypedName; // the one text answered with CodeLabel
    std::u16string_view ListName;  // entry in the region list
    std::u16string_view CodeLabel; // shown when the row is found by name or picked in the list
};

namespace detail {
// Most rows use one text for all three names and show their own code.
constexpr RegionRow Region(std::u16string_view code, std::u16string_view name)
{
    return {code, name, name, name, code};
}
} // namespace detail

// The order is part of the data: lookups try rows in this order and the region list shows them in
// it. The spellings are the program's own and are kept as they are, odd ones included.
inline constexpr std::array<RegionRow, 90> RegionTable = {{
    detail::Region(u"01", u"Адыгея"),
    detail::Region(u"02", u"Башкирия"),
    detail::Region(u"03", u"Бурятия"),
    {u"04", u"Горный алтай", u"Горный Алтай", u"Горный алтай", u"04"},
    detail::Region(u"05", u"Дагестан"),
    detail::Region(u"06", u"Ингушетия"),
    detail::Region(u"07", u"Кабардино-Балкария"),
    detail::Region(u"08", u"Калмыкия"),
    detail::Region(u"09", u"Карачаево-Черкесия"),
    detail::Region(u"10", u"Карелия"),
    detail::Region(u"11", u"Коми"),
    {u"12", u"Марийская Республика", u"Марийская Республика", u"Марийская республика", u"12"},
    {u"13", u"Мордовская Республика", u"Мордовская Республика", u"Мордовская республика", u"13"},
    detail::Region(u"14", u"Якутия"),
    detail::Region(u"15", u"Северная Осетия"),
    detail::Region(u"16", u"Татарстан"),
    detail::Region(u"17", u"Тува"),
    detail::Region(u"18", u"Удмуртия"),
    detail::Region(u"19", u"Хакасия"),
    detail::Region(u"20", u"Чечня"),
    detail::Region(u"21", u"Чувашия"),
    detail::Region(u"22", u"Алтайский край"),
    detail::Region(u"23", u"Краснодарский край"),
    detail::Region(u"24", u"Красноярский край"),
    detail::Region(u"25", u"Приморский край"),
    detail::Region(u"26", u"Ставропольский край"),
    detail::Region(u"27", u"Хабаровский край"),
    detail::Region(u"28", u"Амурская область"),
    detail::Region(u"29", u"Архангельская область"),
    detail::Region(u"30", u"Астраханская область"),
    detail::Region(u"31", u"Белгородская область"),
    detail::Region(u"32", u"Брянская область"),
    detail::Region(u"33", u"Владимирская область"),
    detail::Region(u"34", u"Волгоградская область"),
    detail::Region(u"35", u"Вологодская область"),
    detail::Region(u"36", u"Воронежская область"),
    detail::Region(u"37", u"Ивановская область"),
    detail::Region(u"38", u"Иркутская область"),
    detail::Region(u"39", u"Калининградская область"),
    detail::Region(u"40", u"Калужская область"),
    detail::Region(u"41", u"Камчатская область"),
    detail::Region(u"42", u"Кемеровская область"),
    detail::Region(u"43", u"Кировская область"),
    detail::Region(u"44", u"Костромская область"),
    detail::Region(u"45", u"Курганская область"),
    detail::Region(u"46", u"Курская область"),
    detail::Region(u"47", u"Ленинградская область"),
    detail::Region(u"48", u"Липецкая область"),
    detail::Region(u"49", u"Магаданская область"),
    detail::Region(u"50", u"Московская область"),
    detail::Region(u"51", u"Мурманская область"),
    detail::Region(u"52", u"Нижегородская область"),
    detail::Region(u"53", u"Новгородская область"),
    detail::Region(u"54", u"Новосибирская область"),
    detail::Region(u"55", u"Омская область"),
    detail::Region(u"56", u"Оренбурская область"),
    detail::Region(u"57", u"Орловская область"),
    {u"58", u"Пенезнская область", u"Пензенская область", u"Пензенская область", u"58"},
    detail::Region(u"59", u"Пермская область"),
    detail::Region(u"60", u"Псковская область"),
    detail::Region(u"61", u"Ростовская область"),
    detail::Region(u"62", u"Рязанская область"),
    detail::Region(u"63", u"Самарская область"),
    detail::Region(u"64", u"Саратовская область"),
    detail::Region(u"65", u"Сахалинская область"),
    {u"66", u"Екатеринбурская область", u"Екатеренбурская область", u"Екатиринбурская область",
     u"66"},
    detail::Region(u"67", u"Смоленская область"),
    detail::Region(u"68", u"Тамбовская область"),
    detail::Region(u"69", u"Тверская область"),
    detail::Region(u"70", u"Томская область"),
    detail::Region(u"71", u"Тульская область"),
    detail::Region(u"72", u"Тюменская область"),
    detail::Region(u"73", u"Ульяновская область"),
    detail::Region(u"74", u"Челябинская область"),
    detail::Region(u"75", u"Читинская область"),
    detail::Region(u"76", u"Ярославская область"),
    detail::Region(u"77", u"Москва"),
    detail::Region(u"78", u"Санкт-Петербург"),
    detail::Region(u"79", u"Еврейская АО"),
    detail::Region(u"80", u"Агинский Бурятский АО"),
    detail::Region(u"81", u"Коми-Пермяцкий АО"),
    {u"82", u"Корякский АО", u"Корятский АО", u"Корякский АО", u"82"},
    detail::Region(u"83", u"Ненецкий АО"),
    detail::Region(u"84", u"Таймырский АО"),
    {u"85", u"Усть-Ордынский Бурятский АО", u"Усть-Ордынский Бурятский АО",
     u"Усть-Орынский Бурятский АО", u"85"},
    detail::Region(u"86", u"Ханты-Мансийский АО"),
    detail::Region(u"87", u"Чукотский АО"),
    {u"88", u"Эвенский АО", u"Эвенский АО", u"Эвенкийский АО", u"88"},
    detail::Region(u"89", u"Ямало-Ненецкий АО"),
    // The last code stands for the whole reserve range, and says so where it is shown.
    {u"90", u"Резерв МВД России", u"Резерв МВД России", u"Резерв МВД России", u"90-99"},
}};

// Answers that belong to no row.
inline constexpr std::u16string_view ReserveAnswer = u"Резерв МВД России";
inline constexpr std::u16string_view NinetyNineAnswer = u"Резерв МВД Росиии";
inline constexpr std::array<std::u16string_view, 9> SingleDigitAnswers = {
    u"Введите 01", u"Введите 02", u"Введите 03", u"Введите 04", u"Введите 05",
    u"Введите 06", u"Введите 07", u"Введите 08", u"Введите 09",
};

// What an out-of-range request gets in a release build instead of a read past the table.
inline constexpr RegionRow NoRow {};

// Row by its position in the region list, 0 to 89.
constexpr const RegionRow &RowAtPosition(int position) noexcept
{
    const bool inRange = position >= 0 && position < int(RegionTable.size());
    assert(inRange && "region list position out of range");
    if (!inRange)
        return NoRow;
    return RegionTable[position];
}

// Row by its number, 1 to 90, the number its code spells; out of range as RowAtPosition is. A
// number below 1 goes to position -1, as number - 1 would overflow for the lowest int.
constexpr const RegionRow &RowByNumber(int number) noexcept
{
    return RowAtPosition(number >= 1 ? number - 1 : -1);
}

} // namespace lookup
