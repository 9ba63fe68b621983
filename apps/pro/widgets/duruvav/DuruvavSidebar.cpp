#include "apps/pro/widgets/duruvav/DuruvavSidebar.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarPalette.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The brand row: the sun with its sunrise disc, a gap and the brand in the serif face.
class BrandRow : public QWidget {
public:
    BrandRow(const QString &brand, const st::SidebarStyle &style, QWidget *parent)
        : QWidget(parent)
        , m_style(style)
        , m_brand(brand)
    {
        setFixedHeight(style.brandHeight);
        setAccessibleName(brand);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const st::SidebarStyle &s = m_style;
        const auto palette = DuruvavSidebarPalette::of(this);
        QPainter p(this);
        DuruvavSunMark::paint(
            p, QRectF(s.sunLeft, s.sunTop, s.sunSize, s.sunSize), AppThemeColors::of(this).gold,
            {QColor(0xFF, 0xC9, 0x3C), QColor(0xF0, 0x7A, 0x1E), QColor(0xC4, 0x34, 0x1A)},
            {0, 0.45, 1});
        p.setFont(s.brand.font());
        p.setPen(palette.text);
        const double textLeft = s.sunLeft + s.sunSize + s.brandGap;
        const QRectF textBox(textLeft, 0, width() - textLeft - s.brandRight, height());
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   kit::elided(p, m_brand, textBox.width()));
    }

private:
    const st::SidebarStyle &m_style;
    QString m_brand;
};

// The rule and heading that open the section entries.
class SectionHeading : public QWidget {
public:
    SectionHeading(const QString &heading, const st::SidebarStyle &style, QWidget *parent)
        : QWidget(parent)
        , m_style(style)
        , m_heading(heading)
    {
        setFixedHeight(labelTop() + style.headingLabelHeight + style.headingBottom);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const st::SidebarStyle &s = m_style;
        const auto palette = DuruvavSidebarPalette::of(this);
        QPainter p(this);
        p.fillRect(QRectF(0, s.headingRuleTop, width(), 1), palette.line);
        p.setFont(s.heading.font());
        p.setPen(palette.faint);
        p.drawText(
            QRectF(s.headingInset, labelTop(), width() - 2 * s.headingInset, s.headingLabelHeight),
            Qt::AlignLeft | Qt::AlignVCenter, kit::labelText(m_heading));
    }

private:
    // Under the one-pixel rule and the gap.
    int labelTop() const { return m_style.headingRuleTop + 1 + m_style.headingLabelGap; }

    const st::SidebarStyle &m_style;
    QString m_heading;
};

} // namespace

DuruvavSidebar::DuruvavSidebar(const QString &brand, const QList<DuruvavNavItem> &mainEntries,
                               const QString &sectionHeading,
                               const QList<DuruvavNavItem> &sectionEntries, QWidget *footer,
                               QWidget *parent, const st::SidebarStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_brand(brand)
{
    setFixedWidth(style.width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.padding);
    column->setSpacing(0);
    column->addWidget(new BrandRow(brand, style, this));
    column->addSpacing(style.brandSpacing);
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
        column->addSpacing(style.footerSpacing);
        column->addWidget(footer);
    }
    setEntries(mainEntries, sectionHeading, sectionEntries);
}

void DuruvavSidebar::setEntries(const QList<DuruvavNavItem> &mainEntries,
                                const QString &sectionHeading,
                                const QList<DuruvavNavItem> &sectionEntries)
{
    while (QLayoutItem *item = m_entries->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide(); // gone from this frame on, not only once deleted
            w->deleteLater();
        }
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
        m_entries->addWidget(new SectionHeading(sectionHeading, *m_style, list));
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
