#include "platform/ui/SnackBar.h"

#include "platform/ui/UiTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace brisq::ui {

namespace {
constexpr int kMargin = 16;
constexpr int kMaxWidth = 640;
constexpr qreal kRadius = 10;
} // namespace

SnackBarWidget::SnackBarWidget(const SnackBar &bar, QWidget *parent)
    : QWidget(parent)
    , m_bar(bar)
    , m_label(new QLabel(bar.text, this))
{
    setObjectName(QStringLiteral("brisqSnackBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    m_label->setWordWrap(true);
    m_label->setObjectName(QStringLiteral("brisqSnackBarText"));
    layout->addWidget(m_label, 1);
    if (!bar.actionLabel.isEmpty()) {
        m_action = new QPushButton(bar.actionLabel, this);
        m_action->setFlat(true);
        m_action->setCursor(Qt::PointingHandCursor);
        layout->addWidget(m_action);
        connect(m_action, &QPushButton::clicked, this, &SnackBarWidget::actionTriggered);
    }
    applyStyle();
    connect(UiTheme::instance(), &UiTheme::changed, this, &SnackBarWidget::applyStyle);
}

QColor SnackBarWidget::backgroundColor() const
{
    if (m_bar.background.isValid())
        return m_bar.background;
    const auto &style = UiTheme::style();
    switch (m_bar.tone) {
    case SnackTone::Success:
        return style.success;
    case SnackTone::Danger:
        return style.error;
    case SnackTone::Warning:
        return style.warning;
    case SnackTone::Info:
        return style.info;
    case SnackTone::Neutral:
        break;
    }
    return style.snackBackground;
}

void SnackBarWidget::applyStyle()
{
    const auto &style = UiTheme::style();
    const bool neutral = !m_bar.background.isValid() && m_bar.tone == SnackTone::Neutral;
    const QColor text = neutral ? style.snackText : QColor(Qt::white);
    m_label->setFont(UiTheme::bodyFont(14));
    m_label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(text.name(QColor::HexArgb)));
    if (m_action) {
        m_action->setFont(UiTheme::bodyFont(14, 600));
        m_action->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                           "padding: 4px 8px; }")
                .arg(text.name(QColor::HexArgb)));
    }
    update();
}

void SnackBarWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(path, backgroundColor());
}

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
    const int width = qMin(kMaxWidth, m_area->width() - 2 * kMargin);
    const int height = m_current->hasHeightForWidth() ? m_current->heightForWidth(width)
                                                      : m_current->sizeHint().height();
    m_current->setGeometry((m_area->width() - width) / 2, m_area->height() - kMargin - height,
                           width, height);
}

} // namespace brisq::ui
