#include "platform/ui/SnackBar.h"

#include "platform/ui/UiTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace brisq::ui {

namespace {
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

QColor SnackBarWidget::textColor() const
{
    if (m_bar.background.isValid())
        return QColor(Qt::white);
    const auto &style = UiTheme::style();
    switch (m_bar.tone) {
    case SnackTone::Success:
        return style.onSuccess;
    case SnackTone::Danger:
        return style.onError;
    case SnackTone::Warning:
        return style.onWarning;
    case SnackTone::Info:
        return style.onInfo;
    case SnackTone::Neutral:
        break;
    }
    return style.snackText;
}

void SnackBarWidget::applyStyle()
{
    const QColor text = textColor();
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

} // namespace brisq::ui
