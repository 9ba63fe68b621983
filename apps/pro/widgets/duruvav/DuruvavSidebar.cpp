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
        p.setFont(st::font::brand.font());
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
        p.setFont(st::font::label.font());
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
