#pragma once

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brisq::bench {

// Two benchmarks' real times per iteration compared, printed as "label: N.NNx" (`measured`
// over `baseline`) once both have run; with `counter`, that counter of each instead.
struct Ratio {
    std::string label;
    std::string measured;
    std::string baseline;
    std::string counter = {};
};

// The frame of a benchmark program: the Qt application and the benchmark flags, then run().
class BenchProgram {
public:
    BenchProgram(int &argc, char **argv);
    // With the application the caller made (a QApplication for benchmarks of widgets).
    BenchProgram(std::unique_ptr<QCoreApplication> app, int &argc, char **argv);
    ~BenchProgram();
    BenchProgram(const BenchProgram &) = delete;
    BenchProgram &operator=(const BenchProgram &) = delete;

    // Runs `setUp`, the benchmarks picked on the command line, then prints `ratios`. A
    // std::exception from `setUp` is printed after the program's name and nothing runs: false.
    bool run(const std::function<void()> &setUp, const std::vector<Ratio> &ratios);

private:
    std::unique_ptr<QCoreApplication> m_app;
};

// The whole main of a benchmark program whose state is a `State` reached through `global`
// while it lives (made after the Qt application, an `App`, gone before it). Exits 1 when
// set-up fails.
template <typename State, typename App = QCoreApplication>
int runBenchmarks(int argc, char **argv, State *&global, const std::function<void()> &setUp,
                  const std::vector<Ratio> &ratios = {})
{
    BenchProgram program(std::make_unique<App>(argc, argv), argc, argv);
    State state;
    global = &state;
    const bool ran = program.run(setUp, ratios);
    global = nullptr;
    return ran ? 0 : 1;
}

} // namespace brisq::bench
