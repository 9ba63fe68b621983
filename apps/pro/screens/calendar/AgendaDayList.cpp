#include "apps/pro/screens/calendar/AgendaDayList.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/calendar/AgendaTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DurationText.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "apps/pro/widgets/duruvav/DuruvavShimmer.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>

namespace brisq::app {

namespace {

namespace appt = shared::tables::appointments;
const st::AgendaStyle &s = st::agenda;

QLabel *oneLine(const QString &text, const st::FontStyle &font, KitColor color, QWidget *parent)
{
    QLabel *label = cardText(text, font, color, parent);
    label->setWordWrap(false);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QWidget *statusBadge(const QString &status, QWidget *parent)
{
    const agenda::StatusLook look = agenda::statusLookOf(status);
    return new DuruvavBadge(look.text, look.ink, look.fill, false, parent);
}

// One entry of the timeline: the start at the left beside a rule, the content at the right, a
// hairline under it unless it is the last; the next appointment on the surface.
class TimelineEntry : public KitButton {
public:
    TimelineEntry(const QString &time, bool next, bool last, KitColor rule, bool tappable,
                  QWidget *parent)
        : KitButton(parent)
        , m_next(next)
        , m_last(last)
        , m_rule(rule)
    {
        setObjectName(QStringLiteral("agendaDayEntry"));
        if (!tappable) {
            setFocusPolicy(Qt::NoFocus);
            setCursor(Qt::ArrowCursor);
        }
        // The time column is painted; the content starts after it.
        m_content = new QVBoxLayout(this);
        const QMargins &pad = s.cardPadding;
        m_content->setContentsMargins(pad.left() + s.timeColumn, pad.top(), pad.right(),
                                      pad.bottom());
        m_content->setSpacing(s.cardLineGap);
        setAccessibleDescription(time);
    }

    QVBoxLayout *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_next) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.surface);
            p.drawRoundedRect(QRectF(rect()), s.cardRadius, s.cardRadius);
        } else if (isHovered() && focusPolicy() != Qt::NoFocus) {
            p.fillRect(rect(), kit::withAlpha(c.surfaceVariant, 0.5));
        }
        const QMargins &pad = s.cardPadding;
        p.fillRect(QRect(pad.left(), pad.top(), s.timeRule, height() - pad.top() - pad.bottom()),
                   m_rule.resolve());
        const QFont font = s.time.withWeight(m_next ? s.timeWeightNext : s.time.weight).font();
        p.setFont(font);
        p.setPen(m_next ? c.textPrimary : c.textSecondary);
        const int left = pad.left() + s.timeRule + s.badgeGap;
        p.drawText(QRect(left, pad.top(), s.timeColumn - s.timeRule - s.badgeGap,
                         QFontMetrics(font).height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, accessibleDescription());
        if (!m_last)
            p.fillRect(QRect(0, height() - s.hairline, width(), s.hairline), c.divider);
    }

private:
    bool m_next;
    bool m_last;
    KitColor m_rule;
    QVBoxLayout *m_content = nullptr;
};

// The accent rule along the left of a group's participants.
class GroupFrame : public QWidget {
public:
    explicit GroupFrame(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, s.timeRule, height()), AppThemeColors::of(this).accent);
    }
};

// A row that can be tapped, veiled while hovered.
class TappableRow : public KitButton {
public:
    explicit TappableRow(QWidget *parent)
        : KitButton(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!isHovered())
            return;
        QPainter p(this);
        p.fillRect(rect(), kit::withAlpha(AppThemeColors::of(this).surfaceVariant, 0.5));
    }
};

// One participant of a group booking: the person, the name (struck through when cancelled),
// "Annulé" for a cancelled one, a chevron; tapping it opens that participant's card.
QWidget *participantRow(const QVariantMap &appointment, const std::function<void(QVariantMap)> &open,
                        QWidget *parent)
{
    const bool cancelled = agenda::statusOf(appointment) == appt::status::cancelled;
    auto *row = new TappableRow(parent);
    row->setObjectName(QStringLiteral("agendaParticipant"));
    row->setAccessibleName(agenda::clientNameOf(appointment));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(s.timeRule + s.badgeGap, s.participantPaddingV, 0,
                             s.participantPaddingV);
    line->setSpacing(s.badgeGap);
    line->addWidget(new DuruvavGlyph(KitIcon::Person, s.participantIcon,
                                     cancelled ? KitColor(&AppThemeColors::textDisabled)
                                               : KitColor(&AppThemeColors::textSecondary),
                                     row));
    QLabel *name = oneLine(agenda::clientNameOf(appointment), s.participant,
                           cancelled ? KitColor(&AppThemeColors::textSecondary)
                                     : KitColor(&AppThemeColors::textPrimary),
                           row);
    if (cancelled) {
        QFont struck = name->font();
        struck.setStrikeOut(true);
        name->setFont(struck);
    }
    line->addWidget(name, 1);
    if (cancelled)
        line->addWidget(statusBadge(agenda::statusOf(appointment), row));
    line->addWidget(new DuruvavGlyph(KitIcon::ChevronRight, s.chevron, &AppThemeColors::textSecondary, row));
    QObject::connect(row, &QAbstractButton::clicked, row, [open, appointment] { open(appointment); });
    return row;
}

} // namespace

AgendaDayList::AgendaDayList(std::function<void(QVariantMap)> onOpen, std::function<void()> onRetry,
                             QWidget *parent)
    : QWidget(parent)
    , m_onOpen(std::move(onOpen))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages);

    m_prompt = cardText({}, st::font::bodyMedium, &AppThemeColors::textSecondary, m_pages);
    m_prompt->setObjectName(QStringLiteral("agendaDayPrompt"));
    m_prompt->setAlignment(Qt::AlignCenter);
    m_empty = cardText({}, st::font::bodyMedium, &AppThemeColors::textSecondary, m_pages);
    m_empty->setObjectName(QStringLiteral("agendaDayEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(s.emptyPadding);

    m_shimmer = new QWidget(m_pages);
    auto *shimmerColumn = new QVBoxLayout(m_shimmer);
    shimmerColumn->setContentsMargins(s.shimmerPadding);
    shimmerColumn->addWidget(new DuruvavShimmer(m_shimmer));
    shimmerColumn->addStretch(1);

    m_error = new LoadErrorView(std::move(onRetry), false, m_pages);
    m_error->setObjectName(QStringLiteral("agendaDayError"));

    m_scroll = new QScrollArea(m_pages);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    for (QWidget *page : {static_cast<QWidget *>(m_prompt), m_shimmer,
                          static_cast<QWidget *>(m_error), static_cast<QWidget *>(m_empty),
                          static_cast<QWidget *>(m_scroll)})
        m_pages->addWidget(page);

    AppLocalizationsX::onLanguageChanged(this, [this] {
        m_prompt->setText(agendatext::selectDayPrompt());
        m_empty->setText(agendatext::noAppointmentThisDayText());
        if (m_rendered) {
            const DayListState state = *m_rendered;
            m_rendered.reset();
            render(state);
        }
    });
}

QWidget *AgendaDayList::shown() const
{
    return m_pages->currentWidget();
}

void AgendaDayList::render(const DayListState &state)
{
    if (!state.day) {
        m_pages->setCurrentWidget(m_prompt);
    } else if (state.loading) {
        m_pages->setCurrentWidget(m_shimmer);
    } else if (state.appointments.isEmpty()) {
        m_error->retryButton()->setEnabled(true);
        m_pages->setCurrentWidget(state.loadFailed ? static_cast<QWidget *>(m_error) : m_empty);
    } else {
        if (!m_rendered || !(*m_rendered == state))
            rebuildCards(state);
        m_pages->setCurrentWidget(m_scroll);
    }
    m_rendered = state;
}

void AgendaDayList::rebuildCards(const DayListState &state)
{
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("agendaDayCards"));
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(s.listPadding);
    column->setSpacing(0);

    QString heading = AppLocalizationsX::formatDate(*state.day, QStringLiteral("EEEE d"));
    if (!heading.isEmpty())
        heading[0] = heading[0].toUpper();
    heading += QStringLiteral(" · ") +
               AppLocalizationsX::l10n().agendaDayCount(agenda::activeCount(state.appointments));
    auto *rule = new SectionRule(heading, nullptr, cards);
    rule->setObjectName(QStringLiteral("agendaDayHeading"));
    column->addSpacing(s.headingTop);
    column->addWidget(rule);
    column->addSpacing(s.headingBottom);

    const QList<QVariantList> blocks = agenda::groupBlocksOf(state.appointments);
    const int next = agenda::nextBlockIndex(blocks, state.now, state.viewer.zone);
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const bool last = i == blocks.size() - 1;
        column->addWidget(blocks[i].size() == 1
                              ? singleCard(blocks[i].first().toMap(), i == next, last, state)
                              : groupCard(blocks[i], last, state));
    }
    column->addStretch(1);

    QWidget *old = m_scroll->takeWidget();
    m_scroll->setWidget(cards);
    m_cards = cards;
    if (old)
        old->deleteLater();
}

QWidget *AgendaDayList::singleCard(const QVariantMap &appointment, bool next, bool last,
                                   const DayListState &state)
{
    const QString status = agenda::statusOf(appointment);
    const std::optional<QDateTime> start = agenda::startOf(appointment, state.viewer.zone);
    const agenda::StatusLook look = agenda::statusLookOf(status);
    auto *card = new TimelineEntry(start ? start->toString(QStringLiteral("HH:mm")) : QString(),
                                   next, last,
                                   next ? KitColor(look.ink) : KitColor(&AppThemeColors::border),
                                   true, nullptr);
    card->setAccessibleName(agenda::clientNameOf(appointment));
    card->setProperty("next", next);

    auto *first = new QHBoxLayout;
    first->setSpacing(s.badgeGap);
    first->addWidget(oneLine(agenda::clientNameOf(appointment), s.client,
                             &AppThemeColors::textPrimary, card),
                     1);
    const int unread = state.unread.value(agenda::idOf(appointment));
    if (unread > 0) {
        auto *count = new DuruvavBadge(QString::number(unread), &AppThemeColors::onInk,
                                       &AppThemeColors::info, true, card);
        count->setObjectName(QStringLiteral("agendaUnread"));
        first->addWidget(count);
    }
    first->addWidget(statusBadge(status, card));
    card->content()->addLayout(first);

    QStringList parts;
    QString service = agenda::serviceTitleOf(appointment);
    parts.append(service.isEmpty() ? common::serviceLabel() : service);
    if (const int minutes = agenda::durationOf(appointment); minutes > 0)
        parts.append(formatDurationShort(minutes));
    if (const std::optional<double> price = agenda::shownPriceOf(appointment))
        parts.append(AppLocalizationsX::formatAmount(*price));
    if (const std::optional<QString> session = agenda::sessionTextOf(appointment))
        parts.append(*session);
    card->content()->addWidget(oneLine(parts.join(QStringLiteral(" · ")), s.line,
                                       &AppThemeColors::textSecondary, card));

    QList<QWidget *> badges;
    if (agenda::isTrue(appointment, appt::col::is_loyalty_reward)) {
        badges.append(new DuruvavBadge(agendatext::loyaltyRewardBadge(), &AppThemeColors::warning,
                                       &AppThemeColors::warningContainer, false, card));
    }
    if (agenda::isTrue(appointment, appt::col::price_pending)) {
        badges.append(new DuruvavBadge(agendatext::priceToSetBadge(), &AppThemeColors::warning,
                                       &AppThemeColors::warningContainer, false, card));
    }
    if (!shared::appointmentValue(appointment, appt::col::pending_change_request_id)
             .toString()
             .isEmpty()) {
        badges.append(new DuruvavBadge(agendatext::awaitingClientReplyBadge(),
                                       &AppThemeColors::info, &AppThemeColors::infoContainer, false,
                                       card));
    }
    const QString worker = agenda::workerNameOf(appointment, state.viewer);
    if (agenda::showsWorker(appointment, worker, state.viewer)) {
        auto *badge = new DuruvavBadge(worker, &AppThemeColors::textSecondary,
                                       &AppThemeColors::surfaceVariant, false, card);
        badge->setObjectName(QStringLiteral("agendaWorker"));
        badges.append(badge);
    }
    if (!badges.isEmpty()) {
        auto *wrap = new FlowLayout(s.badgeGap, s.badgeGap);
        for (QWidget *badge : std::as_const(badges))
            wrap->addWidget(badge);
        card->content()->addLayout(wrap);
    }
    QObject::connect(card, &QAbstractButton::clicked, card,
                     [open = m_onOpen, appointment] { open(appointment); });
    return card;
}

QWidget *AgendaDayList::groupCard(const QVariantList &block, bool last, const DayListState &state)
{
    const QVariantMap first = block.first().toMap();
    const std::optional<QDateTime> start = agenda::startOf(first, state.viewer.zone);
    auto *card = new TimelineEntry(start ? start->toString(QStringLiteral("HH:mm")) : QString(),
                                   false, last, &AppThemeColors::border, false, nullptr);
    card->setObjectName(QStringLiteral("agendaGroupEntry"));

    auto *frame = new GroupFrame(card);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.cardLineGap);

    auto *title = new QHBoxLayout;
    title->setContentsMargins(s.timeRule + s.badgeGap, 0, 0, 0);
    title->setSpacing(s.badgeGap);
    title->addWidget(new DuruvavGlyph(KitIcon::Team, s.groupIcon, &AppThemeColors::accent, frame));
    QString service = agenda::serviceTitleOf(first);
    title->addWidget(oneLine(service.isEmpty() ? common::serviceLabel() : service, s.client,
                             &AppThemeColors::textPrimary, frame),
                     1);
    auto *count = new DuruvavBadge(AppLocalizationsX::l10n().agendaParticipants(
                                       agenda::activeCount(block)),
                                   &AppThemeColors::accentStrong, &AppThemeColors::accentWash,
                                   false, frame);
    count->setObjectName(QStringLiteral("agendaParticipants"));
    title->addWidget(count);
    column->addLayout(title);
    QLabel *duration = oneLine(formatDurationShort(agenda::durationOf(first)), s.line,
                               &AppThemeColors::textSecondary, frame);
    duration->setContentsMargins(s.timeRule + s.badgeGap, 0, 0, 0);
    column->addWidget(duration);
    for (const QVariant &entry : block)
        column->addWidget(participantRow(entry.toMap(), m_onOpen, frame));
    card->content()->addWidget(frame);
    return card;
}

} // namespace brisq::app
