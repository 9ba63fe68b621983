/*
 * Shows one day's appointments in a stacked widget whose pages are a prompt, a shimmer, an error
 * view, an empty label and a scroll area of cards. render picks the page from the state and, for a
 * day with appointments, calls rebuildCards only when the state differs from the last one
 * rendered. rebuildCards splits the appointments into blocks. A block of one gets a painted
 * AppointmentEntry, reused in order from the previous render. Any other block gets a group card
 * built from widgets, reused only when its stored block is unchanged. Entries left over are
 * retired with deleteLater, and a language change clears the group properties and renders the last
 * state again.
 */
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
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>

namespace brisq::app {

namespace {

namespace appt = shared::tables::appointments;
const st::AgendaStyle &s = st::agenda;

// Turns off wrapping and ignores the horizontal size hint, so a long name can be squeezed narrower
// than its text instead of widening its row.
QLabel *oneLine(const QString &text, const st::FontStyle &font, KitColor color, QWidget *parent)
{
    QLabel *label = cardText(text, font, color, parent);
    label->setWordWrap(false);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QWidget *statusBadge(const QString &status, QWidget *parent)
{
    // The status string picks both the badge's text and its two colours, so an unknown status
    // shows whatever statusLookOf gives for it.
    const agenda::StatusLook look = agenda::statusLookOf(status);
    return new DuruvavBadge(look.text, look.ink, look.fill, false, parent);
}

// What an appointment's card shows, read once from its row.
struct CardLook {
    QString time;
    // next marks the block that nextBlockIndex picked, drawn on the surface with its status ink as
    // the rule. last drops the hairline under the card.
    bool next = false;
    bool last = false;
    QString client;
    // Comes from state.unread keyed by the appointment's id, 0 when the id has no entry.
    int unread = 0;
    agenda::StatusLook status;
    QString line; // service · duration · price · session
    struct Tag {
        QString text;
        KitColor ink;
        KitColor fill;
    };
    QList<Tag> tags; // reward, price to set, awaiting the client's reply, the worker
};

// One entry of the timeline: the start at the left beside a rule, the content at the right, a
// hairline under it unless it is the last; the next appointment on the surface.
class TimelineEntry : public KitButton {
public:
    // A non-tappable entry, as a group card is, loses focus and the hand cursor, and paintFrame
    // then skips the hover veil because it checks the focus policy.
    TimelineEntry(bool tappable, QWidget *parent)
        : KitButton(parent)
    {
        setObjectName(QStringLiteral("agendaDayEntry"));
        if (!tappable) {
            setFocusPolicy(Qt::NoFocus);
            setCursor(Qt::ArrowCursor);
        }
    }

    void setFrame(const QString &time, bool next, bool last, KitColor rule)
    {
        // The time is kept only as the accessible description, and paintFrame draws it from there,
        // so the screen-reader text and the painted text cannot differ.
        m_next = next;
        m_last = last;
        m_rule = rule;
        setAccessibleDescription(time);
        // Exposes the highlight as a dynamic property alongside the painted difference.
        setProperty("next", next);
    }

    // Where the content goes: after the painted time column, inside the padding.
    static QMargins contentMargins()
    {
        // The time column is added to the left padding: with a left padding of 12 and a time
        // column of 56, content starts at x = 68.
        const QMargins &pad = s.cardPadding;
        return {pad.left() + s.timeColumn, pad.top(), pad.right(), pad.bottom()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintFrame(p);
    }

    // Paints in layers: the background, then the vertical rule over the padded height, then the
    // time just right of the rule, then the bottom hairline. save/restore leaves the painter
    // unchanged for the content that AppointmentEntry paints after it.
    void paintFrame(QPainter &p)
    {
        const auto &c = AppThemeColors::of(this);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Only the next entry gets the rounded surface, and in that case the hover veil is never
        // drawn.
        if (m_next) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.surface);
            p.drawRoundedRect(QRectF(rect()), s.cardRadius, s.cardRadius);
        } else if (isHovered() && focusPolicy() != Qt::NoFocus) {
            p.fillRect(rect(), kit::withAlpha(c.surfaceVariant, 0.5));
        }
        const QMargins &pad = s.cardPadding;
        p.fillRect(QRect(pad.left(), pad.top(), s.timeRule, height() - pad.top() - pad.bottom()),
                   m_rule.resolve(c));
        // The next entry's time uses the heavier weight and the primary colour. The others use the
        // style's own weight and the secondary colour.
        const QFont font = s.time.withWeight(m_next ? s.timeWeightNext : s.time.weight).font();
        p.setFont(font);
        p.setPen(m_next ? c.textPrimary : c.textSecondary);
        const int left = pad.left() + s.timeRule + s.badgeGap;
        // The box is one font line tall and as wide as the time column minus the rule and gap, so
        // a time too long for it is cut.
        p.drawText(QRect(left, pad.top(), s.timeColumn - s.timeRule - s.badgeGap,
                         QFontMetrics(font).height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, accessibleDescription());
        if (!m_last)
            p.fillRect(QRect(0, height() - s.hairline, width(), s.hairline), c.divider);
        p.restore();
    }

private:
    bool m_next = false;
    bool m_last = false;
    KitColor m_rule;
};

// One appointment's card, painted whole (a day holds a hundred: no widget or layout per
// line or badge): the client with the unread count and the status at the right, the service
// line, then the tags wrapping as a flow. A card is kept and shown another look when the day
// is shown again or another day is picked.
class AppointmentEntry : public TimelineEntry {
public:
    // The card is fixed in height but asks for height-for-width, so the layout gives it the height
    // that its tags' wrapping needs at the given width.
    AppointmentEntry(std::function<void(QVariantMap)> open, QWidget *parent)
        : TimelineEntry(true, parent)
        , m_open(std::move(open))
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // The lambda reads m_appointment when the click happens, so a reused card opens whichever
        // appointment it shows at that moment.
        connect(this, &QAbstractButton::clicked, this, [this] { m_open(m_appointment); });
    }

    void showLook(const QVariantMap &appointment, CardLook look)
    {
        m_appointment = appointment;
        setFrame(look.time, look.next, look.last,
                 look.next ? KitColor(look.status.ink) : KitColor(&AppThemeColors::border));
        setAccessibleName(look.client);
        // This is compared before m_look is replaced, because the comparison needs the old look.
        const bool resized = !sameSize(look, m_look);
        m_look = std::move(look);
        // Marks the cached placement stale, since the new look may place its parts differently
        // even at the same width.
        m_placedWidth = -1;
        // As a layout gives hints: every tag on one run (the width decides the wraps).
        m_oneRunHeight = placed(QWIDGETSIZE_MAX).height;
        // updateGeometry is called only when the badges or tags differ, because a changed name or
        // service line never alters the size.
        if (resized)
            updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return placed(width).height; }
    QSize minimumSizeHint() const override
    {
        // The width covers only the margins and the top badges, because the client's name may
        // shrink to nothing. The height assumes the tags do not wrap.
        const QMargins margins = contentMargins();
        return {margins.left() + margins.right() + topBadgesWidth(), m_oneRunHeight};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        paintFrame(p);
        // Uses the placement cached for the current width, which heightForWidth has usually
        // already computed for the same width.
        const Placement &at = placed(width());
        paintClipped(p, at.client, m_look.client, s.client.font(), c.textPrimary);
        if (m_look.unread > 0) {
            // The unread badge is drawn only when there is a count, matching placed(), which
            // leaves its rect empty otherwise.
            DuruvavBadge::paintTextBadge(p, at.unread.topLeft(), QString::number(m_look.unread),
                                         c.onInk, c.info, true);
        }
        // The status ink and fill are pointers to members of the theme colours, resolved here
        // against the widget's theme.
        DuruvavBadge::paintTextBadge(p, at.status.topLeft(), m_look.status.text,
                                     c.*m_look.status.ink, c.*m_look.status.fill);
        paintClipped(p, at.line, m_look.line, s.line.font(), c.textSecondary);
        // at.tags holds one rect per tag in the same order, because placed() appends them while
        // walking m_look.tags.
        for (qsizetype i = 0; i < m_look.tags.size(); ++i) {
            const CardLook::Tag &tag = m_look.tags[i];
            DuruvavBadge::paintTextBadge(p, at.tags[i].topLeft(), tag.text, tag.ink.resolve(c),
                                         tag.fill.resolve(c));
        }
    }

private:
    // Where each part goes in a card `width` wide, as the kit's rows and flows place them:
    // the badges of the first row at its right, centred on its height, the client taking what
    // is left; the tags in runs from the left, a run wrapping where the width ends.
    struct Placement {
        QRect client, unread, status, line;
        QList<QRect> tags;
        int height = 0;
    };

    const Placement &placed(int width) const
    {
        // The placement is cached for one width. A new width or a new look (which sets
        // m_placedWidth to -1) recomputes it.
        if (width == m_placedWidth)
            return m_placement;
        Placement &at = m_placement;
        at = Placement{};
        const QMargins margins = contentMargins();
        const int left = margins.left();
        // Clamped so that a width smaller than the margins gives content zero wide rather than
        // negative.
        const int right = std::max(left, width - margins.right());
        const QSize status = DuruvavBadge::textBadgeSize(m_look.status.text);
        const QSize unread = m_look.unread > 0
                                 ? DuruvavBadge::textBadgeSize(QString::number(m_look.unread), true)
                                 : QSize();
        const int clientHeight = QFontMetrics(s.client.font()).height();
        // The first row is as tall as its tallest part, and the badges are centred vertically in
        // it.
        const int rowHeight = std::max({clientHeight, status.height(), unread.height()});
        int top = margins.top();
        // Badges are laid out from the right: status at the edge, then the unread count one gap to
        // its left.
        int x = right - status.width();
        at.status = QRect(QPoint(x, top + (rowHeight - status.height()) / 2), status);
        if (!unread.isEmpty()) {
            x -= s.badgeGap + unread.width();
            at.unread = QRect(QPoint(x, top + (rowHeight - unread.height()) / 2), unread);
        }
        // The client gets whatever is left between the left margin and the leftmost badge minus a
        // gap, and never less than zero.
        at.client = QRect(left, top, std::max(0, x - s.badgeGap - left), rowHeight);
        top += rowHeight + s.cardLineGap;
        const int lineHeight = QFontMetrics(s.line.font()).height();
        at.line = QRect(left, top, right - left, lineHeight);
        top += lineHeight;
        if (!m_look.tags.isEmpty()) {
            top += s.cardLineGap;
            int runX = left;
            int runHeight = 0;
            for (const CardLook::Tag &tag : m_look.tags) {
                const QSize size = DuruvavBadge::textBadgeSize(tag.text);
                // A run wraps only if it already holds a tag, so a tag wider than the card stands
                // alone on its own run. Example: right 100, gap 4, tags 40 wide each: they land at
                // x 0 and 44, and the third (88 + 40 > 100) wraps to x 0 on the next run.
                if (runX > left && runX + size.width() > right) {
                    // The next run starts below the tallest tag of the finished run plus a gap.
                    top += runHeight + s.badgeGap;
                    runX = left;
                    runHeight = 0;
                }
                at.tags.append(QRect(QPoint(runX, top), size));
                runX += size.width() + s.badgeGap;
                runHeight = std::max(runHeight, size.height());
            }
            top += runHeight;
        }
        // The bottom margin is added after the last part, giving the height that heightForWidth
        // reports.
        at.height = top + margins.bottom();
        m_placedWidth = width;
        return at;
    }

    int topBadgesWidth() const
    {
        // This is the width of the first row's badges alone, which is the least room the card's
        // width must allow.
        int badges = DuruvavBadge::textBadgeSize(m_look.status.text).width();
        if (m_look.unread > 0)
            badges += s.badgeGap +
                      DuruvavBadge::textBadgeSize(QString::number(m_look.unread), true).width();
        return badges;
    }

    // One line of text in its box, cut at the box's right edge as a one-line label is.
    static void paintClipped(QPainter &p, const QRect &box, const QString &text, const QFont &font,
                             const QColor &color)
    {
        // An empty box means the name was squeezed out by the badges, so nothing is drawn.
        if (box.isEmpty())
            return;
        p.save();
        // The clip cuts text longer than its box at the right edge, with no ellipsis.
        p.setClipRect(box);
        p.setFont(font);
        p.setPen(color);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        p.restore();
    }

    // Whether two looks take the same room (their badges and tags alike).
    static bool sameSize(const CardLook &a, const CardLook &b)
    {
        // Only what changes the geometry is compared. The client and service line are single
        // clipped lines of fixed height, so they are left out.
        if (a.unread != b.unread || a.status.text != b.status.text || a.tags.size() != b.tags.size())
            return false;
        for (qsizetype i = 0; i < a.tags.size(); ++i) {
            if (a.tags[i].text != b.tags[i].text)
                return false;
        }
        return true;
    }

    std::function<void(QVariantMap)> m_open;
    QVariantMap m_appointment;
    CardLook m_look;
    // The placement and its width are mutable because heightForWidth and sizeHint are const yet
    // fill the cache.
    mutable Placement m_placement;
    mutable int m_placedWidth = -1;
    // The height with every tag on one run, refreshed in showLook and reported by minimumSizeHint.
    int m_oneRunHeight = 0;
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
        // The bar spans the whole height of the frame, and the title and participant rows are
        // indented by the rule plus a gap to clear it.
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
        // Paints nothing unless hovered, so the row shows whatever lies behind it.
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
    // Cancelled participants stay listed, greyed, struck through and badged, rather than being
    // left out.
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
    // The status badge appears only for a cancelled participant. Active participants carry no
    // badge.
    if (cancelled)
        line->addWidget(statusBadge(agenda::statusOf(appointment), row));
    line->addWidget(new DuruvavGlyph(KitIcon::ChevronRight, s.chevron, &AppThemeColors::textSecondary, row));
    // The row keeps its own copy of the appointment, so it opens the same participant for as long
    // as the row exists.
    QObject::connect(row, &QAbstractButton::clicked, row, [open, appointment] { open(appointment); });
    return row;
}

// A group card's property holding what it was built from (its block and whether it is the
// last entry): a card is kept while that is unchanged.
constexpr char kGroupBlock[] = "agendaGroupBlock";

QVariantList groupShown(const QVariantList &block, bool last)
{
    // Adding the last flag means a group that moves to or from the end of the list is rebuilt,
    // since its hairline changes. Example: block [a, b] shown last is stored as [a, b, true].
    QVariantList shown = block;
    shown.append(last);
    return shown;
}

// What the card of one appointment shows.
CardLook lookOf(const QVariantMap &appointment, bool next, bool last, const DayListState &state)
{
    CardLook look;
    // Times are read in the viewer's zone, and an appointment without a start shows an empty time.
    const std::optional<QDateTime> start = agenda::startOf(appointment, state.viewer.zone);
    look.time = start ? start->toString(QStringLiteral("HH:mm")) : QString();
    look.next = next;
    look.last = last;
    look.client = agenda::clientNameOf(appointment);
    look.unread = state.unread.value(agenda::idOf(appointment));
    look.status = agenda::statusLookOf(agenda::statusOf(appointment));

    // The parts are joined with middle dots. With a title, zero minutes, no price and no session,
    // only the title shows. Without a title, the generic service label stands in.
    QStringList parts;
    const QString service = agenda::serviceTitleOf(appointment);
    parts.append(service.isEmpty() ? common::serviceLabel() : service);
    if (const int minutes = agenda::durationOf(appointment); minutes > 0)
        parts.append(formatDurationShort(minutes));
    if (const std::optional<double> price = agenda::shownPriceOf(appointment))
        parts.append(AppLocalizationsX::formatAmount(*price));
    if (const std::optional<QString> session = agenda::sessionTextOf(appointment))
        parts.append(*session);
    look.line = parts.join(QStringLiteral(" · "));

    // Tags keep a fixed order (reward, price to set, awaiting reply, worker), which sameSize
    // relies on when it compares texts by position.
    if (agenda::isTrue(appointment, appt::col::is_loyalty_reward)) {
        look.tags.append({agendatext::loyaltyRewardBadge(), &AppThemeColors::warning,
                          &AppThemeColors::warningContainer});
    }
    if (agenda::isTrue(appointment, appt::col::price_pending)) {
        look.tags.append({agendatext::priceToSetBadge(), &AppThemeColors::warning,
                          &AppThemeColors::warningContainer});
    }
    // Any non-empty pending change request id counts as awaiting the client's reply.
    if (!shared::appointmentValue(appointment, appt::col::pending_change_request_id)
             .toString()
             .isEmpty()) {
        look.tags.append({agendatext::awaitingClientReplyBadge(), &AppThemeColors::info,
                          &AppThemeColors::infoContainer});
    }
    const QString worker = agenda::workerNameOf(appointment, state.viewer);
    // The worker tag shows only where showsWorker says so for this viewer.
    if (agenda::showsWorker(appointment, worker, state.viewer))
        look.tags.append({worker, &AppThemeColors::textSecondary, &AppThemeColors::surfaceVariant});
    return look;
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
    // Unlike the prompt, the empty label gets padding from the style.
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

    // The pages are added in a fixed set, and render switches among them by pointer, so their
    // order does not matter.
    for (QWidget *page : {static_cast<QWidget *>(m_prompt), m_shimmer,
                          static_cast<QWidget *>(m_error), static_cast<QWidget *>(m_empty),
                          static_cast<QWidget *>(m_scroll)})
        m_pages->addWidget(page);

    // On a language change the static texts are rewritten, and the last state is rendered again.
    AppLocalizationsX::onLanguageChanged(this, [this] {
        m_prompt->setText(agendatext::selectDayPrompt());
        m_empty->setText(agendatext::noAppointmentThisDayText());
        // The group cards are written again in the new language.
        for (QWidget *entry : std::as_const(m_entries))
            entry->setProperty(kGroupBlock, QVariant());
        if (m_rendered) {
            // The state is copied before the reset, which would otherwise destroy it. The reset
            // makes render's equality check miss, so rebuildCards runs and every appointment card
            // gets a new look.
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
    // The checks run in order. A missing day shows the prompt even while loading, and loading
    // hides any appointments already held.
    if (!state.day) {
        m_pages->setCurrentWidget(m_prompt);
    } else if (state.loading) {
        m_pages->setCurrentWidget(m_shimmer);
    } else if (state.appointments.isEmpty()) {
        // The retry button is enabled again whenever an empty day is shown, including after the
        // error view disabled it on a press.
        m_error->retryButton()->setEnabled(true);
        // A failed load that still has appointments falls through to the list below, so only a
        // failure with nothing to show offers a retry.
        m_pages->setCurrentWidget(state.loadFailed ? static_cast<QWidget *>(m_error) : m_empty);
    } else {
        // A state equal to the last one rendered, such as the same day read back unchanged, leaves
        // the cards untouched.
        if (!m_rendered || !(*m_rendered == state))
            rebuildCards(state);
        m_pages->setCurrentWidget(m_scroll);
    }
    // This is recorded on every path, so showing the prompt and then the same day again still
    // rebuilds the cards.
    m_rendered = state;
}

void AgendaDayList::rebuildCards(const DayListState &state)
{
    // The card column is made once, at the first day shown. Its layout is the spacing, the
    // heading, the spacing, then a stretch that the entries are inserted before.
    if (!m_cards) {
        m_cards = new QWidget;
        m_cards->setObjectName(QStringLiteral("agendaDayCards"));
        m_column = new QVBoxLayout(m_cards);
        m_column->setContentsMargins(s.listPadding);
        m_column->setSpacing(0);
        m_heading = new SectionRule({}, nullptr, m_cards);
        m_heading->setObjectName(QStringLiteral("agendaDayHeading"));
        m_column->addSpacing(s.headingTop);
        m_column->addWidget(m_heading);
        m_column->addSpacing(s.headingBottom);
        m_column->addStretch(1);
        m_scroll->setWidget(m_cards);
    }

    // Gives the weekday and the day number with the first letter upper-cased. The emptiness check
    // guards heading[0].
    QString heading = AppLocalizationsX::formatDate(*state.day, QStringLiteral("EEEE d"));
    if (!heading.isEmpty())
        heading[0] = heading[0].toUpper();
    heading += QStringLiteral(" · ") +
               AppLocalizationsX::l10n().agendaDayCount(agenda::activeCount(state.appointments));
    m_heading->setLabel(heading);

    // The appointments' cards are kept and shown their new looks in order; a group's card is
    // kept while it shows the same participants, built again otherwise.
    QList<AppointmentEntry *> reusable;
    // Keyed by widget, with each group card's stored block, so a match can be found by content and
    // then claimed.
    QHash<QWidget *, QVariantList> groups;
    for (QWidget *entry : std::as_const(m_entries)) {
        if (auto *card = dynamic_cast<AppointmentEntry *>(entry))
            reusable.append(card);
        else
            groups.insert(entry, entry->property(kGroupBlock).toList());
    }
    const QList<QVariantList> blocks = agenda::groupBlocksOf(state.appointments);
    // nextBlockIndex works on blocks, and only a single appointment's card can be drawn as next,
    // because group cards are always framed with next false.
    const int next = agenda::nextBlockIndex(blocks, state.now, state.viewer.zone);
    QList<QWidget *> entries;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const bool last = i == blocks.size() - 1;
        // A block of any size other than one is treated as a group booking.
        if (blocks[i].size() != 1) {
            const QVariantList shown = groupShown(blocks[i], last);
            const auto same = std::find_if(groups.cbegin(), groups.cend(),
                                           [&](const QVariantList &kept) { return kept == shown; });
            if (same != groups.cend()) {
                entries.append(same.key());
                // A matched card is removed from the pool, so two identical blocks never share one
                // widget.
                groups.erase(same);
            } else {
                QWidget *card = groupCard(blocks[i], last, state);
                card->setProperty(kGroupBlock, shown);
                entries.append(card);
            }
            continue;
        }
        AppointmentEntry *card =
            reusable.isEmpty() ? new AppointmentEntry(m_onOpen, m_cards) : reusable.takeFirst();
        const QVariantMap appointment = blocks[i].first().toMap();
        card->showLook(appointment, lookOf(appointment, i == next, last, state));
        entries.append(card);
    }
    // Cards left unclaimed from either pool are retired, and the retained ones are never deleted.
    for (AppointmentEntry *unused : std::as_const(reusable))
        retire(unused);
    for (auto unused = groups.cbegin(); unused != groups.cend(); ++unused)
        retire(unused.key());

    // The layout is touched only when the entries changed: the same day shown again (its
    // badges counted) keeps every card in place.
    if (entries != m_entries) {
        // Every old entry is removed and the new ones are inserted in order. Removal only detaches
        // them from the layout, so reused cards keep their state.
        for (QWidget *entry : std::as_const(m_entries))
            m_column->removeWidget(entry);
        // The entries are inserted after these three items and before the trailing stretch, which
        // keeps them packed at the top.
        constexpr int kAfterHeading = 3; // the spacing, the heading, the spacing
        for (qsizetype i = 0; i < entries.size(); ++i)
            m_column->insertWidget(kAfterHeading + int(i), entries[i]);
        m_entries = entries;
    }
    // Another day opens at its top; the same day read again stays where it was.
    if (m_cardsDay != *state.day) {
        m_cardsDay = *state.day;
        // Changing the day scrolls back to the top. A re-render of the same day keeps the scroll
        // position.
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

void AgendaDayList::retire(QWidget *entry)
{
    m_column->removeWidget(entry);
    // Hidden at once so the card disappears now, even though deletion waits for the event loop.
    entry->hide();
    // Nameless at once (kept as a child until deleted, after its own events are done): taking
    // it out of its parent would restyle its whole tree for nothing.
    entry->setObjectName(QString());
    entry->deleteLater();
}

QWidget *AgendaDayList::groupCard(const QVariantList &block, bool last, const DayListState &state)
{
    // The group's time and service are read from its first appointment, since the block shares
    // them.
    const QVariantMap first = block.first().toMap();
    const std::optional<QDateTime> start = agenda::startOf(first, state.viewer.zone);
    // The card is not tappable, and only its participant rows open an appointment. It is also
    // never drawn as next.
    auto *card = new TimelineEntry(false, m_cards);
    card->setFrame(start ? start->toString(QStringLiteral("HH:mm")) : QString(), false, last,
                   &AppThemeColors::border);
    card->setObjectName(QStringLiteral("agendaGroupEntry"));
    auto *content = new QVBoxLayout(card);
    content->setContentsMargins(TimelineEntry::contentMargins());
    content->setSpacing(s.cardLineGap);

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
    // The badge counts only active participants, while a row is added below for every participant,
    // including cancelled ones.
    auto *count = new DuruvavBadge(AppLocalizationsX::l10n().agendaParticipants(
                                       agenda::activeCount(block)),
                                   &AppThemeColors::accentStrong, &AppThemeColors::accentWash,
                                   false, frame);
    count->setObjectName(QStringLiteral("agendaParticipants"));
    title->addWidget(count);
    column->addLayout(title);
    // Unlike lookOf, the duration is shown even when it is zero.
    QLabel *duration = oneLine(formatDurationShort(agenda::durationOf(first)), s.line,
                               &AppThemeColors::textSecondary, frame);
    // The duration is indented like the title so that it clears the accent rule.
    duration->setContentsMargins(s.timeRule + s.badgeGap, 0, 0, 0);
    column->addWidget(duration);
    for (const QVariant &entry : block)
        column->addWidget(participantRow(entry.toMap(), m_onOpen, frame));
    content->addWidget(frame);
    return card;
}

} // namespace brisq::app
