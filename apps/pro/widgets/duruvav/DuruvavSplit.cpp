/*
 * Lays a main widget and a side widget out either in two scroll areas side by side with a dividing
 * line, or stacked in one column inside the main scroll area. The switch happens at the style's
 * two-column minimum width. arrange() reparents the parts only when the mode changes, and
 * resizeEvent() places the scroll areas. paintEvent() draws the line and the side background in
 * two-column mode only.
 */
#include "apps/pro/widgets/duruvav/DuruvavSplit.h"

#include "apps/pro/theme/AppThemeColors.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The content is resized to the viewport's width and never scrolls sideways. The viewport paints
// no background, so whatever the split paints beneath shows through.
QScrollArea *scrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

DuruvavSplit::DuruvavSplit(QWidget *main, QWidget *side, QWidget *parent,
                           const st::SplitStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_main(main)
    , m_side(side)
    , m_mainScroll(scrollArea(this))
    , m_sideScroll(scrollArea(this))
{
    // m_arranged is still false here, so this first call always builds an arrangement, even when
    // the mode matches the default.
    arrange(isTwoColumnsWidth(width()));
}

bool DuruvavSplit::isTwoColumnsWidth(int width) const
{
    return width >= m_style->twoColumnsMinWidth;
}

void DuruvavSplit::arrange(bool twoColumns)
{
    // After the first run a resize that keeps the mode changes nothing here, so the parts are not
    // rebuilt on every resize.
    if (m_arranged && twoColumns == m_twoColumns)
        return;
    m_arranged = true;
    m_twoColumns = twoColumns;
    // Take both parts out of wherever they are, then put them in the new arrangement.
    m_mainScroll->takeWidget();
    m_sideScroll->takeWidget();
    // The parts are moved back to this widget before the column is deleted, because deleting the
    // column would delete its children with it.
    if (m_column) {
        m_main->setParent(this);
        m_side->setParent(this);
        delete m_column;
        m_column = nullptr;
    }
    if (twoColumns) {
        m_mainScroll->setWidget(m_main);
        m_sideScroll->setWidget(m_side);
        m_sideScroll->show();
    } else {
        // The column is created without a parent; setWidget() hands it to the main scroll area.
        m_column = new QWidget;
        auto *layout = new QVBoxLayout(m_column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_main);
        layout->addWidget(m_side);
        // The stretch keeps both parts at the top when together they are shorter than the
        // viewport.
        layout->addStretch(1);
        m_mainScroll->setWidget(m_column);
        m_sideScroll->hide();
    }
    m_main->show();
    m_side->show();
    // Places the scroll areas for the new mode. m_twoColumns already matches the current width, so
    // resizeEvent() does not call arrange() again.
    resizeEvent(nullptr);
}

void DuruvavSplit::resizeEvent(QResizeEvent *)
{
    const bool two = isTwoColumnsWidth(width());
    if (two != m_twoColumns || !m_arranged) {
        arrange(two);
        return;
    }
    if (m_twoColumns) {
        const int side = m_style->sideWidth;
        const int mainWidth = width() - side - m_style->line;
        m_mainScroll->setGeometry(0, 0, mainWidth, height());
        m_sideScroll->setGeometry(mainWidth + m_style->line, 0, side, height());
    } else {
        m_mainScroll->setGeometry(rect());
    }
    update();
}

void DuruvavSplit::paintEvent(QPaintEvent *)
{
    // In one column the main scroll area covers the whole widget, so there is nothing to paint.
    if (!m_twoColumns)
        return;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    const int side = m_style->sideWidth;
    const int line = m_style->line;
    const int x = width() - side - line;
    p.fillRect(QRect(x, 0, line, height()), c.border);
    p.fillRect(QRect(x + line, 0, side, height()), c.background);
}

} // namespace brisq::app
