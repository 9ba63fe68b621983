/*
 * Builds the widgets of the Today screen from appointment maps and day figures. Free functions
 * return new widget trees for the next-appointment card and the day's strip of figures.
 * AlertBanner and TodayAppointmentRow are KitButtons that lay out their labels and paint their own
 * fill, border, icons and dots. Helpers in the anonymous namespace read an appointment's length
 * and start, show a dash for a start that cannot be read, and choose the words and icon for a day
 * with nothing left to come. Text on the dark card takes the ink panel's palette instead of the
 * app theme.
 */
#include "apps/pro/screens/today/TodayParts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DurationText.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "apps/pro/widgets/duruvav/DuruvavInkPanel.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/StatsKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::TodayStyle &s = st::today;
namespace appt = shared::tables::appointments;
namespace key = shared::stats::key;

// inkText and inkMuted ignore the theme they are given and return the ink panel's palette. They
// are passed to cardText where a theme colour is expected elsewhere.
QColor inkText(const AppThemeColors &)
{
    return DuruvavInkPanel::palette().ink;
}

QColor inkMuted(const AppThemeColors &)
{
    return DuruvavInkPanel::palette().muted;
}

// The appointment's length in minutes: its own duration, else the total of its sessions.
int lengthOf(const QVariantMap &appointment)
{
    // For example, duration 0 with total_duration 90 gives 90, and duration 45 gives 45 whatever
    // the total. A value that does not convert to an int counts as 0.
    const int own = shared::appointmentValue(appointment, appt::col::duration).toInt();
    return own > 0 ? own : shared::appointmentValue(appointment, appt::col::total_duration).toInt();
}

bool readableStart(const QVariantMap &appointment)
{
    // True when the stored start is a date-time value or an ISO 8601 string. Otherwise clockOf
    // shows a dash instead of formatting d.start.
    const QVariant value = shared::appointmentValue(appointment, appt::col::appointment_date);
    return value.toDateTime().isValid()
        || QDateTime::fromString(value.toString(), Qt::ISODate).isValid();
}

QString clockOf(const QVariantMap &appointment, const QDateTime &start)
{
    return readableStart(appointment) ? start.toString(QStringLiteral("HH:mm"))
                                      : QStringLiteral("—");
}

QDateTime startIn(const shared::AppointmentDetails &d, const std::optional<QTimeZone> &zone)
{
    // Without a zone, the start keeps the zone appointmentDetailsOf gave it.
    return zone ? d.start.toTimeZone(*zone) : d.start;
}

QString clientNameOf(const shared::AppointmentDetails &d)
{
    return d.clientName.isEmpty() ? todaytext::unknownClient() : d.clientName;
}

QString noneLeftBody(const DayStand &stand)
{
    // A day not yet started names its opening time, an open day its closing time, and a closed day
    // gets its own text. A day that is over falls through to the generic text.
    switch (stand.phase) {
    case shared::DayPhase::NotStarted:
        return todaytext::notStartedBody(stand.opening.open());
    case shared::DayPhase::Open:
        return todaytext::openUntilBody(stand.opening.close());
    case shared::DayPhase::Closed:
        return todaytext::closedTodayBody();
    case shared::DayPhase::Over:
        break;
    }
    return todaytext::noneLeftBody();
}

QWidget *noneLeftCard(const DayStand &stand)
{
    auto *box = new CardBox(&AppThemeColors::surface, &AppThemeColors::border, s.noneRadius,
                            s.nonePadding.left(), s.bannerLineGap);
    box->setObjectName(QStringLiteral("todayNoneLeft"));
    auto *row = new QHBoxLayout;
    row->setSpacing(s.bannerIconGap);
    // A day over is done; one to come or still open waits; a closed one is blocked.
    const KitIcon icon = stand.phase == shared::DayPhase::Over     ? KitIcon::Check
                         : stand.phase == shared::DayPhase::Closed ? KitIcon::Block
                                                                   : KitIcon::Clock;
    row->addWidget(new DuruvavGlyph(icon, s.noneIcon, &AppThemeColors::textSecondary), 0,
                   Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(s.bannerLineGap);
    // The title says none are left when the day had appointments, and none today otherwise.
    QLabel *title = cardText(stand.hadAppointments ? todaytext::noneLeftTitle()
                                                   : todaytext::noneTodayTitle(),
                             s.noneTitle, &AppThemeColors::textPrimary);
    title->setObjectName(QStringLiteral("todayNoneLeftTitle"));
    texts->addWidget(title);
    QLabel *body = cardText(noneLeftBody(stand), s.noneBody, &AppThemeColors::textSecondary);
    body->setObjectName(QStringLiteral("todayNoneLeftBody"));
    texts->addWidget(body);
    row->addLayout(texts, 1);
    box->column()->addLayout(row);
    return box;
}

} // namespace

BannerTone accentTone()
{
    // Tones hold theme colour accessors rather than colours; paintEvent resolves them against the
    // current theme at each paint.
    return {&AppThemeColors::accent, &AppThemeColors::accentContainer};
}

BannerTone dangerTone()
{
    return {&AppThemeColors::danger, &AppThemeColors::dangerContainer};
}

BannerTone warningTone()
{
    return {&AppThemeColors::warning, &AppThemeColors::warningContainer};
}

AlertBanner::AlertBanner(KitIcon icon, const QString &title, const QString &body, BannerTone tone,
                         QWidget *parent)
    : KitButton(parent)
    , m_icon(icon)
    , m_tone(tone)
    , m_title(cardText(title, s.bannerTitle, &AppThemeColors::textPrimary, this))
    , m_body(cardText(body, s.bannerBody, &AppThemeColors::textSecondary, this))
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *texts = new QVBoxLayout(this);
    // The text margins leave room for what paintEvent draws. The left margin covers the border,
    // padding, icon and gap; the right margin covers the padding, caret and gap. These sums must
    // match the rectangles in paintEvent, or the text overlaps the icon or the caret.
    const int left = s.bannerBorder + s.bannerPadding.left() + s.bannerIcon + s.bannerIconGap;
    const int right = s.bannerPadding.right() + s.chevron + s.bannerIconGap;
    texts->setContentsMargins(left, s.bannerPadding.top(), right, s.bannerPadding.bottom());
    texts->setSpacing(s.bannerLineGap);
    texts->addWidget(m_title);
    texts->addWidget(m_body);
}

QString AlertBanner::title() const
{
    return m_title->text();
}

QSize AlertBanner::sizeHint() const
{
    // The size hints and height-for-width come from the text layout, so a longer body wraps and
    // makes the banner taller.
    return layout()->sizeHint();
}

QSize AlertBanner::minimumSizeHint() const
{
    return layout()->minimumSize();
}

int AlertBanner::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void AlertBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &colors = AppThemeColors::of(this);
    const QColor tone = m_tone.tone.resolve(colors);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), s.bannerRadius, s.bannerRadius);
    p.fillPath(box, m_tone.fill.resolve(colors));
    // Hover or press lays a wash of the primary text colour at alpha 12 of 255 over the fill.
    if (isHovered() || isDown())
        p.fillPath(box, QColor(colors.textPrimary.red(), colors.textPrimary.green(),
                               colors.textPrimary.blue(), 12));
    // The border is clipped to the rounded box so its left corners follow the radius. save/restore
    // drops the clip before the icons are drawn.
    p.save();
    p.setClipPath(box);
    p.fillRect(QRect(0, 0, s.bannerBorder, height()), tone);
    p.restore();
    const int iconTop = s.bannerPadding.top();
    // The icon sits at the top padding, level with the title. The caret is centred vertically
    // inside the right padding.
    paintKitIcon(p, m_icon,
                 QRectF(s.bannerBorder + s.bannerPadding.left(), iconTop, s.bannerIcon, s.bannerIcon),
                 tone);
    paintKitIcon(p, KitIcon::ChevronRight,
                 QRectF(width() - s.bannerPadding.right() - s.chevron, (height() - s.chevron) / 2.0,
                        s.chevron, s.chevron),
                 colors.textSecondary);
}

QWidget *nextAppointmentCard(const std::optional<QVariantMap> &next,
                             std::optional<int> visitCount, const QDateTime &now,
                             const std::optional<QTimeZone> &zone, NextCardActions actions,
                             const DayStand &stand)
{
    // With no next appointment, the note built from the day's stand takes the card's place.
    if (!next)
        return noneLeftCard(stand);
    const shared::AppointmentDetails d = shared::appointmentDetailsOf(*next, now);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.nextGap);

    auto *eyebrowRow = new QHBoxLayout;
    eyebrowRow->addWidget(cardText(todaytext::nextEyebrow().toUpper(), st::font::label, &inkMuted));
    eyebrowRow->addStretch();
    // The badge shows only for a confirmed deposit.
    if (d.prepaymentStatus == appt::prepayment_status::confirmed)
        eyebrowRow->addWidget(new DuruvavBadge(todaytext::depositValidated(), &AppThemeColors::success,
                                               &AppThemeColors::successContainer, true));
    column->addLayout(eyebrowRow);

    const int minutes = lengthOf(*next);
    const QDateTime start = startIn(d, zone);
    QLabel *time = cardText(clockOf(*next, start), s.nextTime, &inkText);
    time->setObjectName(QStringLiteral("todayNextTime"));
    column->addWidget(time);
    // The end is the start plus the length; for example, 14:30 plus 45 minutes ends at 15:15,
    // followed by the short duration. With a length of 0 the end equals the start and no duration
    // is appended.
    QString end = QStringLiteral("→ ") + start.addSecs(qint64(minutes) * 60).toString(QStringLiteral("HH:mm"));
    if (minutes > 0)
        end += QStringLiteral(" · ") + formatDurationShort(minutes);
    column->addWidget(cardText(end, s.nextEnd, &inkMuted));

    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(s.hairline);
    // The rule's colour is applied through kit::onThemeChanged, so it follows the ink palette when
    // the theme changes.
    kit::onThemeChanged(rule, [rule] {
        rule->setStyleSheet(QStringLiteral("background: %1; border: none;")
                                .arg(DuruvavInkPanel::palette().hairline.name(QColor::HexArgb)));
    });
    column->addWidget(rule);

    auto *person = new QHBoxLayout;
    person->setSpacing(s.avatarGap);
    const QString name = clientNameOf(d);
    // The avatar is keyed by the client id when there is one, and by the shown name otherwise.
    person->addWidget(new DuruvavAvatar(d.clientId.isEmpty() ? name : d.clientId, name, s.avatar));
    auto *who = new QVBoxLayout;
    who->setSpacing(s.bannerLineGap);
    QLabel *client = cardText(name, s.nextClient, &inkText);
    client->setObjectName(QStringLiteral("todayNextClient"));
    who->addWidget(client);
    QString service = d.serviceName;
    // The loyalty visit text is appended only when a count was given.
    if (visitCount)
        service += todaytext::visitCount(*visitCount);
    QLabel *serviceLine = cardText(service, s.nextService, &inkMuted);
    serviceLine->setObjectName(QStringLiteral("todayNextService"));
    who->addWidget(serviceLine);
    person->addLayout(who, 1);
    person->addWidget(cardText(AppLocalizationsX::formatAmount(d.price), s.nextPrice, &inkText), 0,
                      Qt::AlignVCenter);
    column->addLayout(person);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(s.buttonGap);
    auto *open = new DuruvavButton(st::actionButton, KitIcon::None, todaytext::openAppointment());
    open->setObjectName(QStringLiteral("todayOpenNext"));
    open->setFullWidth(true);
    // Each callback is copied into its lambda and checked there, so an empty member of
    // NextCardActions makes its button do nothing. Using the button as context ends the connection
    // with it.
    QObject::connect(open, &QAbstractButton::clicked, open, [onOpen = actions.onOpen] {
        if (onOpen)
            onOpen();
    });
    auto *chat = new DuruvavButton(st::todayChatButton, KitIcon::Chat, QString());
    chat->setObjectName(QStringLiteral("todayNextChat"));
    chat->setAccessibleName(QStringLiteral("Chat"));
    QObject::connect(chat, &QAbstractButton::clicked, chat, [onChat = actions.onChat] {
        if (onChat)
            onChat();
    });
    buttons->addWidget(open, 1);
    buttons->addWidget(chat);
    column->addLayout(buttons);

    auto *panel = new DuruvavInkPanel(content, s.nextPadding);
    panel->setObjectName(QStringLiteral("todayNextCard"));
    return panel;
}

QWidget *dayStrip(const QVariantMap &stats, bool ahead)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("todayStrip"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.stripGap);
    column->addWidget(new SectionRule(todaytext::dayHeading(ahead)));
    DuruvavStatCell::Options count;
    count.label = todaytext::countLabel(ahead);
    // Figures are read from the stats map by key, and a missing key reads as 0. The ahead flag
    // changes only the heading and the count and revenue labels; the occupancy label stays the
    // same.
    count.value = QString::number(stats.value(key::appointmentCount).toInt());
    DuruvavStatCell::Options revenue;
    revenue.label = todaytext::revenueLabel(ahead);
    revenue.value = AppLocalizationsX::formatAmount(stats.value(key::revenue).toDouble());
    DuruvavStatCell::Options occupied;
    occupied.label = todaytext::occupiedLabel();
    occupied.value =
        AppLocalizationsX::formatPercentFigure(stats.value(key::tauxOccupation).toDouble());
    occupied.unit = QStringLiteral("%");
    occupied.tone = StatTone::Accent;
    column->addWidget(new DuruvavStrip({new DuruvavStatCell(count), new DuruvavStatCell(revenue),
                                        new DuruvavStatCell(occupied)}));
    return box;
}

TodayAppointmentRow::TodayAppointmentRow(const QVariantMap &appointment, bool isNext, bool divider,
                                         const QDateTime &now,
                                         const std::optional<QTimeZone> &zone, QWidget *parent)
    : KitButton(parent)
    , m_next(isNext)
    , m_divider(divider)
{
    const shared::AppointmentDetails d = shared::appointmentDetailsOf(appointment, now);
    // A row is past once its start is before now, that is once it has started.
    m_past = d.start < now;
    // Only a submitted deposit proof marks the row as waiting. That swaps the service line for the
    // to-validate text in the warning colour and makes the dot the warning colour.
    m_depositWaiting = d.prepaymentStatus == appt::prepayment_status::submitted;
    setAccessibleName(clientNameOf(d));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(s.rowPadding);
    row->setSpacing(s.dotGap);
    st::FontStyle timeFont = s.rowTime;
    timeFont.weight = m_past ? s.rowTimeWeightPast : s.rowTimeWeight;
    QLabel *time = cardText(clockOf(appointment, startIn(d, zone)), timeFont,
                            m_past ? &AppThemeColors::textSecondary : &AppThemeColors::textPrimary);
    time->setWordWrap(false);
    time->setFixedWidth(s.timeColumn);
    row->addWidget(time);
    // This spacing reserves the dot's width plus a gap. paintEvent draws the dot there at
    // rowPadding.left + timeColumn + dotGap, so the two must stay in step.
    row->addSpacing(s.dot + s.dotGap);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(s.bannerLineGap);
    texts->addWidget(cardText(clientNameOf(d), s.rowClient, &AppThemeColors::textPrimary));
    QString line;
    if (m_depositWaiting) {
        line = todaytext::depositToValidate();
    } else {
        line = d.serviceName;
        const int minutes = lengthOf(appointment);
        // The length is appended only when positive, so a row with no known length shows the
        // service name alone.
        if (minutes > 0)
            line += QStringLiteral(" · ") + formatDurationShort(minutes);
    }
    m_line = cardText(line, s.rowLine,
                      m_depositWaiting ? &AppThemeColors::warning : &AppThemeColors::textSecondary);
    texts->addWidget(m_line);
    row->addLayout(texts, 1);
    QLabel *price = cardText(AppLocalizationsX::formatAmount(d.price), s.rowPrice,
                             &AppThemeColors::textPrimary);
    price->setWordWrap(false);
    row->addWidget(price, 0, Qt::AlignVCenter);
}

QString TodayAppointmentRow::lineText() const
{
    return m_line->text();
}

QSize TodayAppointmentRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void TodayAppointmentRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &colors = AppThemeColors::of(this);
    // The next row keeps its highlight even when hovered or pressed; only the other rows get the
    // hover fill.
    if (m_next)
        p.fillRect(rect(), colors.accentWash);
    else if (isHovered() || isDown())
        p.fillRect(rect(), colors.surfaceVariant);
    // A waiting deposit wins over the past state, so a started row with a submitted proof still
    // shows the warning dot.
    const QColor dot = m_depositWaiting ? colors.warning
                       : m_past         ? colors.textDisabled
                                        : colors.success;
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    const double x = s.rowPadding.left() + s.timeColumn + s.dotGap;
    p.drawEllipse(QRectF(x, (height() - s.dot) / 2.0, s.dot, s.dot));
    // The divider is a hairline along the bottom edge, drawn only when the caller asked for one.
    if (m_divider)
        p.fillRect(QRect(0, height() - s.hairline, width(), s.hairline), colors.divider);
}

} // namespace brisq::app
