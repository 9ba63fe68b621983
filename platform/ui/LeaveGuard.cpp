#include "platform/ui/LeaveGuard.h"

namespace brisq::ui {

namespace {

class LeaveGuardHolder : public QObject {
public:
    using QObject::QObject;
    LeaveCheck check;
};

LeaveGuardHolder *holderOf(const QWidget *page)
{
    return page ? page->findChild<LeaveGuardHolder *>(QStringLiteral("brisqLeaveGuard"),
                                                      Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace

void LeaveGuard::set(QWidget *page, LeaveCheck check)
{
    auto *holder = holderOf(page);
    if (!holder) {
        holder = new LeaveGuardHolder(page);
        holder->setObjectName(QStringLiteral("brisqLeaveGuard"));
    }
    holder->check = std::move(check);
}

void LeaveGuard::clear(QWidget *page)
{
    delete holderOf(page);
}

bool LeaveGuard::has(const QWidget *page)
{
    return holderOf(page) != nullptr;
}

QCoro::Task<bool> LeaveGuard::allowsLeaving(QPointer<QWidget> page)
{
    auto *holder = holderOf(page);
    if (!holder || !holder->check)
        co_return true;
    const LeaveCheck check = holder->check;
    const bool allowed = co_await check();
    co_return allowed || !page;
}

} // namespace brisq::ui
