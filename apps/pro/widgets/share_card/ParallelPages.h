#pragma once

// The pages of an export drawn and encoded side by side. Drawing and above all PNG encoding take
// most of an export, and the pages are independent: as many workers as the machine has cores
// (the calling thread one of them) each take the next page not yet started, so none waits for
// a slower page, and the cores the pages leave over go to each page's encoding bands.
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <future>
#include <vector>

namespace brisq::app {

// `render(index, encodingBands)` for every index below `count`, the results in index order;
// the caller waits. `render` must be safe to call from several threads at once.
template <typename Result, typename Render>
std::vector<Result> renderPagesInParallel(qsizetype count, const Render &render)
{
    const int cores = std::max(1, QThread::idealThreadCount());
    const int workers = int(std::min<qsizetype>(cores, count));
    const int bandsPerPage = std::max(1, cores / std::max(1, workers));
    std::vector<Result> results(std::size_t(std::max<qsizetype>(0, count)));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            results[std::size_t(i)] = render(i, bandsPerPage);
    };
    std::vector<std::future<void>> helpers;
    for (int i = 1; i < workers; ++i)
        helpers.push_back(std::async(std::launch::async, work));
    work();
    for (std::future<void> &helper : helpers)
        helper.get();
    return results;
}

} // namespace brisq::app
