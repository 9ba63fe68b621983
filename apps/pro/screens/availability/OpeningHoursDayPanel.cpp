/*
 * One weekday's panel in the opening-hours editor. The header row (chevron, day name, summary and
 * an open/closed switch) is always shown; render() rebuilds the body below it from a DayOpening
 * each time the sheet calls it. The body exists only when the day is expanded and open. It holds
 * the opening and closing tiles, one row per break and the apply button. Every tap is passed to a
 * callback in Actions, and the panel never changes the day itself. applyColors repaints the labels
 * and the chevron after each render and on every theme change.
 */
#include "apps/pro/screens/availability/OpeningHoursDayPanel.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/availability/WeekEditing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace brisq::app::availability {

namespace {

QLabel *wrappedLabel(const QString &text, const st::FontStyle &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font.font());
    label->setWordWrap(true);
    return label;
}

} // namespace

OpeningHoursDayPanel::OpeningHoursDayPanel(int dayIndex, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_dayIndex(dayIndex)
    , m_actions(std::move(actions))
    , m_header(new QWidget(this))
    , m_chevron(new QLabel(m_header))
    , m_title(new QLabel(weekdayName(dayIndex), m_header))
    , m_summary(new QLabel(m_header))
    , m_switch(new DuruvavToggle(true, {}, m_header))
{
    // The object name is built from the day's weekday key, for example "day_" followed by the
    // first key when dayIndex is 0, so each panel can be found by name.
    setObjectName(QStringLiteral("day_%1").arg(QString(shared::weekdayKeys[dayIndex])));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(st::availability.panelPadding);
    m_column->setSpacing(st::availability.panelGap);

    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(st::availability.tileGap);
    m_chevron->setFixedSize(st::availability.chevronSize, st::availability.chevronSize);
    row->addWidget(m_chevron);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    m_title->setFont(st::font::bodyStrong.font());
    m_summary->setFont(st::font::bodySmall.font());
    m_summary->setObjectName(QStringLiteral("daySummary"));
    names->addWidget(m_title);
    names->addWidget(m_summary);
    row->addLayout(names, 1);
    row->addWidget(m_switch);
    // The switch reports the new state only; the panel waits for the sheet's next render before it
    // shows anything changed.
    m_switch->setOnChanged([this](bool open) {
        if (m_actions.setOpen)
            m_actions.setOpen(open);
    });
    m_header->setCursor(Qt::PointingHandCursor);
    // Taps on the header are caught by eventFilter below, since the header is a plain widget
    // without a clicked signal.
    m_header->installEventFilter(this);
    m_column->addWidget(m_header);
    kit::onThemeChanged(this, [this] { applyColors(); });
}

QList<TimeTile *> OpeningHoursDayPanel::breakTiles() const
{
    // Finds every TimeTile under the breaks block, two per break row. The list is empty while the
    // day is collapsed or closed.
    return m_breaks ? m_breaks->findChildren<TimeTile *>() : QList<TimeTile *>();
}

void OpeningHoursDayPanel::render(const shared::DayOpening &day, bool expanded)
{
    // Kept for applyColors, which uses it to pick the summary colour and the chevron direction.
    m_closed = day.closed();
    m_expanded = expanded;
    m_summary->setText(daySummary(day));
    m_switch->setValue(!day.closed());
    if (m_body) {
        // The tap that asked for this render may come from inside the old body.
        m_column->removeWidget(m_body);
        // Hidden at once because deleteLater only removes it on a later turn of the event loop.
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    // Cleared on every render, so the accessors return null until buildBody makes new widgets.
    m_opening = m_closing = nullptr;
    m_breaks = nullptr;
    m_addBreak = m_apply = nullptr;
    if (expanded && !day.closed())
        buildBody(day);
    applyColors();
}

void OpeningHoursDayPanel::buildBody(const shared::DayOpening &day)
{
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::availability.panelGap);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(st::availability.tileGap);
    m_opening = new TimeTile(common::openingLabel(), day.open(), TimeTile::Size::Large, m_body);
    m_closing = new TimeTile(common::closingLabel(), day.close(), TimeTile::Size::Large, m_body);
    m_opening->setObjectName(QStringLiteral("openingTile"));
    m_closing->setObjectName(QStringLiteral("closingTile"));
    // Each tile reports only whether it is the opening time; the sheet looks up the time itself.
    connect(m_opening, &QAbstractButton::clicked, this, [this] { m_actions.pickTime(true); });
    connect(m_closing, &QAbstractButton::clicked, this, [this] { m_actions.pickTime(false); });
    tiles->addWidget(m_opening);
    tiles->addWidget(m_closing);
    column->addLayout(tiles);
    m_breaks = buildBreaks(day);
    column->addWidget(m_breaks);
    m_apply = new DuruvavButton(st::ghostButton, KitIcon::Refresh,
                                availability::applyToOpenDaysLabel(), m_body);
    m_apply->setObjectName(QStringLiteral("applyToOpenDays"));
    connect(m_apply, &QAbstractButton::clicked, this, [this] { m_actions.applyToOpenDays(); });
    column->addWidget(m_apply, 0, Qt::AlignLeft);
    m_column->addWidget(m_body);
}

QWidget *OpeningHoursDayPanel::buildBreaks(const shared::DayOpening &day)
{
    auto *block = new QWidget(m_body);
    block->setObjectName(QStringLiteral("breaksBlock"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::availability.listGap);
    auto *caption = new QLabel(kit::labelText(availability::breaksHeading()), block);
    caption->setObjectName(QStringLiteral("breaksCaption"));
    caption->setFont(st::font::label.font());
    column->addWidget(caption);
    // The note about breaks reopening the day is shown only when there is at least one break.
    if (!day.breaks().isEmpty()) {
        column->addWidget(
            wrappedLabel(availability::breakReopensNote(), st::font::bodySmall, block));
    }
    // Each row's lambdas capture the break's position i. The positions stay correct because every
    // change to the breaks leads to a new render that rebuilds these rows.
    for (int i = 0; i < day.breaks().size(); ++i) {
        const shared::OpeningBreak &pause = day.breaks().at(i);
        auto *row = new QHBoxLayout;
        row->setSpacing(st::availability.tileGap);
        auto *start =
            new TimeTile(common::startLabel(), pause.start(), TimeTile::Size::Small, block);
        auto *end = new TimeTile(QStringLiteral("Fin"), pause.end(), TimeTile::Size::Small, block);
        auto *remove = new DuruvavButton(st::iconButton, KitIcon::Close, QString(), block);
        remove->setToolTip(availability::removeBreakTooltip());
        remove->setAccessibleName(remove->toolTip());
        connect(start, &QAbstractButton::clicked, this,
                [this, i] { m_actions.pickBreakTime(i, true); });
        connect(end, &QAbstractButton::clicked, this,
                [this, i] { m_actions.pickBreakTime(i, false); });
        connect(remove, &QAbstractButton::clicked, this, [this, i] { m_actions.removeBreak(i); });
        row->addWidget(start);
        row->addWidget(end);
        row->addWidget(remove);
        column->addLayout(row);
    }
    m_addBreak =
        new DuruvavButton(st::ghostButton, KitIcon::Plus, availability::addBreakLabel(), block);
    m_addBreak->setObjectName(QStringLiteral("addBreak"));
    // Enabled only when the shared rules allow one more break on this day.
    m_addBreak->setEnabled(shared::canAddBreak(day));
    connect(m_addBreak, &QAbstractButton::clicked, this, [this] { m_actions.addBreak(); });
    column->addWidget(m_addBreak, 0, Qt::AlignLeft);
    return block;
}

void OpeningHoursDayPanel::applyColors()
{
    const auto &c = AppThemeColors::of(this);
    setLabelTextColor(m_title, c.textPrimary);
    setLabelTextColor(m_summary, m_closed ? c.textDisabled : c.textSecondary);
    // The chevron is drawn into a pixmap at the screen's pixel ratio. For example, side 20 at
    // ratio 2 gives a 40 by 40 pixmap that is shown at 20 by 20 logical pixels.
    const int side = m_chevron->width();
    QPixmap chevron(side * devicePixelRatio(), side * devicePixelRatio());
    chevron.setDevicePixelRatio(devicePixelRatio());
    chevron.fill(Qt::transparent);
    QPainter p(&chevron);
    paintKitIcon(p, m_expanded ? KitIcon::ChevronDown : KitIcon::ChevronRight,
                 QRectF(0, 0, side, side), c.textSecondary);
    p.end();
    m_chevron->setPixmap(chevron);
    if (m_body) {
        // All labels in the body are recoloured, because the body is rebuilt on each render and
        // its labels start out without a theme colour.
        for (QLabel *label : m_body->findChildren<QLabel *>())
            setLabelTextColor(label, c.textSecondary);
    }
    update();
}

void OpeningHoursDayPanel::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    paintCard(this, c.surface);
}

bool OpeningHoursDayPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A tap is a left-button release still inside the header. A press dragged off the header
    // before release does not count.
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_header->rect().contains(mouse->pos()) &&
            m_actions.toggleExpanded) {
            m_actions.toggleExpanded();
            // The release is consumed so it goes no further once it has toggled the panel.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brisq::app::availability
