#include "bench/support/BenchProgram.h"

#include "platform/backend_client/common/ReplyMemory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <unistd.h>
#include <map>
#include <optional>

namespace brisq::bench {

namespace {

// The console reporter, keeping each benchmark's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Coloured on a terminal only, as the library's own reporter: output kept in a file (as
    // bench/run-all keeps it) is read by tools.
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            m_values[run.benchmark_name()][std::string()] = run.GetAdjustedRealTime();
            for (const auto &[name, counter] : run.counters)
                m_values[run.benchmark_name()][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print(const Ratio &ratio) const
    {
        const std::optional<double> top = valueOf(ratio.measured, ratio.counter);
        const std::optional<double> bottom = valueOf(ratio.baseline, ratio.counter);
        if (top && bottom && *bottom > 0)
            std::printf("%s: %.2fx\n", ratio.label.c_str(), *top / *bottom);
    }

private:
    std::optional<double> valueOf(const std::string &benchmark, const std::string &counter) const
    {
        const auto run = m_values.find(benchmark);
        if (run == m_values.end())
            return std::nullopt;
        const auto value = run->second.find(counter);
        if (value == run->second.end())
            return std::nullopt;
        return value->second;
    }

    // Per benchmark: its real time per iteration (under "") and its counters.
    std::map<std::string, std::map<std::string, double>> m_values;
};

} // namespace

BenchProgram::BenchProgram(int &argc, char **argv)
    : BenchProgram(std::make_unique<QCoreApplication>(argc, argv), argc, argv)
{
}

BenchProgram::BenchProgram(std::unique_ptr<QCoreApplication> app, int &argc, char **argv)
    : m_app(std::move(app))
{
    // The program's own allocator settings, for the measured side and the floor alike.
    backend::keepReplyMemoryForReuse();
    benchmark::Initialize(&argc, argv);
}

BenchProgram::~BenchProgram()
{
    benchmark::Shutdown();
}

bool BenchProgram::run(const std::function<void()> &setUp, const std::vector<Ratio> &ratios)
{
    try {
        setUp();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), e.what());
        return false;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio &ratio : ratios)
        reporter.print(ratio);
    return true;
}

} // namespace brisq::bench
