#include "platform/ui/Navigator.h"

#include "platform/ui/AnimationClock.h"
#include "platform/ui/FadeIn.h"
#include "platform/ui/LeaveGuard.h"

#include <QApplication>
#include <QDebug>

namespace brisq::ui {

Navigator::Navigator(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
}

Navigator::~Navigator()
{
    for (auto &entry : m_entries)
        entry.result.complete({});
}

void Navigator::addRoute(const QString &name, RouteFactory factory, RouteOptions options)
{
    m_routes.insert(name, Route{std::move(factory), options});
}

QWidget *Navigator::build(const QString &name, const QVariant &argument,
                          RouteOptions *options) const
{
    const auto it = m_routes.constFind(name);
    if (it == m_routes.cend()) {
        qWarning().noquote() << "Navigator: no route named" << name;
        return nullptr;
    }
    *options = it->options;
    return it->factory(argument);
}

QCoro::Task<QVariant> Navigator::awaitResult(ResultSlot slot)
{
    co_return co_await slot;
}

QCoro::Task<QVariant> Navigator::pushEntry(const QString &name, QWidget *page, RouteOptions options)
{
    if (!page)
        return awaitResult([] {
            ResultSlot none;
            none.complete({});
            return none;
        }());
    Entry entry{name, page, ResultSlot{}};
    ResultSlot slot = entry.result;
    m_entries.append(entry);
    m_stack->addWidget(page);
    showTop();
    if (options.fade)
        FadeIn::start(page, options.fadeMs);
    Q_EMIT currentChanged();
    return awaitResult(slot);
}

QCoro::Task<QVariant> Navigator::push(const QString &name, const QVariant &argument)
{
    RouteOptions options;
    return pushEntry(name, build(name, argument, &options), options);
}

QCoro::Task<QVariant> Navigator::pushPage(QWidget *page, RouteOptions options)
{
    return pushEntry(QString(), page, options);
}

QCoro::Task<QVariant> Navigator::replace(const QString &name, const QVariant &argument)
{
    RouteOptions options;
    QWidget *page = build(name, argument, &options);
    if (page && !m_entries.isEmpty())
        removeEntry(m_entries.size() - 1, {});
    return pushEntry(name, page, options);
}

QCoro::Task<QVariant> Navigator::replacePage(const QString &name, QWidget *page,
                                             RouteOptions options)
{
    if (page && !m_entries.isEmpty()) {
        Entry entry = m_entries.takeLast();
        if (entry.page) {
            m_stack->removeWidget(entry.page);
            if (options.fade)
                keepUnderFade(entry.page, options.fadeMs);
            else {
                entry.page->hide();
                entry.page->deleteLater();
            }
        }
        entry.result.complete({});
    }
    return pushEntry(name, page, options);
}

void Navigator::keepUnderFade(QWidget *page, qint64 fadeMs)
{
    // Out of the stack but still a child: painted under the incoming page, taking no input.
    if (QWidget *focus = QApplication::focusWidget(); focus && page->isAncestorOf(focus))
        focus->clearFocus();
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    page->setFocusPolicy(Qt::NoFocus);
    page->setGeometry(rect());
    page->show();
    page->lower();
    auto *clock = AnimationClock::instance();
    const qint64 until = clock->now() + fadeMs;
    clock->subscribe();
    connect(page, &QObject::destroyed, clock, [clock] { clock->unsubscribe(); });
    connect(clock, &AnimationClock::ticked, page, [page, until](qint64 now) {
        if (now >= until)
            page->deleteLater();
    });
}

QCoro::Task<QVariant> Navigator::clearAndPush(const QString &name, const QVariant &argument)
{
    RouteOptions options;
    QWidget *page = build(name, argument, &options);
    if (page) {
        while (!m_entries.isEmpty())
            removeEntry(m_entries.size() - 1, {});
    }
    return pushEntry(name, page, options);
}

bool Navigator::pop(const QVariant &result)
{
    if (!canPop())
        return false;
    removeEntry(m_entries.size() - 1, result);
    showTop();
    Q_EMIT currentChanged();
    return true;
}

QCoro::Task<bool> Navigator::maybePop(QVariant result)
{
    if (!canPop())
        co_return false;
    QPointer<Navigator> self(this);
    QPointer<QWidget> page = currentPage();
    const bool allowed = co_await LeaveGuard::allowsLeaving(page);
    if (!self || !allowed)
        co_return false;
    if (!page || currentPage() != page)
        co_return false; // something else moved the stack meanwhile
    co_return pop(result);
}

void Navigator::popToRoot()
{
    if (!canPop())
        return;
    while (m_entries.size() > 1)
        removeEntry(m_entries.size() - 1, {});
    showTop();
    Q_EMIT currentChanged();
}

QWidget *Navigator::currentPage() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.last().page.data();
}

QString Navigator::currentRouteName() const
{
    return m_entries.isEmpty() ? QString() : m_entries.last().name;
}

void Navigator::removeEntry(qsizetype index, const QVariant &result)
{
    Entry entry = m_entries.takeAt(index);
    if (entry.page) {
        m_stack->removeWidget(entry.page);
        entry.page->hide();
        entry.page->deleteLater();
    }
    entry.result.complete(result);
}

void Navigator::showTop()
{
    if (QWidget *top = currentPage())
        m_stack->setCurrentWidget(top);
}

Navigator *Navigator::of(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *nav = qobject_cast<Navigator *>(w))
            return nav;
    }
    return nullptr;
}

Navigator *Navigator::rootOf(const QWidget *widget)
{
    Navigator *root = nullptr;
    for (Navigator *nav = of(widget); nav; nav = of(nav))
        root = nav;
    return root;
}

} // namespace brisq::ui
