#include "platform/backend_client/common/Clock.h"

#include <QCoroTimer>

namespace brisq::backend {

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    QCoro::Task<void> sleep(std::chrono::milliseconds duration) override
    {
        co_await QCoro::sleepFor(duration);
    }
};

Clock *g_installed = nullptr;

} // namespace

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

Clock &Clock::instance()
{
    return g_installed ? *g_installed : system();
}

void Clock::setInstance(Clock *clock)
{
    g_installed = clock;
}

} // namespace brisq::backend
