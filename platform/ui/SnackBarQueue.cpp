#include "platform/ui/SnackBarQueue.h"

namespace brisq::ui {

SnackBarQueue::SnackBarQueue(QWidget *area, QObject *parent)
    : QObject(parent)
    , m_area(area)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarQueue::hideCurrent);
}

void SnackBarQueue::enqueue(const SnackBar &bar)
{
    m_pending.enqueue(bar);
    if (!m_current)
        showNext();
}

void SnackBarQueue::hideCurrent()
{
    m_timer.stop();
    if (m_current) {
        const QString text = m_current->text();
        m_current->hide();
        m_current->deleteLater();
        m_current = nullptr;
        Q_EMIT hidden(text);
    }
    showNext();
}

void SnackBarQueue::clear()
{
    m_pending.clear();
    hideCurrent();
}

void SnackBarQueue::showNext()
{
    if (m_current || m_pending.isEmpty())
        return;
    const SnackBar bar = m_pending.dequeue();
    auto *widget = new SnackBarWidget(bar, m_area);
    m_current = widget;
    connect(widget, &SnackBarWidget::actionTriggered, this, [this, action = bar.action]() {
        if (action)
            action();
        hideCurrent();
    });
    relayout();
    widget->show();
    widget->raise();
    m_timer.start(bar.durationMs > 0 ? bar.durationMs : SnackBar::kDefaultDurationMs);
    Q_EMIT shown(bar.text);
}

bool SnackBarQueue::contains(const QWidget *widget) const
{
    return m_current && (widget == m_current || m_current->isAncestorOf(widget));
}

void SnackBarQueue::raise()
{
    if (m_current)
        m_current->raise();
}

void SnackBarQueue::relayout()
{
    if (!m_current)
        return;
    const int width =
        qMin(SnackBarWidget::kMaxWidth, m_area->width() - 2 * SnackBarWidget::kMargin);
    const int height = m_current->hasHeightForWidth() ? m_current->heightForWidth(width)
                                                      : m_current->sizeHint().height();
    m_current->setGeometry((m_area->width() - width) / 2,
                           m_area->height() - SnackBarWidget::kMargin - height, width, height);
}

} // namespace brisq::ui
