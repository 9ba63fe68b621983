/*
 * Builds a checkable row of icon space, a title and subtitle, and a toggle. The whole row is the
 * control, and the toggle only shows the state. A click flips the toggle and the row's checked
 * state and reports the change through onChanged, while setValue() updates both without calling
 * it. Without onChanged the row and the toggle are disabled. paintEvent() draws the hover veil,
 * the icon aligned with the title, an optional divider and the focus ring.
 */
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

DuruvavSwitchRow::DuruvavSwitchRow(Options options, QWidget *parent,
                                   const st::SwitchRowStyle &style)
    : KitButton(parent)
    , m_style(&style)
    , m_options(std::move(options))
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, style.paddingV, 0, style.paddingV);
    row->setSpacing(0);
    // This reserves the left space where paintEvent() draws the icon, so the text starts after it;
    // it is zero when there is no icon.
    row->addSpacing(m_options.icon.isNull() ? 0 : style.iconSize + style.iconGap);
    auto *column = new QVBoxLayout;
    column->setSpacing(style.lineGap);
    m_title = new QLabel(this);
    m_title->setWordWrap(true);
    m_title->setFont(style.title.font());
    m_subtitle = new QLabel(this);
    m_subtitle->setWordWrap(true);
    m_subtitle->setFont(style.subtitle.font());
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    row->addSpacing(style.switchGap);
    m_toggle = new DuruvavToggle(m_options.value, {}, this);
    // The row is the one control: the switch only shows its state.
    m_toggle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    // An empty onChanged leaves both the row and the toggle disabled, and the toggle shows that
    // disabled state.
    m_toggle->setEnabled(bool(m_options.onChanged));
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);
    setTitle(m_options.title, m_options.subtitle);
    setEnabled(bool(m_options.onChanged));
    setChecked(m_options.value);
    // Label colours are set as style sheets from the theme inside the callback given to
    // kit::onThemeChanged.
    kit::onThemeChanged(this, [this]() {
        const auto &c = AppThemeColors::of(this);
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(c.textPrimary.name()));
        m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
    });
    connect(this, &QAbstractButton::clicked, this, [this]() {
        // The next state is read from the toggle and pushed to both the toggle and the row, so the
        // two stay in step before onChanged hears of it.
        const bool next = !m_toggle->value();
        m_toggle->setValue(next);
        setChecked(next);
        if (m_options.onChanged)
            m_options.onChanged(next);
    });
}

void DuruvavSwitchRow::setValue(bool value)
{
    m_toggle->setValue(value);
    setChecked(value);
}

void DuruvavSwitchRow::setTitle(const QString &title, const QString &subtitle)
{
    m_options.title = title;
    m_options.subtitle = subtitle;
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // A hidden subtitle takes no space in the column, so a row without one keeps only the title.
    m_subtitle->setVisible(!subtitle.isEmpty());
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

void DuruvavSwitchRow::paintEvent(QPaintEvent *)
{
    const st::SwitchRowStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    // Disabled rows get no hover veil.
    if (isHovered() && isEnabled())
        p.fillRect(rect(), kit::withAlpha(c.textPrimary, s.hoverOpacity));
    if (!m_options.icon.isNull()) {
        // The icon is centred on the title label's vertical centre, not on the row's.
        const double top = m_title->geometry().center().y() - s.iconSize / 2.0;
        m_options.icon.paint(p, QRectF(0, top, s.iconSize, s.iconSize), c.textPrimary);
    }
    if (m_options.divider) {
        p.setPen(QPen(c.border, 1));
        // Drawing at height − 0.5 makes the 1 px line fill the last row of pixels exactly.
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
    if (hasFocus())
        kit::paintFocusRing(p, QRectF(rect()), s.focusRadius);
}

} // namespace brisq::app
