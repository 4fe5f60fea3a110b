// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// Time per ResolveQuery call and heap allocations per call, for a fixed mix of hits and misses.
// Each case reports the median of 15 repetitions; "allocs" must stay 0.
#include "lookup/resolve_query.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long> allocations {0};
}

// Counting every allocation in the process shows whether a lookup ever touches the heap.
void *operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

struct Query
{
    const char *Label;
    std::u16string Text;
};

std::u16string Repeated(std::u16string_view head, std::size_t length, char16_t fill)
{
    std::u16string text(head);
    text.resize(length, fill);
    return text;
}

const std::vector<Query> &Queries()
{
    static const std::vector<Query> queries = {
        {"code_first", u"01"},
        {"code_moscow", u"77"},
        {"code_ninety", u"90"},
        {"reserve", u"95"},
        {"reserve_three_chars", u"905"},
        {"ninety_nine", u"99"},
        {"single_digit", u"7"},
        {"name_short", u"Москва"},
        {"name_common_length", u"Саратовская область"},
        {"name_longest", u"Усть-Ордынский Бурятский АО"},
        {"name_reserve", u"Резерв МВД России"},
        {"miss_empty", u""},
        {"miss_code_like", u"00"},
        {"miss_answered_name", u"Пенезнская область"},
        {"miss_case", u"МОСКВА"},
        {"miss_40_chars", Repeated(u"Московская область и ", 40, u'ж')},
        {"miss_1k", Repeated(u"Москва", 1024, u' ')},
        {"miss_64k", Repeated(u"", 65536, u'9')},
        {"miss_1m", Repeated(u"Москва", 1 << 20, u'а')},
        {"reserve_1m", Repeated(u"90", 1 << 20, u'0')},
    };
    return queries;
}

void ResolveOne(benchmark::State &state, const std::u16string *query)
{
    const std::u16string_view view = *query;
    const long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup::ResolveQuery(view));
    state.counters["allocs"] = double(allocations.load() - before);
    state.counters["chars"] = double(view.size());
}

// The mix cycles through every case of up to 40 characters, so branch prediction cannot learn one.
void ResolveMix(benchmark::State &state)
{
    std::vector<std::u16string_view> mix;
    for (const Query &query : Queries())
        if (query.Text.size() <= 40)
            mix.push_back(query.Text);
    const long before = allocations.load();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup::ResolveQuery(mix[next]));
        next = next + 1 == mix.size() ? 0 : next + 1;
    }
    state.counters["allocs"] = double(allocations.load() - before);
}

const int registered = [] {
    for (const Query &query : Queries())
        benchmark::RegisterBenchmark((std::string("ResolveQuery/") + query.Label).c_str(),
                                     ResolveOne, &query.Text)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ResolveQuery/mix_up_to_40_chars", ResolveMix)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
