#include "shared_lib/widgets/ErrorRetryView.h"

#include "platform/ui/UiTheme.h"
#include "shared_lib/widgets/LinePitch.h"
#include "shared_lib/widgets/WidgetIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::shared {

namespace {

constexpr int kBoxMargin = 12;
constexpr qreal kBoxRadius = 12;

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

constexpr int kFullPadding = 32;

// The view's glyph at a fixed size, in the theme's error colour at the given opacity.
class ErrorGlyph : public QWidget {
public:
    ErrorGlyph(int size, double opacity, ErrorRetryView::IconPainter icon, QWidget *parent)
        : QWidget(parent)
        , m_opacity(opacity)
        , m_icon(std::move(icon))
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor color = withOpacity(ui::UiTheme::style().error, m_opacity);
        if (m_icon)
            m_icon(p, QRectF(rect()), color);
        else
            paintErrorGlyph(p, QRectF(rect()), color);
    }

private:
    double m_opacity;
    ErrorRetryView::IconPainter m_icon;
};

// The message's lines are `lineHeight` times the label's font size apart.
QString htmlLines(const QString &text, const QFont &font, double lineHeight)
{
    return QStringLiteral("<p style=\"%1\">%2</p>")
        .arg(shared::lineHeightCss(font, lineHeight),
             text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

} // namespace

ErrorRetryView::ErrorRetryView(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(m_options.compact ? QStringLiteral("errorRetryBanner")
                                    : QStringLiteral("errorRetryPage"));
    if (m_options.compact)
        buildCompact();
    else
        buildFull();
    connect(m_retry, &QPushButton::clicked, this, [this]() {
        if (m_options.onRetry)
            m_options.onRetry();
    });
    applyStyle();
    connect(ui::UiTheme::instance(), &ui::UiTheme::changed, this, &ErrorRetryView::applyStyle);
}

void ErrorRetryView::buildFull()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(m_options.padding.value_or(
        QMargins(kFullPadding, kFullPadding, kFullPadding, kFullPadding)));
    outer->addStretch(1);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    m_icon = new ErrorGlyph(56, 0.8, m_options.icon, this);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    if (!m_options.title.isEmpty()) {
        m_title = new QLabel(m_options.title, this);
        m_title->setObjectName(QStringLiteral("errorRetryTitle"));
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setWordWrap(true);
        column->addWidget(m_title);
        column->addSpacing(8);
    }
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("errorRetryMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    column->addSpacing(24);
    m_retry = new QPushButton(m_options.retryLabel, this);
    m_retry->setObjectName(QStringLiteral("errorRetryButton"));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setIconSize(QSize(20, 20));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    outer->addLayout(column);
    outer->addStretch(1);
}

void ErrorRetryView::buildCompact()
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(kBoxMargin + 14, kBoxMargin + 12, kBoxMargin + 14, kBoxMargin + 12);
    outer->setSpacing(0);
    m_icon = new ErrorGlyph(22, 1.0, m_options.icon, this);
    outer->addWidget(m_icon, 0, Qt::AlignVCenter);
    outer->addSpacing(12);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("errorRetryMessage"));
    m_message->setWordWrap(true);
    outer->addWidget(m_message, 1, Qt::AlignVCenter);
    outer->addSpacing(8);
    m_retry = new QPushButton(m_options.retryLabel, this);
    m_retry->setObjectName(QStringLiteral("errorRetryButton"));
    m_retry->setProperty("variant", QStringLiteral("text"));
    m_retry->setCursor(Qt::PointingHandCursor);
    outer->addWidget(m_retry, 0, Qt::AlignVCenter);
}

void ErrorRetryView::applyStyle()
{
    const auto &style = ui::UiTheme::style();
    auto color = [](const QColor &c) { return c.name(QColor::HexArgb); };
    if (m_options.compact) {
        m_message->setFont(ui::UiTheme::bodyFont(13));
        m_message->setStyleSheet(QStringLiteral("color: %1;").arg(color(style.onSurface)));
        m_retry->setFont(ui::UiTheme::bodyFont(14, 600));
        m_retry->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; "
                                              "border: none; padding: 6px 10px; min-width: 0; "
                                              "min-height: 0; }")
                                   .arg(color(style.action)));
    } else {
        if (m_title) {
            m_title->setFont(ui::UiTheme::bodyFont(17, 700));
            m_title->setStyleSheet(QStringLiteral("color: %1;").arg(color(style.onSurface)));
        }
        m_message->setFont(ui::UiTheme::bodyFont(14));
        m_message->setStyleSheet(QStringLiteral("color: %1;").arg(color(style.onSurfaceVariant)));
        m_retry->setIcon(retryIcon(style.onAction, 20));
    }
    // The pitch follows the message's font, so the text is laid out once the font is set.
    m_message->setText(
        htmlLines(m_options.message, m_message->font(), m_options.compact ? 1.35 : 1.5));
    update();
}

void ErrorRetryView::paintEvent(QPaintEvent *)
{
    if (!m_options.compact)
        return;
    const auto &style = ui::UiTheme::style();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kBoxMargin + 0.5, kBoxMargin + 0.5,
                                               -kBoxMargin - 0.5, -kBoxMargin - 0.5);
    QPainterPath path;
    path.addRoundedRect(box, kBoxRadius, kBoxRadius);
    p.fillPath(path, withOpacity(style.errorContainer, 0.4));
    p.setPen(QPen(withOpacity(style.error, 0.25), 1));
    p.drawPath(path);
}

} // namespace brisq::shared
