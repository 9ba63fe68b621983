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

namespace {

// A tone's background and the text on it, from the style.
struct ToneColours {
    QColor background;
    QColor text;
};

ToneColours toneColours(SnackTone tone, const UiStyle &style)
{
    switch (tone) {
    case SnackTone::Success:
        return {style.success, style.onSuccess};
    case SnackTone::Danger:
        return {style.error, style.onError};
    case SnackTone::Warning:
        return {style.warning, style.onWarning};
    case SnackTone::Info:
        return {style.info, style.onInfo};
    case SnackTone::Neutral:
        break;
    }
    return {style.snackBackground, style.snackText};
}

} // namespace

QColor SnackBarWidget::backgroundColor() const
{
    if (m_bar.background.isValid())
        return m_bar.background;
    return toneColours(m_bar.tone, UiTheme::style()).background;
}

QColor SnackBarWidget::textColor() const
{
    if (m_bar.background.isValid())
        return QColor(Qt::white);
    return toneColours(m_bar.tone, UiTheme::style()).text;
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
