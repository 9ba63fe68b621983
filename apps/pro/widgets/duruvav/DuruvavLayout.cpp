#include "apps/pro/widgets/duruvav/DuruvavLayout.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace brisq::app {

DuruvavLayout::DuruvavLayout(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        setChild(child);
}

void DuruvavLayout::setChild(QWidget *child)
{
    if (m_child == child)
        return;
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (m_child)
        layout()->addWidget(m_child);
}

void DuruvavLayout::openNotifications() const
{
    if (m_desktop && m_openNotifications)
        m_openNotifications();
}

void DuruvavLayout::setUnreadCount(int count)
{
    if (count == m_unread)
        return;
    m_unread = count;
    Q_EMIT unreadChanged(count);
}

DuruvavLayout *DuruvavLayout::maybeOf(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *scope = qobject_cast<DuruvavLayout *>(w))
            return scope;
    }
    return nullptr;
}

bool DuruvavLayout::isDesktopOf(const QWidget *widget)
{
    const DuruvavLayout *scope = maybeOf(widget);
    return scope && scope->isDesktop();
}

void DuruvavLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool desktop = isDesktopWidth(event->size().width());
    if (desktop == m_desktop)
        return;
    m_desktop = desktop;
    Q_EMIT desktopChanged(desktop);
}

} // namespace brisq::app
