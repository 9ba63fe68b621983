#include "apps/pro/widgets/duruvav/DuruvavSidebar.h"

#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

QColor DuruvavSidebarPalette::hoverFill() const
{
    return kit::withAlpha(selectedFill, selectedFill.alphaF() * 0.5);
}

QBrush DuruvavSidebarPalette::background(const QRectF &rect) const
{
    if (!hasGradient)
        return base;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, QColor(0x33, 0x26, 0x23));
    gradient.setColorAt(0.4, QColor(0x7A, 0x2A, 0x13));
    gradient.setColorAt(0.78, QColor(0xA8, 0x3C, 0x14));
    gradient.setColorAt(1, QColor(0xA8, 0x42, 0x0F));
    return gradient;
}

DuruvavSidebarPalette DuruvavSidebarPalette::of(const QWidget *widget)
{
    const auto &c = AppThemeColors::of(widget);
    if (kit::isDark())
        return {c.surface,     false,           c.surfaceVariant, c.border,
                c.textPrimary, c.textSecondary, c.textDisabled,   c.gold};
    return {QColor(0x33, 0x26, 0x23),        true,
            kit::withAlpha(Qt::white, 0.14), kit::withAlpha(Qt::white, 0.16),
            QColor(0xFF, 0xFD, 0xF9),        QColor(0xED, 0xE0, 0xCB),
            QColor(0xF0, 0xE3, 0xD2),        QColor(0xFF, 0xC9, 0x3C)};
}

namespace {

QString tooltipOf(const QString &label, const QString &shortcut)
{
    return shortcut.isEmpty() ? QString() : label + QStringLiteral(" · ") + shortcut;
}

} // namespace

DuruvavSidebarRow::DuruvavSidebarRow(DuruvavNavItem item, QWidget *parent)
    : KitButton(parent)
    , m_item(std::move(item))
{
    setText(m_item.label);
    setAccessibleName(m_item.label);
    setObjectName(m_item.key);
    setCheckable(true);
    setChecked(m_item.selected);
    setToolTip(tooltipOf(m_item.label, m_item.shortcut));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this]() {
        setChecked(m_item.selected); // the owner moves the selection
        if (m_item.onTap)
            m_item.onTap();
    });
}

QSize DuruvavSidebarRow::sizeHint() const
{
    return {180, qCeil(QFontMetricsF(kit::bodyFont(14, 600)).height()) + 22 + 3};
}

void DuruvavSidebarRow::paintEvent(QPaintEvent *)
{
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height() - 3); // 3 of space below each row
    const QColor fill = m_item.selected ? palette.selectedFill
                        : isHovered()   ? palette.hoverFill()
                                        : QColor(Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 6, 6);
    const QRectF iconBox(14, box.center().y() - 9.5, 19, 19);
    if (m_item.selected)
        (m_item.selectedIcon.isNull() ? m_item.icon : m_item.selectedIcon)
            .paint(p, iconBox, palette.accent);
    else
        m_item.icon.paint(p, iconBox, palette.muted);
    p.setFont(kit::bodyFont(14, m_item.selected ? 600 : 500));
    p.setPen(m_item.selected ? palette.text : palette.muted);
    const QRectF textBox(14 + 19 + 12, 0, width() - 14 - 19 - 12 - 14, box.height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, kit::elided(p, text(), textBox.width()));
    if (hasFocus())
        kit::paintFocusRing(p, box, 6);
}

DuruvavSidebarAccount::DuruvavSidebarAccount(const QString &name, const QString &roleLine,
                                             bool selected, const QString &shortcutText,
                                             QWidget *parent)
    : KitButton(parent)
    , m_name(name)
    , m_roleLine(roleLine)
    , m_selected(selected)
{
    setAccessibleName(name);
    setAccessibleDescription(roleLine);
    setCheckable(true);
    setChecked(selected);
    setToolTip(tooltipOf(name, shortcutText));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this]() { setChecked(m_selected); });
}

void DuruvavSidebarAccount::setSelected(bool selected)
{
    m_selected = selected;
    setChecked(selected);
    update();
}

void DuruvavSidebarAccount::paintEvent(QPaintEvent *)
{
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected    ? palette.selectedFill
               : isHovered() ? palette.hoverFill()
                             : QColor(Qt::transparent));
    p.drawRoundedRect(box, 6, 6);
    const QRectF circle(6, box.center().y() - 17, 34, 34);
    p.setBrush(QColor(0xDC, 0xE5, 0xD3));
    p.drawEllipse(circle);
    p.setFont(kit::bodyFont(12.5, 500));
    p.setPen(QColor(0x1B, 0x19, 0x17));
    p.drawText(circle, Qt::AlignCenter, DuruvavAvatar::initialsOf(m_name));
    const double textLeft = circle.right() + 11;
    const double textWidth = width() - textLeft - 8 - 15 - 6;
    p.setFont(kit::bodyFont(12.5, 600));
    p.setPen(palette.text);
    p.drawText(QRectF(textLeft, circle.top() + 1, textWidth, 17), Qt::AlignLeft | Qt::AlignVCenter,
               kit::elided(p, m_name, textWidth));
    p.setFont(kit::styleFont(shared::AppFonts::mono(QColor(), 10.5, std::nullopt, 400)));
    p.setPen(palette.faint);
    p.drawText(QRectF(textLeft, circle.top() + 18, textWidth, 15), Qt::AlignLeft | Qt::AlignVCenter,
               kit::elided(p, m_roleLine, textWidth));
    paintKitIcon(p, KitIcon::ChevronRight, QRectF(width() - 6 - 15, box.center().y() - 7.5, 15, 15),
                 palette.faint);
    if (hasFocus())
        kit::paintFocusRing(p, box, 6);
}

DuruvavSidebarSignOut::DuruvavSidebarSignOut(const QString &label, QWidget *parent)
    : KitButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DuruvavSidebarSignOut::paintEvent(QPaintEvent *)
{
    const auto palette = DuruvavSidebarPalette::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette.hoverFill());
        p.drawRoundedRect(box, 6, 6);
    }
    paintKitIcon(p, KitIcon::SignOut, QRectF(12, box.center().y() - 7.5, 15, 15),
                 isHovered() ? palette.text : palette.faint);
    p.setFont(kit::bodyFont(12, 500));
    p.setPen(isHovered() ? palette.text : palette.muted);
    const QRectF textBox(12 + 15 + 11, 0, width() - 12 - 15 - 11 - 12, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, kit::elided(p, text(), textBox.width()));
    if (hasFocus())
        kit::paintFocusRing(p, box, 6);
}

namespace {

// The brand row: the sun with its sunrise disc, 11 of space and the brand in the serif face.
class BrandRow : public QWidget {
public:
    BrandRow(const QString &brand, QWidget *parent)
        : QWidget(parent)
        , m_brand(brand)
    {
        setFixedHeight(28);
        setAccessibleName(brand);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto palette = DuruvavSidebarPalette::of(this);
        QPainter p(this);
        DuruvavSunMark::paint(
            p, QRectF(6, 2, 24, 24), AppThemeColors::of(this).gold,
            {QColor(0xFF, 0xC9, 0x3C), QColor(0xF0, 0x7A, 0x1E), QColor(0xC4, 0x34, 0x1A)},
            {0, 0.45, 1});
        p.setFont(kit::styleFont(shared::AppFonts::serif(QColor(), 19)));
        p.setPen(palette.text);
        const QRectF textBox(6 + 24 + 11, 0, width() - 6 - 24 - 11 - 6, height());
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   kit::elided(p, m_brand, textBox.width()));
    }

private:
    QString m_brand;
};

// The rule and heading that open the section entries.
class SectionHeading : public QWidget {
public:
    SectionHeading(const QString &heading, QWidget *parent)
        : QWidget(parent)
        , m_heading(heading)
    {
        setFixedHeight(30 + 1 + 16 + 14 + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto palette = DuruvavSidebarPalette::of(this);
        QPainter p(this);
        p.fillRect(QRectF(0, 30, width(), 1), palette.line);
        p.setFont(kit::styleFont(shared::AppFonts::monoLabel(QColor(), 10)));
        p.setPen(palette.faint);
        p.drawText(QRectF(14, 47, width() - 28, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   kit::labelText(m_heading));
    }

private:
    QString m_heading;
};

} // namespace

DuruvavSidebar::DuruvavSidebar(const QString &brand, const QList<DuruvavNavItem> &mainEntries,
                               const QString &sectionHeading,
                               const QList<DuruvavNavItem> &sectionEntries, QWidget *footer,
                               QWidget *parent)
    : QWidget(parent)
    , m_brand(brand)
{
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 26, 18, 26);
    column->setSpacing(0);
    column->addWidget(new BrandRow(brand, this));
    column->addSpacing(30);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    auto *list = new QWidget;
    m_entries = new QVBoxLayout(list);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    if (footer) {
        column->addSpacing(12);
        column->addWidget(footer);
    }
    setEntries(mainEntries, sectionHeading, sectionEntries);
}

void DuruvavSidebar::setEntries(const QList<DuruvavNavItem> &mainEntries,
                                const QString &sectionHeading,
                                const QList<DuruvavNavItem> &sectionEntries)
{
    while (QLayoutItem *item = m_entries->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_rows.clear();
    QWidget *list = m_entries->parentWidget();
    for (const DuruvavNavItem &item : mainEntries) {
        auto *row = new DuruvavSidebarRow(item, list);
        m_rows.append(row);
        m_entries->addWidget(row);
    }
    if (!sectionEntries.isEmpty()) {
        m_entries->addWidget(new SectionHeading(sectionHeading, list));
        for (const DuruvavNavItem &item : sectionEntries) {
            auto *row = new DuruvavSidebarRow(item, list);
            m_rows.append(row);
            m_entries->addWidget(row);
        }
    }
    m_entries->addStretch(1);
}

void DuruvavSidebar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), DuruvavSidebarPalette::of(this).background(QRectF(rect())));
}

} // namespace brisq::app
