#include "bench/support/BenchProgram.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <map>

namespace brisq::bench {

namespace {

// The console reporter, keeping each benchmark's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_nanos[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void print(const Ratio &ratio) const
    {
        const auto top = m_nanos.find(ratio.measured);
        const auto bottom = m_nanos.find(ratio.baseline);
        if (top != m_nanos.end() && bottom != m_nanos.end() && bottom->second > 0)
            std::printf("%s: %.2fx\n", ratio.label, top->second / bottom->second);
    }

private:
    std::map<std::string, double> m_nanos;
};

} // namespace

BenchProgram::BenchProgram(int &argc, char **argv)
    : BenchProgram(std::make_unique<QCoreApplication>(argc, argv), argc, argv)
{
}

BenchProgram::BenchProgram(std::unique_ptr<QCoreApplication> app, int &argc, char **argv)
    : m_app(std::move(app))
{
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
