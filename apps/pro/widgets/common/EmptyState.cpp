#include "apps/pro/widgets/common/EmptyState.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

class IconDisc : public QWidget {
public:
    IconDisc(Glyph icon, bool error, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
        , m_error(error)
    {
        setFixedSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_error ? c.dangerContainer : c.surfaceVariant);
        p.drawEllipse(QRectF(rect()));
        m_icon.paint(p, QRectF(21, 21, 38, 38), m_error ? c.textSecondary : c.textDisabled);
    }

private:
    Glyph m_icon;
    bool m_error;
};

} // namespace

EmptyState::EmptyState(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 32, 40, 32);
    column->setSpacing(0);
    column->addStretch(1);
    m_disc = new IconDisc(m_options.icon, m_options.error, this);
    column->addWidget(m_disc, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("emptyStateTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(st::font::emptyTitle.font());
    column->addWidget(m_title);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("emptyStateMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(st::font::body.font());
    column->addSpacing(8);
    column->addWidget(m_message);
    if (m_options.onAction && (m_options.error || !m_options.actionLabel.isEmpty())) {
        column->addSpacing(24);
        m_button = new QPushButton(this);
        m_button->setObjectName(QStringLiteral("emptyStateAction"));
        m_button->setCursor(Qt::PointingHandCursor);
        m_button->setIconSize(QSize(18, 18));
        m_button->setStyleSheet(QStringLiteral("QPushButton { padding: 12px 24px; }"));
        column->addWidget(m_button, 0, Qt::AlignHCenter);
        connect(m_button, &QPushButton::clicked, this, [this]() { m_options.onAction(); });
    }
    column->addStretch(1);
    AppLocalizationsX::onLanguageChanged(this, [this]() { applyTexts(); });
    kit::onThemeChanged(this, [this]() { applyStyle(); });
}

void EmptyState::applyTexts()
{
    QString title = m_options.title;
    QString message = m_options.message;
    QString action = m_options.actionLabel;
    if (m_options.error) {
        if (title.isEmpty())
            title = widgettext::somethingWentWrongTitle();
        if (message.isEmpty())
            message = widgettext::checkConnectionText();
        if (action.isEmpty())
            action = common::retryLabel();
    }
    m_title->setText(title);
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    if (m_button) {
        m_button->setText(action);
        m_button->setAccessibleName(action);
    }
}

void EmptyState::applyStyle()
{
    const auto &c = AppThemeColors::of(this);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.textPrimary.name()));
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
    if (m_button) {
        const Glyph icon = m_options.error ? Glyph(KitIcon::Refresh) : Glyph(KitIcon::Plus);
        m_button->setIcon(icon.toIcon(kit::isDark() ? c.onSky : QColor(0xFF, 0xFD, 0xF9), 18));
    }
}

} // namespace brisq::app
