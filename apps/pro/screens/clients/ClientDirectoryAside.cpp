/*
 * Builds the desktop directory's side card in a single vertical column that is refilled whole on
 * each call. showSegments fills it with a heading, one tappable line per segment and a hint;
 * showClient fills it with the selected client's header, two figures, badges and an open button.
 * Taps only emit the card's signals (segmentClicked, closeClicked, openClicked). The receiver
 * decides what comes next and calls one of the two show methods again. The card paints its own
 * surface colour behind its children.
 */
#include "apps/pro/screens/clients/ClientDirectoryAside.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/screens/clients/ClientDirectoryList.h"
#include "apps/pro/theme/ClientDirectoryStyles.h"
#include "apps/pro/widgets/common/CardTapRow.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app::clients {

using shared::ClientSegment;

namespace {

// Shared style values: every size, gap and font below is read from it.
const st::ClientDirectoryStyle &s = st::clientDirectory;

// A dot in a segment's colour.
class SegmentDot : public QWidget {
public:
    // The dot is a fixed square at the style's dot size. The colour is kept unresolved and is
    // resolved at each paint against this widget's theme colours.
    SegmentDot(KitColor color, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(s.asideDot, s.asideDot);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color.resolve(AppThemeColors::of(this)));
        // The ellipse fills the whole fixed square, so it is drawn as a circle.
        p.drawEllipse(QRectF(rect()));
    }

private:
    KitColor m_color;
};

// One segment line: dot, label, count; bold while it is the filter.
CardTapRow *segmentLine(ClientSegment segment, int count, bool current)
{
    auto *button = new CardTapRow;
    // The object name carries the segment's enum value, and the accessible name carries its label,
    // so each line can be found by its segment.
    button->setObjectName(QStringLiteral("asideSegment_%1").arg(int(segment)));
    button->setAccessibleName(segmentLabel(segment));
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(s.badgeGap + 4);
    // The dot takes the segment's text colour, the same colour showClient gives the segment
    // badge's text.
    row->addWidget(new SegmentDot(segmentColors(segment).text), 0, Qt::AlignVCenter);
    // The current filter's line uses weight 700 for both its label and its count; every other line
    // keeps the style's own weight.
    const st::FontStyle font = current ? s.line.withWeight(700) : s.line;
    // The label takes the stretch, so the count is pushed to the right end of the line.
    row->addWidget(cardText(segmentLabel(segment), font, &AppThemeColors::textPrimary), 1);
    row->addWidget(cardText(QString::number(count), font, &AppThemeColors::textSecondary));
    return button;
}

QWidget *figure(const QString &label, double amount)
{
    // One figure cell: a label passed through kit::labelText above the formatted amount. It has no
    // margins, so the two cells of the strip line up.
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(cardText(kit::labelText(label), s.columnLabel, &AppThemeColors::textSecondary));
    column->addWidget(cardText(AppLocalizationsX::formatAmount(amount), s.amount,
                               &AppThemeColors::textPrimary));
    return cell;
}

} // namespace

ClientDirectoryAside::ClientDirectoryAside(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("clientAside"));
    setFixedWidth(s.asideWidth);
    m_column->setContentsMargins(s.asidePadding);
    m_column->setSpacing(s.phoneGap);
}

void ClientDirectoryAside::showSegments(const QMap<ClientSegment, int> &counts,
                                        std::optional<ClientSegment> filter)
{
    // Emptying the column first makes each call replace the previous card rather than add to it.
    clearLayout(m_column);
    m_column->addWidget(cardText(segmentsHeading(), s.name, &AppThemeColors::textPrimary));
    // Lines follow the order of shared::allClientSegments, not the map's order. A segment absent
    // from counts shows 0, the QMap::value default. With no filter, filter == segment is false on
    // every line, so no line is bold.
    for (ClientSegment segment : shared::allClientSegments) {
        CardTapRow *line = segmentLine(segment, counts.value(segment), filter == segment);
        // Each line emits its own segment, captured by value. The card does not change its filter
        // itself; the bold line moves only when showSegments is called again.
        connect(line, &QAbstractButton::clicked, this, [this, segment] { Q_EMIT segmentClicked(segment); });
        m_column->addWidget(line);
    }
    QLabel *hint = cardText(asideHintText(), s.line, &AppThemeColors::textSecondary);
    hint->setObjectName(QStringLiteral("asideHint"));
    m_column->addWidget(hint);
    // The stretch keeps the content at the top when the card is taller than what it holds.
    m_column->addStretch(1);
}

void ClientDirectoryAside::showClient(const shared::DirectoryClient &client, const QDateTime &now)
{
    // Every time-dependent part of the card (last visit, segment, birthday) reads the same `now`,
    // so they agree with one another.
    clearLayout(m_column);
    auto *top = new QHBoxLayout;
    top->setSpacing(s.rowGap);
    top->addWidget(new DuruvavAvatar(client.id, displayName(client.name), s.asideAvatar), 0,
                   Qt::AlignTop);
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    QLabel *name = cardText(displayName(client.name), s.name, &AppThemeColors::textPrimary);
    name->setObjectName(QStringLiteral("asideName"));
    // With a 20-pixel line spacing the cap is 42 pixels.
    name->setMaximumHeight(2 * name->fontMetrics().lineSpacing() + 2); // at most two lines
    who->addWidget(name);
    who->addWidget(cardText(lastVisitText(client.daysSinceLast(now)), s.line,
                            &AppThemeColors::textSecondary));
    top->addLayout(who, 1);
    auto *close = new DuruvavIconButton(KitIcon::Close, closeLabel());
    close->setObjectName(QStringLiteral("asideClose"));
    // Close and open are signal-to-signal connections: the card only forwards the clicks.
    connect(close, &QAbstractButton::clicked, this, &ClientDirectoryAside::closeClicked);
    top->addWidget(close, 0, Qt::AlignTop);
    m_column->addLayout(top);

    auto *strip = new QHBoxLayout;
    strip->addWidget(figure(totalSpentText(), client.spent), 1);
    strip->addWidget(figure(averageBasketText(), client.averageBasket()), 1);
    m_column->addLayout(strip);

    auto *badges = new QHBoxLayout;
    badges->setSpacing(s.badgeGap);
    const ClientSegment segment = client.segment(now);
    const SegmentColors colors = segmentColors(segment);
    // The segment badge is always present and always comes first.
    badges->addWidget(new DuruvavBadge(segmentLabel(segment), colors.text, colors.background, true));
    // The birthday badge dereferences client.birthday, so it must stay behind the
    // hasBirthdaySoon(now) check.
    if (client.hasBirthdaySoon(now)) {
        badges->addWidget(new DuruvavBadge(birthdayBadgeText(*client.birthday), &AppThemeColors::gold,
                                           &AppThemeColors::goldContainer, true));
    }
    // The visit count takes the stretch, so the badges stay packed to the left.
    badges->addWidget(cardText(visitCountText(client.visitCount), s.line, &AppThemeColors::textSecondary),
                      1);
    m_column->addLayout(badges);

    auto *open = new DuruvavActionButton(KitIcon::ChevronRight, openRecordLabel());
    open->setObjectName(QStringLiteral("asideOpen"));
    connect(open, &QAbstractButton::clicked, this, &ClientDirectoryAside::openClicked);
    m_column->addWidget(open);
    m_column->addStretch(1);
}

void ClientDirectoryAside::paintEvent(QPaintEvent *)
{
    // The whole rect is filled with the theme's surface colour on every paint, beneath the
    // children.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).surface);
}

} // namespace brisq::app::clients
