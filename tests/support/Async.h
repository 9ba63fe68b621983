#pragma once

// Running coroutines from test bodies. Tests may spin a nested event loop; product code never
// does.
#include <QCoroTask>

namespace brisq::test {

// Runs the task to completion on a nested event loop and returns its result.
template <typename T> T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

inline void await(QCoro::Task<void> &&task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace brisq::test
