#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/widgets/duruvav/DuruvavButtons.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QtMath>

namespace brisq::app {

namespace {
constexpr int kSquare = 38;
constexpr int kOutside = 4;

QFont badgeFont()
{
    return kit::bodyFont(10, 600);
}

// The badge with its 2-pixel border: the text in 4 × 2 of padding, at least 18 wide.
QSizeF badgeSize(const QString &text)
{
    const QFontMetricsF metrics(badgeFont());
    return {qMax(18.0, metrics.horizontalAdvance(text) + 8) + 4, metrics.height() + 4 + 4};
}

// Where a one-figure badge starts. A wider one ("99+") grows outwards from there rather than
// over the bell, and the button widens to hold it.
double badgeLeft()
{
    return kSquare + kOutside - badgeSize(QStringLiteral("0")).width();
}
} // namespace

DuruvavHeaderBell::DuruvavHeaderBell(int unread, QWidget *parent)
    : KitButton(parent)
    , m_unread(unread)
{
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        setAccessibleName(
            pickText(QStringLiteral("Notifications"), QStringLiteral("Notificaciones")));
    });
    setUnread(unread);
}

QString DuruvavHeaderBell::badgeText(int unread)
{
    if (unread <= 0)
        return {};
    return unread > 99 ? QStringLiteral("99+") : QString::number(unread);
}

void DuruvavHeaderBell::setUnread(int unread)
{
    m_unread = unread;
    const QString text = badgeText(unread);
    setAccessibleDescription(text);
    const double badgeRight = text.isEmpty() ? 0 : badgeLeft() + badgeSize(text).width();
    setFixedSize(qMax(kSquare + kOutside, qCeil(badgeRight)), kSquare + kOutside);
    update();
}

void DuruvavHeaderBell::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0.5, kOutside + 0.5, kSquare - 1, kSquare - 1);
    p.setPen(QPen(c.border, 1));
    p.setBrush(isHovered() || isDown() ? c.surfaceVariant : c.surface);
    p.drawRoundedRect(square, 6, 6);
    paintKitIcon(p, KitIcon::Bell, QRectF(10, kOutside + 10, 18, 18), c.textPrimary);
    if (hasFocus())
        kit::paintFocusRing(p, square, 6);
    const QString text = badgeText(m_unread);
    if (text.isEmpty())
        return;
    const QRectF badge(QPointF(badgeLeft(), 0), badgeSize(text));
    p.setPen(QPen(c.background, 2));
    p.setBrush(c.danger);
    p.drawRoundedRect(badge.adjusted(1, 1, -1, -1), 9, 9);
    p.setFont(badgeFont());
    p.setPen(QColor(Qt::white));
    p.drawText(badge, Qt::AlignCenter, text);
}

DuruvavDesktopHeader::DuruvavDesktopHeader(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(34, 26, 34, 26);
    auto *content = new QWidget(this);
    if (m_options.maxWidth > 0)
        content->setMaximumWidth(m_options.maxWidth);
    outer->addWidget(content);
    m_main = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_main->setContentsMargins(0, 0, 0, 0);
    m_main->setSpacing(24);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(20);
    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(6);
    m_eyebrow = new QLabel(content);
    m_eyebrow->setFont(kit::styleFont(shared::AppFonts::monoLabel(QColor())));
    m_title = new QLabel(content);
    m_title->setFont(kit::styleFont(shared::AppFonts::serif(QColor(), 34)));
    m_title->setMinimumWidth(40);
    m_subtitle = new QLabel(content);
    m_subtitle->setFont(kit::bodyFont(13));
    m_subtitle->setMinimumWidth(40);
    titleBlock->addWidget(m_eyebrow);
    titleBlock->addWidget(m_title);
    titleBlock->addWidget(m_subtitle);
    if (m_options.onBack) {
        m_back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), content);
        AppLocalizationsX::onLanguageChanged(m_back, [this]() {
            m_back->setToolTip(pickText(QStringLiteral("Retour"), QStringLiteral("Volver")));
            m_back->setAccessibleName(m_back->toolTip());
        });
        connect(m_back, &QAbstractButton::clicked, this, [this]() { m_options.onBack(); });
        titleRow->addWidget(m_back, 0, Qt::AlignTop);
    }
    titleRow->addLayout(titleBlock, 1);
    if (m_options.beside)
        titleRow->addWidget(m_options.beside, 1);
    m_main->addLayout(titleRow, 1);

    auto *actions = new QWidget(content);
    auto *flow = new FlowLayout(10, 10, actions);
    if (m_options.onBell) {
        m_bell = new DuruvavHeaderBell(m_options.unreadCount, actions);
        connect(m_bell, &QAbstractButton::clicked, this, [this]() { m_options.onBell(); });
        flow->addWidget(m_bell);
    }
    if (!m_options.primaryLabel.isEmpty()) {
        m_primary = new DuruvavActionButton(KitIcon::Plus, m_options.primaryLabel, actions);
        connect(m_primary, &QAbstractButton::clicked, this, [this]() {
            if (m_options.onPrimary)
                m_options.onPrimary();
        });
        flow->addWidget(m_primary);
    }
    for (QWidget *action : m_options.actions)
        flow->addWidget(action);
    actions->setVisible(flow->count() > 0);
    m_main->addWidget(actions, 0, Qt::AlignVCenter | Qt::AlignRight);

    setTitle(m_options.eyebrow, m_options.title, m_options.subtitle);
    kit::onThemeChanged(this, [this]() { applyStyle(); });
}

void DuruvavDesktopHeader::setTitle(const QString &eyebrow, const QString &title,
                                    const QString &subtitle)
{
    m_options.eyebrow = eyebrow;
    m_options.title = title;
    m_options.subtitle = subtitle;
    m_eyebrow->setText(kit::labelText(eyebrow));
    m_eyebrow->setVisible(!eyebrow.isEmpty());
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void DuruvavDesktopHeader::setUnreadCount(int unread)
{
    if (m_bell)
        m_bell->setUnread(unread);
}

void DuruvavDesktopHeader::applyStyle()
{
    const auto &c = AppThemeColors::of(this);
    m_eyebrow->setStyleSheet(QStringLiteral("color: %1;").arg(c.textDisabled.name()));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.textPrimary.name()));
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
}

void DuruvavDesktopHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool narrow = event->size().width() < m_options.narrowWidth;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    m_main->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_main->setSpacing(narrow ? 16 : 24);
    if (QLayoutItem *actions = m_main->itemAt(1))
        actions->setAlignment(narrow ? Qt::AlignLeft : (Qt::AlignVCenter | Qt::AlignRight));
}

void DuruvavDesktopHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), AppThemeColors::of(this).border);
}

} // namespace brisq::app
