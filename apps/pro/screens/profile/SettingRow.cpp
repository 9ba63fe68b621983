/*
 * Draws a clickable settings entry. paintEvent paints the icon, chevron, hover fill, divider and
 * focus ring, while the title and subtitle are QLabels in a layout. The layout reserves empty
 * space on each side for the painted parts, so both rely on the same switchRow measures.
 */
#include "apps/pro/screens/profile/SettingRow.h"

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

// The rows share the switch row's measures, so the dark-mode switch lines up with them.
const st::SwitchRowStyle &s = st::switchRow;
// The chevron size, used both for the right spacing in the layout and for the painted icon.
constexpr int kChevron = 16;

} // namespace

SettingRow::SettingRow(const Glyph &icon, const QString &title, const QString &subtitle,
                       QWidget *parent)
    : KitButton(parent)
    , m_icon(icon)
    , m_title(new QLabel(title, this))
    , m_subtitle(new QLabel(this))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, s.paddingV, 0, s.paddingV);
    row->setSpacing(0);
    // Blank space where paintEvent draws the icon.
    row->addSpacing(s.iconSize + s.iconGap);
    auto *column = new QVBoxLayout;
    column->setSpacing(s.lineGap);
    m_title->setWordWrap(true);
    m_title->setFont(s.title.font());
    m_subtitle->setWordWrap(true);
    m_subtitle->setFont(s.subtitle.font());
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    // Blank space where paintEvent draws the chevron at the right edge.
    row->addSpacing(s.switchGap + kChevron);
    setSubtitle(subtitle);
    setAccessibleName(title);
    // The label colours are set by style sheet and refreshed each time kit::onThemeChanged calls
    // back.
    kit::onThemeChanged(this, [this]() {
        const auto &c = AppThemeColors::of(this);
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.textPrimary.name()));
        m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
    });
}

QString SettingRow::title() const
{
    return m_title->text();
}

QString SettingRow::subtitle() const
{
    return m_subtitle->text();
}

void SettingRow::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    // An empty subtitle hides its label, so the row shrinks to the title alone.
    m_subtitle->setVisible(!subtitle.isEmpty());
    setAccessibleDescription(subtitle);
}

void SettingRow::setDivider(bool divider)
{
    m_divider = divider;
    update();
}

void SettingRow::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered())
        p.fillRect(rect(), kit::withAlpha(c.textPrimary, s.hoverOpacity));
    // The icon is centred on the title line, not on the row, so it stays level with the title when
    // a subtitle is shown.
    const double top = m_title->geometry().center().y() - s.iconSize / 2.0;
    m_icon.paint(p, QRectF(0, top, s.iconSize, s.iconSize), c.textPrimary);
    paintKitIcon(p, KitIcon::ChevronRight,
                 QRectF(width() - kChevron, (height() - kChevron) / 2.0, kChevron, kChevron),
                 c.textSecondary);
    if (m_divider) {
        p.setPen(QPen(c.border, 1));
        // The line sits half a pixel above the bottom so a 1 px pen lands exactly on the last
        // pixel row.
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), s.focusRadius);
}

} // namespace brisq::app::profile
