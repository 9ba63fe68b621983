#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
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

DuruvavDesktopHeader::DuruvavDesktopHeader(Options options, QWidget *parent,
                                           const st::DesktopHeaderStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_options(std::move(options))
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(style.padding);
    auto *content = new QWidget(this);
    if (m_options.maxWidth > 0)
        content->setMaximumWidth(m_options.maxWidth);
    outer->addWidget(content);
    m_main = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_main->setContentsMargins(0, 0, 0, 0);
    m_main->setSpacing(style.spacing);

    auto *titleRow = new QHBoxLayout;
    m_titleRow = titleRow;
    titleRow->setSpacing(style.titleRowSpacing);
    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(style.titleBlockSpacing);
    m_eyebrow = new QLabel(content);
    m_eyebrow->setFont(style.eyebrow.font());
    m_title = new QLabel(content);
    m_title->setFont(style.title.font());
    m_title->setMinimumWidth(style.titleMinWidth);
    m_subtitle = new QLabel(content);
    m_subtitle->setFont(style.subtitle.font());
    m_subtitle->setMinimumWidth(style.titleMinWidth);
    titleBlock->addWidget(m_eyebrow);
    titleBlock->addWidget(m_title);
    titleBlock->addWidget(m_subtitle);
    if (m_options.onBack) {
        m_back = new DuruvavIconButton(KitIcon::ArrowBack, QString(), content);
        AppLocalizationsX::onLanguageChanged(m_back, [this]() {
            m_back->setToolTip(common::backLabel());
            m_back->setAccessibleName(m_back->toolTip());
        });
        connect(m_back, &QAbstractButton::clicked, this, [this]() { m_options.onBack(); });
        titleRow->addWidget(m_back, 0, Qt::AlignTop);
    }
    // A widget beside the title takes the room the title leaves.
    titleRow->addLayout(titleBlock, m_options.beside ? 0 : 1);
    if (m_options.beside)
        titleRow->addWidget(m_options.beside, 1);
    m_main->addLayout(titleRow, 1);

    auto *actions = new QWidget(content);
    m_actions = actions;
    auto *flow = new FlowLayout(style.actionSpacing, style.actionSpacing, actions);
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

QSize DuruvavDesktopHeader::minimumSizeHint() const
{
    const QMargins &padding = m_style->padding;
    int width = m_titleRow->minimumSize().width();
    if (!m_actions->isHidden())
        width = qMax(width, m_actions->minimumSizeHint().width());
    return {width + padding.left() + padding.right(), QWidget::minimumSizeHint().height()};
}

void DuruvavDesktopHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void DuruvavDesktopHeader::arrange(int width)
{
    const QMargins &padding = m_style->padding;
    const int sideBySide = m_titleRow->sizeHint().width() +
                           (m_actions->isHidden() ? 0 : m_style->spacing + m_actions->sizeHint().width()) +
                           padding.left() + padding.right();
    const bool narrow = width < m_options.narrowWidth || width < sideBySide;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    m_main->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_main->setSpacing(narrow ? m_style->narrowSpacing : m_style->spacing);
    if (QLayoutItem *actions = m_main->itemAt(1))
        actions->setAlignment(narrow ? Qt::AlignLeft : (Qt::AlignVCenter | Qt::AlignRight));
}

void DuruvavDesktopHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int line = m_style->line;
    p.fillRect(QRect(0, height() - line, width(), line), AppThemeColors::of(this).border);
}

} // namespace brisq::app
