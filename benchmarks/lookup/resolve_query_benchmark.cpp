// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// Time per ResolveQuery call and heap allocations per call, for a fixed mix of hits and misses.
// Each case reports the median of 15 repetitions. After the table, each figure is set against
// its target, and a line that starts with MISSES names each one that falls short.
#include "lookup/resolve_query.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long> allocations {0};
}

// Counting every allocation in the process shows whether a lookup ever touches the heap. All kept
// out of line: inlined, the malloc and free inside them meet a delete or a new, and GCC warns of
// a mismatch.
[[gnu::noinline]] void *operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void *p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// A query answers once per button press and must never be what delays the next frame: whatever
// its length, well under a 60 Hz frame; as long as anything a person types, a thousandth of
// that, which leaves room for a plain scan of the table. No query may touch the heap.
constexpr double TypedLimitNs = 1e3;
constexpr double AnyLimitNs = 1e6;
constexpr std::size_t TypedLength = 40;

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

// The mix cycles through every typed case, so branch prediction cannot learn one.
void ResolveMix(benchmark::State &state)
{
    std::vector<std::u16string_view> mix;
    for (const Query &query : Queries())
        if (query.Text.size() <= TypedLength)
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

// The console table as usual, and each case's median time and mean allocations kept for the
// verdict: a mean above 0 means some repetition allocated, which a median could hide.
class VerdictReporter : public benchmark::ConsoleReporter
{
public:
    // The library's own console table: in colour on a terminal, counters after each line.
    VerdictReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.aggregate_name == "median")
                m_cases[name].MedianNs = run.GetAdjustedRealTime() *
                    (1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
            else if (run.aggregate_name == "mean")
                m_cases[name].MeanAllocations = run.counters.at("allocs").value;
        }
    }

    // Prints the targets, and one line for each figure that misses its target.
    void PrintVerdict() const
    {
        std::printf("targets: no heap allocation in any case; a median of at most %.0f ns for a "
                    "query of up to %zu characters (and the mix of them), %.0f ns for any\n",
                    TypedLimitNs, TypedLength, AnyLimitNs);
        int misses = 0;
        for (const auto &[name, figures] : m_cases) {
            const double limit = Typed(name) ? TypedLimitNs : AnyLimitNs;
            if (figures.MeanAllocations > 0) {
                std::printf("MISSES: %s allocates (%.3g allocations per repetition on average)\n",
                            name.c_str(), figures.MeanAllocations);
                ++misses;
            }
            if (figures.MedianNs > limit) {
                std::printf("MISSES: %s takes %.1f ns, over its %.0f ns\n", name.c_str(),
                            figures.MedianNs, limit);
                ++misses;
            }
        }
        if (misses == 0)
            std::printf("all %zu cases meet the targets\n", m_cases.size());
    }

private:
    struct Figures
    {
        double MedianNs = 0;
        double MeanAllocations = 0;
    };

    static bool Typed(const std::string &name)
    {
        for (const Query &query : Queries())
            if (name == std::string("ResolveQuery/") + query.Label)
                return query.Text.size() <= TypedLength;
        return true; // The mix, of typed queries only.
    }

    std::map<std::string, Figures> m_cases;
};

} // namespace

// A figure that misses its target is reported, not failed: this is a benchmark, not a test.
int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    VerdictReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintVerdict();
    benchmark::Shutdown();
    return 0;
}
