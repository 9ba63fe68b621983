#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace brisq::app {

namespace {

// The neutral tones of the two themes.
constexpr QRgb kNeutralLight[] = {0xFFEDE7DC, 0xFFA39B8F, 0xFF3D3931, 0xFF6E675E};
constexpr QRgb kNeutralDark[] = {0xFF2A2822, 0xFF6A6357, 0xFFBDB5A8, 0xFF948C7E};
// The cycle of provider tones (green, gold, blue) of the two themes.
constexpr QRgb kProviderLight[3][4] = {{0xFFE2E9E2, 0xFF22503F, 0xFF1B3A2C, 0xFF4A6B58},
                                       {0xFFF6EBD4, 0xFFC08A2C, 0xFF5C4310, 0xFF7A5A18},
                                       {0xFFE8EFF5, 0xFF7FA3C4, 0xFF22405A, 0xFF4A6B88}};
constexpr QRgb kProviderDark[3][4] = {{0xFF17301C, 0xFF8FC0A9, 0xFFDCE9DF, 0xFF8FC0A9},
                                      {0xFF2E2411, 0xFFE0B45F, 0xFFF0E2C4, 0xFFC7A768},
                                      {0xFF15223A, 0xFF6C9BF5, 0xFFDCE6F7, 0xFF8FAEE0}};

DuruvavEventTone toneOf(const QRgb (&t)[4])
{
    return {QColor::fromRgba(t[0]), QColor::fromRgba(t[1]), QColor::fromRgba(t[2]),
            QColor::fromRgba(t[3])};
}

bool holds(const std::function<bool(QDate)> &predicate, QDate day)
{
    return predicate && predicate(day);
}

QString labelOf(const std::function<QString(QDate)> &label, QDate day)
{
    return label ? label(day) : QString();
}

// A one-pixel line along one side of a rectangle.
void paintLeftRule(QPainter &p, const QRectF &r, const QColor &color, int width)
{
    p.fillRect(QRectF(r.left(), r.top(), width, r.height()), color);
}

// The text of one line of a block: elided or cut at the right edge; returns the line's height,
// or 0 when no room is left below `top`.
double paintLine(QPainter &p, const QString &text, const QFont &font, const QColor &color,
                 const QRectF &room, double top, bool ellipsis)
{
    const QFontMetricsF metrics(font);
    if (top >= room.bottom())
        return 0;
    p.setFont(font);
    p.setPen(color);
    const QRectF line(room.left(), top, room.width(), metrics.height());
    p.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               ellipsis ? metrics.elidedText(text, Qt::ElideRight, room.width()) : text);
    return metrics.height();
}

void paintBadge(QPainter &p, const QString &text, const QColor &frame, const QColor &ink,
                const QRectF &room, double top, const st::TimeGridStyle &s)
{
    const QFont font = s.blockBadge.font();
    const QFontMetricsF metrics(font);
    const QString label = kit::labelText(text);
    const QMarginsF pad = s.badgePadding.toMarginsF();
    const double width = std::min(room.width(), metrics.horizontalAdvance(label) +
                                                    pad.left() + pad.right());
    const QRectF box(room.left(), top, width, metrics.height() + pad.top() + pad.bottom());
    p.setPen(QPen(frame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), s.badgeRadius, s.badgeRadius);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(box.marginsRemoved(pad), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               metrics.elidedText(label, Qt::ElideRight, box.width() - pad.left() - pad.right()));
}

void paintBlock(QPainter &p, const QRectF &r, const DuruvavGridEvent &e, const st::TimeGridStyle &s)
{
    const auto &c = AppThemeColors::of();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(r, s.blockRadius, s.blockRadius);
    p.setClipPath(box);
    if (e.selected) {
        kit::paintSkyFill(p, r, s.blockRadius);
        p.setPen(QPen(c.onSky, s.selectedFrame));
        p.setBrush(Qt::NoBrush);
        const double half = s.selectedFrame / 2;
        p.drawRoundedRect(r.adjusted(half, half, -half, -half), s.blockRadius, s.blockRadius);
    } else {
        p.fillPath(box, e.tone.background);
        p.fillRect(QRectF(r.left(), r.top(), s.accentRule, r.height()), e.tone.accent);
    }

    const QColor titleColor = e.selected ? c.onSky : e.tone.text;
    const QColor subtitleColor = e.selected ? kit::withAlpha(c.onSky, s.subtitleOpacitySelected)
                                            : e.tone.secondaryText;
    const QRectF room = r.marginsRemoved(s.blockPadding.toMarginsF());
    double top = room.top();
    // Selected, the time takes the ink on the sky like the title: the dark theme's gold is the
    // sky's own colour.
    top += paintLine(p, e.timeLabel, s.blockTime.font(), e.selected ? c.onSky : e.tone.accent,
                     room, top, false);
    QFont titleFont = s.blockTitle.font();
    titleFont.setStrikeOut(e.struckOut);
    top += paintLine(p, e.title, titleFont, titleColor, room, top, true);
    if (e.subtitle)
        top += paintLine(p, *e.subtitle, s.blockSubtitle.font(), subtitleColor, room, top, true);
    if (e.badge && top + s.badgeGap < room.bottom()) {
        const QColor frame =
            e.selected ? c.border : kit::withAlpha(e.tone.accent, s.badgeFrameOpacity);
        const QColor ink = e.selected ? QColor::fromRgba(s.selectedBadgeText) : e.tone.secondaryText;
        paintBadge(p, *e.badge, frame, ink, room, top + s.badgeGap, s);
    }
}

// The cell of one day in the header; tapping anywhere in it runs the day action.
class DayHeaderCell : public QAbstractButton {
public:
    DayHeaderCell(QDate day, const DuruvavTimeGrid::Options &o, const st::TimeGridStyle &style,
                  QWidget *parent)
        : QAbstractButton(parent)
        , m_style(&style)
        , m_weekday(kit::labelText(labelOf(o.weekdayLabel, day)))
        , m_number(labelOf(o.dayLabel, day))
        , m_today(holds(o.isToday, day))
        , m_selected(holds(o.isSelected, day))
        , m_closed(holds(o.isClosed, day))
    {
        setCheckable(true);
        setChecked(m_selected);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(m_weekday + QLatin1Char(' ') + m_number);
        connect(this, &QAbstractButton::clicked, this, [this, day, tap = o.onDayTap] {
            setChecked(m_selected);
            if (tap)
                tap(day);
        });
    }

    QSize sizeHint() const override
    {
        const QMargins &pad = m_style->headerPadding;
        const double label = QFontMetricsF(m_style->weekday.font()).height();
        return {m_style->daySquare,
                int(pad.top() + label + m_style->headerGap + m_style->daySquare + pad.bottom())};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        const st::TimeGridStyle &s = *m_style;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        if (m_today)
            p.fillRect(r, c.goldContainer);
        paintLeftRule(p, r, c.divider, s.rule);

        const QFont weekdayFont = s.weekday.font();
        const double labelHeight = QFontMetricsF(weekdayFont).height();
        p.setFont(weekdayFont);
        p.setPen(m_today ? c.warning : m_closed ? c.textDisabled : c.textSecondary);
        p.drawText(QRectF(r.left(), s.headerPadding.top(), r.width(), labelHeight),
                   Qt::AlignCenter | Qt::TextSingleLine, m_weekday);

        const QRectF square(r.center().x() - s.daySquare / 2.0,
                            s.headerPadding.top() + labelHeight + s.headerGap, s.daySquare,
                            s.daySquare);
        QColor ink = m_today ? c.warning : m_closed ? c.textDisabled : c.textPrimary;
        if (m_selected) {
            kit::paintSkyFill(p, square, s.daySquareRadius);
            ink = c.onSky;
        }
        p.setFont(s.dayNumber.withWeight(m_today || m_selected ? s.dayNumberStrongWeight
                                                               : s.dayNumber.weight)
                      .font());
        p.setPen(ink);
        p.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, m_number);
    }

private:
    const st::TimeGridStyle *m_style;
    QString m_weekday;
    QString m_number;
    bool m_today;
    bool m_selected;
    bool m_closed;
};

// The header row: the gutter's empty corner, one cell per day, and room over the body's
// scroll bar so the cells stay above their columns.
class HeaderRow : public QWidget {
public:
    explicit HeaderRow(const st::TimeGridStyle &style, QWidget *parent)
        : QWidget(parent)
        , m_style(&style)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.fillRect(rect(), c.surface);
        p.fillRect(QRect(0, height() - m_style->rule, width(), m_style->rule), c.border);
    }

private:
    const st::TimeGridStyle *m_style;
};

// The hour labels at the left of the body.
class HourGutter : public QWidget {
public:
    HourGutter(int startHour, int hours, const st::TimeGridStyle &style, QWidget *parent)
        : QWidget(parent)
        , m_startHour(startHour)
        , m_hours(hours)
        , m_style(&style)
    {
        setFixedWidth(style.gutterWidth);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        const st::TimeGridStyle &s = *m_style;
        QPainter p(this);
        p.setFont(s.hourLabel.font());
        p.setPen(c.textDisabled);
        for (int i = 0; i < m_hours; ++i) {
            const QRectF cell(0, i * s.hourHeight + s.hourLabelPaddingTop,
                              width() - s.hourLabelPaddingRight, s.hourHeight);
            p.drawText(cell, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                       QStringLiteral("%1:00").arg(m_startHour + i, 2, 10, QLatin1Char('0')));
        }
    }

private:
    int m_startHour;
    int m_hours;
    const st::TimeGridStyle *m_style;
};

// One day's column: hour rows, and the day's blocks painted over them by the column itself
// (a month holds thousands of blocks; a widget each cost more than all the rest of the grid).
// A block that opens something acts as a button did: the pointing hand over it, a click
// pressed and released on it opens it, it takes the keyboard focus in the Tab order (Space
// or Enter opens it) and accessibility reads it as a checkable button; the others only show.
// Where blocks overlap, the one drawn last is on top and takes the click.
class DayColumn : public QWidget {
public:
    struct Block {
        DuruvavLanePlacement placed;
        QString name; // what accessibility reads: the time and the title
        QRect rect;   // set by each resize; empty until then
    };

    DayColumn(QDate day, const DuruvavTimeGrid::Options &o, int hours,
              const st::TimeGridStyle &style, QWidget *parent)
        : QWidget(parent)
        , m_startHour(o.startHour)
        , m_hours(hours)
        , m_closed(holds(o.isClosed, day))
        , m_closedLabel(kit::labelText(o.closedLabel))
        , m_style(&style)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMouseTracking(true); // the pointing hand follows the blocks under the pointer
        if (!o.eventsFor)
            return;
        QList<DuruvavLanePlacement> placed = packLanes(o.eventsFor(day));
        m_blocks.reserve(placed.size());
        for (DuruvavLanePlacement &each : placed) {
            if (each.event.onTap)
                setFocusPolicy(Qt::TabFocus);
            QString name = each.event.timeLabel + QLatin1Char(' ') + each.event.title;
            m_blocks.append({std::move(each), std::move(name), {}});
        }
    }

    const QList<Block> &blocks() const { return m_blocks; }
    bool isTappable(qsizetype index) const { return bool(m_blocks[index].placed.event.onTap); }
    // The block with the keyboard focus; -1 when the column has none.
    qsizetype focusedBlock() const { return hasFocus() ? m_focused : -1; }

    // The block drawn on top at `point`; -1 over none.
    qsizetype blockAt(QPoint point) const
    {
        for (qsizetype i = m_blocks.size() - 1; i >= 0; --i) {
            if (m_blocks[i].rect.contains(point))
                return i;
        }
        return -1;
    }

    // Runs the block's action. The action may build the grid again: this column is then
    // deleted once the event in hand has returned (see opening()), and nothing of it is read
    // after the action.
    void open(qsizetype index)
    {
        if (index < 0 || index >= m_blocks.size() || !isTappable(index))
            return;
        const std::function<void()> tap = m_blocks[index].placed.event.onTap;
        ++s_opening;
        tap();
        --s_opening;
    }
    // Whether a block's action is running (a column is in the middle of its event).
    static bool opening() { return s_opening > 0; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        for (Block &b : m_blocks) {
            const DuruvavLanePlacement &p = b.placed;
            b.rect = timeGridBlockRect(p.event.start, p.event.durationMinutes, p.lane, p.laneCount,
                                       m_startHour, m_hours, width(), *m_style)
                         .toRect();
        }
    }

    void paintEvent(QPaintEvent *event) override
    {
        const auto &c = AppThemeColors::of(this);
        const st::TimeGridStyle &s = *m_style;
        QPainter p(this);
        p.fillRect(rect(), m_closed ? c.background : c.surface);
        for (int i = 1; i <= m_hours; ++i) {
            const double bottom = i * s.hourHeight;
            p.fillRect(QRectF(0, bottom - s.rule, width(), s.rule), c.divider);
        }
        paintLeftRule(p, QRectF(rect()), c.divider, s.rule);
        if (m_closed) {
            p.setFont(s.closedLabel.font());
            p.setPen(c.textDisabled);
            p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_closedLabel);
        }
        // Only the blocks the repaint reaches; each drawn as on a surface of its own size.
        for (const Block &b : std::as_const(m_blocks)) {
            if (b.rect.isEmpty() || !event->rect().intersects(b.rect))
                continue;
            p.save();
            p.translate(b.rect.topLeft());
            paintBlock(p, QRectF(QPointF(0, 0), QSizeF(b.rect.size())), b.placed.event, s);
            p.restore();
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const qsizetype under = blockAt(event->position().toPoint());
        if (under >= 0 && isTappable(under))
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        QWidget::mouseMoveEvent(event);
    }

    // A press on a block that opens something is the column's; any other goes on to the
    // widgets below, as a press beside a button does.
    void mousePressEvent(QMouseEvent *event) override
    {
        const qsizetype under =
            event->button() == Qt::LeftButton ? blockAt(event->position().toPoint()) : -1;
        if (under < 0 || !isTappable(under)) {
            event->ignore();
            return;
        }
        m_pressed = under;
    }

    // Opens the pressed block when the button is released over it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_pressed < 0) {
            event->ignore();
            return;
        }
        const qsizetype pressed = std::exchange(m_pressed, -1);
        if (m_blocks[pressed].rect.contains(event->position().toPoint()))
            open(pressed);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        if (event->reason() == Qt::BacktabFocusReason)
            m_focused = nextTappable(m_blocks.size(), false);
        else if (event->reason() == Qt::TabFocusReason || m_focused < 0)
            m_focused = nextTappable(-1, true);
        announceFocus();
        QWidget::focusInEvent(event);
    }

    // Tab and Shift+Tab walk the column's blocks before leaving it.
    bool focusNextPrevChild(bool next) override
    {
        const qsizetype step = hasFocus() ? nextTappable(m_focused, next) : -1;
        if (step < 0)
            return QWidget::focusNextPrevChild(next);
        m_focused = step;
        announceFocus();
        return true;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const bool opens = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                           event->key() == Qt::Key_Enter || event->key() == Qt::Key_Select;
        if (opens && focusedBlock() >= 0 && !event->isAutoRepeat()) {
            open(m_focused);
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    // The next block that opens something after `from` (before it when not `next`); -1 past
    // the last.
    qsizetype nextTappable(qsizetype from, bool next) const
    {
        for (qsizetype i = next ? from + 1 : from - 1; i >= 0 && i < m_blocks.size();
             i += next ? 1 : -1) {
            if (isTappable(i))
                return i;
        }
        return -1;
    }

    void announceFocus()
    {
        if (m_focused < 0 || !QAccessible::isActive())
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(int(m_focused));
        QAccessible::updateAccessibility(&focus);
    }

    int m_startHour;
    int m_hours;
    bool m_closed;
    QString m_closedLabel;
    const st::TimeGridStyle *m_style;
    QList<Block> m_blocks; // in packLanes order: the order they are drawn and tabbed through
    qsizetype m_pressed = -1;
    qsizetype m_focused = -1;
    static inline int s_opening = 0;
};

// One painted block to accessibility: its name, where it is on the screen, and for a block
// that opens something a checkable button (checked when selected) whose press opens it.
class BlockAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    BlockAccessible(DayColumn *column, qsizetype index)
        : m_column(column)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_column && m_index < m_column->blocks().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_column ? m_column->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_column ? QAccessible::queryAccessibleInterface(m_column.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? block().name : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = block().rect;
        return {m_column->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override
    {
        return tappable() ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = block().rect.isEmpty() || !m_column->isVisible();
        if (tappable()) {
            s.focusable = true;
            s.focused = m_column->focusedBlock() == m_index;
            s.checkable = true;
            s.checked = block().placed.event.selected;
        }
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && tappable()
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override
    {
        return tappable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && tappable())
            m_column->open(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    const DayColumn::Block &block() const { return m_column->blocks()[m_index]; }
    bool tappable() const { return isValid() && m_column->isTappable(m_index); }

    QPointer<DayColumn> m_column;
    qsizetype m_index;
};

// A day column to accessibility: a group whose children are its blocks, made when first
// asked for and gone with the column.
class DayColumnAccessible : public QAccessibleWidget {
public:
    explicit DayColumnAccessible(DayColumn *column)
        : QAccessibleWidget(column, QAccessible::Grouping)
    {
    }
    ~DayColumnAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(column()->blocks().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = m_children.constFind(index); known != m_children.cend())
            return QAccessible::accessibleInterface(*known);
        auto *made = new BlockAccessible(column(), index);
        m_children.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const qsizetype under = column()->blockAt(column()->mapFromGlobal(QPoint(x, y)));
        return under >= 0 ? child(int(under)) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const qsizetype focused = column()->focusedBlock();
        return focused >= 0 ? child(int(focused)) : nullptr;
    }

private:
    DayColumn *column() const { return static_cast<DayColumn *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_children;
};

QAccessibleInterface *dayColumnAccessible(const QString &, QObject *object)
{
    auto *column = dynamic_cast<DayColumn *>(object);
    return column ? new DayColumnAccessible(column) : nullptr;
}

// Keeps the header's right spacer as wide as the body's vertical scroll bar while it shows.
class ScrollBarRoom : public QObject {
public:
    ScrollBarRoom(QScrollBar *bar, QWidget *spacer)
        : QObject(spacer)
        , m_bar(bar)
        , m_spacer(spacer)
    {
        bar->installEventFilter(this);
        sync();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
            event->type() == QEvent::Resize)
            sync();
        return false;
    }

private:
    void sync() { m_spacer->setFixedWidth(m_bar->isVisibleTo(m_bar->window()) ? m_bar->width() : 0); }

    QScrollBar *m_bar;
    QWidget *m_spacer;
};

} // namespace

DuruvavEventTone DuruvavEventTone::neutral()
{
    return toneOf(kit::isDark() ? kNeutralDark : kNeutralLight);
}

DuruvavEventTone DuruvavEventTone::provider(int index)
{
    const int cycle = std::abs(index) % 3;
    return toneOf(kit::isDark() ? kProviderDark[cycle] : kProviderLight[cycle]);
}

QList<DuruvavLanePlacement> packLanes(const QList<DuruvavGridEvent> &events)
{
    QList<DuruvavLanePlacement> placed;
    if (events.isEmpty())
        return placed;
    // Each block's bounds as instants, read once: comparing two QDateTimes of a time zone
    // converts both on every comparison.
    struct Span {
        qint64 start;
        qint64 end;
        qsizetype index;
    };
    std::vector<Span> spans;
    spans.reserve(std::size_t(events.size()));
    for (qsizetype i = 0; i < events.size(); ++i) {
        const qint64 start = events[i].start.toMSecsSinceEpoch();
        spans.push_back({start, start + qint64(events[i].durationMinutes) * 60'000, i});
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span &a, const Span &b) { return a.start < b.start; });

    placed.reserve(events.size());
    std::optional<qint64> clusterEnd;
    std::vector<qint64> laneEnds;
    qsizetype clusterFirst = 0; // the cluster's first block in `placed`
    int clusterLanes = 0;
    const auto closeCluster = [&] {
        for (qsizetype i = clusterFirst; i < placed.size(); ++i)
            placed[i].laneCount = clusterLanes;
        clusterFirst = placed.size();
        clusterLanes = 0;
        laneEnds.clear();
    };
    for (const Span &span : spans) {
        if (!clusterEnd || span.start >= *clusterEnd) {
            closeCluster();
            clusterEnd = span.end;
        } else if (span.end > *clusterEnd) {
            clusterEnd = span.end;
        }
        const auto freeLane = std::find_if(laneEnds.begin(), laneEnds.end(),
                                           [&span](qint64 laneEnd) { return laneEnd <= span.start; });
        const int lane = int(freeLane - laneEnds.begin());
        if (freeLane == laneEnds.end())
            laneEnds.push_back(span.end);
        else
            *freeLane = span.end;
        clusterLanes = std::max(clusterLanes, lane + 1);
        placed.append({events[span.index], lane, 1});
    }
    closeCluster();
    return placed;
}

QRectF timeGridBlockRect(const QDateTime &start, int durationMinutes, int lane, int laneCount,
                         int startHour, int hours, double columnWidth,
                         const st::TimeGridStyle &style)
{
    const double total = hours * style.hourHeight;
    const QTime clock = start.time(); // the wall clock of the zone the instant is expressed in
    const double minutes = clock.hour() * 60 + clock.minute() - startHour * 60;
    const double top = std::clamp(minutes / 60 * style.hourHeight, 0.0,
                                  std::max(0.0, total - style.minBlockHeight));
    const double height = std::clamp(durationMinutes / 60.0 * style.hourHeight,
                                     style.minBlockHeight, std::max(style.minBlockHeight, total));
    const int lanes = std::max(1, laneCount);
    const double laneWidth = (columnWidth - 2 * style.sideInset) / lanes;
    const double gap = lanes > 1 ? style.laneGap : style.soloGap;
    return {style.sideInset + lane * laneWidth, top, std::max(0.0, laneWidth - gap), height};
}

DuruvavTimeGrid::DuruvavTimeGrid(Options options, QWidget *parent, const st::TimeGridStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_options(std::move(options))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_body = new QScrollArea(this);
    m_body->setObjectName(QStringLiteral("timeGridBody"));
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->setWidgetResizable(true);
    // Accessibility reads the painted blocks through their columns.
    static std::once_flag accessible;
    std::call_once(accessible, [] { QAccessible::installFactory(&dayColumnAccessible); });
    rebuild();
}

void DuruvavTimeGrid::setOptions(Options options)
{
    m_options = std::move(options);
    rebuild();
}

int DuruvavTimeGrid::hourCount() const
{
    return std::clamp(m_options.endHour - m_options.startHour, 1, 24);
}

void DuruvavTimeGrid::rebuild()
{
    const st::TimeGridStyle &s = *m_style;
    const int hours = hourCount();
    const int scrolled = m_body->verticalScrollBar()->value();
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (m_header) {
        column->removeWidget(m_header);
        delete m_header;
    }
    column->removeWidget(m_body);

    m_header = new HeaderRow(s, this);
    m_header->setObjectName(QStringLiteral("timeGridHeader"));
    auto *cells = new QHBoxLayout(m_header);
    cells->setContentsMargins(0, 0, 0, s.rule);
    cells->setSpacing(0);
    cells->addSpacing(s.gutterWidth);
    auto *content = new QWidget;
    content->setFixedHeight(int(hours * s.hourHeight));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new HourGutter(m_options.startHour, hours, s, content));
    for (const QDate &day : std::as_const(m_options.days)) {
        auto *cell = new DayHeaderCell(day, m_options, s, m_header);
        cell->setObjectName(QStringLiteral("timeGridHeader_") + day.toString(Qt::ISODate));
        cells->addWidget(cell, 1);
        auto *dayColumn = new DayColumn(day, m_options, hours, s, content);
        dayColumn->setObjectName(QStringLiteral("timeGridDay_") + day.toString(Qt::ISODate));
        row->addWidget(dayColumn, 1);
    }
    auto *barRoom = new QWidget(m_header);
    cells->addWidget(barRoom);
    new ScrollBarRoom(m_body->verticalScrollBar(), barRoom);

    // A block's action may be what builds the grid again: its column (in the previous
    // content) goes once the event in hand has returned.
    if (QWidget *previous = m_body->takeWidget()) {
        if (DayColumn::opening())
            previous->deleteLater();
        else
            delete previous;
    }
    m_body->setWidget(content);
    m_body->verticalScrollBar()->setValue(scrolled);
    column->addWidget(m_header);
    column->addWidget(m_body, 1);
}

QList<DuruvavTimeGrid::BlockArea> DuruvavTimeGrid::blockAreas() const
{
    QList<BlockArea> areas;
    const QWidget *content = m_body->widget();
    if (!content)
        return areas;
    for (const QDate &day : std::as_const(m_options.days)) {
        auto *column = dynamic_cast<DayColumn *>(content->findChild<QWidget *>(
            QStringLiteral("timeGridDay_") + day.toString(Qt::ISODate), Qt::FindDirectChildrenOnly));
        if (!column)
            continue;
        for (qsizetype i = 0; i < column->blocks().size(); ++i) {
            const DayColumn::Block &b = column->blocks()[i];
            areas.append({column, b.rect, b.name, column->isTappable(i)});
        }
    }
    return areas;
}

} // namespace brisq::app
