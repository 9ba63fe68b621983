/*
 * Builds the client record's column as a new widget tree from the loader's state each time
 * recordColumn is called. Each section is made by a helper in the anonymous namespace from the
 * state alone. Controls connect to copies of the RecordActions callbacks, so the tree does not
 * depend on the caller's RecordActions after it is built. A block whose read failed shows a
 * LoadErrorView that retries every failed block. The notes block still lists the notes the state
 * holds when it has failed; the history block does the same with its appointments. LoyaltySegments
 * paints the loyalty progress bar itself, sizing its segments from its own width.
 */
#include "apps/pro/screens/clients/ClientRecordSections.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ClientRecordStyles.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/clients/ClientRecordRules.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/StoredInstant.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::app::clients {

namespace {

namespace appt = shared::tables::appointments;

// The colour is passed as a member of AppThemeColors, not as a resolved QColor, and goes on to
// themedLabel unchanged. The text is never selectable.
QLabel *text(const QString &value, const st::FontStyle &font, QColor AppThemeColors::*color,
             bool wraps = false)
{
    QLabel *label = themedLabel(value, font, color, nullptr);
    label->setWordWrap(wraps);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// Installs a margin-free vertical layout on box and returns it for the caller to fill.
QVBoxLayout *column(QWidget *box, int spacing)
{
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    return rows;
}

QString amount(double value)
{
    return AppLocalizationsX::formatAmount(value);
}

// The failure of a block's read, with the retry of every failed block.
QWidget *blockFailure(const RecordActions &actions, const QString &name)
{
    // The view keeps its own copy of retryFailed. It therefore stays valid after the RecordActions
    // it came from is gone.
    auto *failed = new LoadErrorView([retry = actions.retryFailed] { retry(); }, true);
    failed->setObjectName(name);
    return failed;
}

// A row the whole of which is a tap target.
class TappableRow : public QWidget {
public:
    explicit TappableRow(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap fires only on a left-button release that is still inside the row, so pressing
        // and dragging off the row cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QWidget *identityHeader(const shared::ClientRecordState &s, const QString &clientId)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("clientRecordIdentity"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(st::clientRecord.headerGap);
    // An empty client name falls back to the record's title, for both the avatar and the name
    // line.
    const QString name = s.identity.name.isEmpty() ? recordTitle() : s.identity.name;
    row->addWidget(new DuruvavAvatar(clientId, name, st::clientRecord.avatarSize), 0, Qt::AlignTop);

    auto *texts = new QWidget;
    QVBoxLayout *lines = column(texts, 4);
    QLabel *title = text(name, st::clientRecord.name, &AppThemeColors::textPrimary, true);
    title->setObjectName(QStringLiteral("clientRecordName"));
    // Caps the wrapped name at nameLines lines of this font; any longer name is cut off by the
    // label's height.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * st::clientRecord.nameLines);
    lines->addWidget(title);
    if (s.summary.firstVisit)
        lines->addWidget(text(clientSinceText(*s.summary.firstVisit), st::clientRecord.caption,
                              &AppThemeColors::textSecondary));
    if (s.identity.birthday) {
        auto *birthday = new QHBoxLayout;
        birthday->setSpacing(6);
        birthday->addWidget(new DuruvavGlyph(KitIcon::Cake, st::clientRecord.iconSize,
                                             &AppThemeColors::textSecondary));
        birthday->addWidget(text(birthdayText(*s.identity.birthday), st::clientRecord.body,
                                 &AppThemeColors::textPrimary));
        // The number of days is counted from today's date in the salon's time; the badge below
        // appears only when birthdaySoon accepts that count.
        const int days = shared::daysUntilBirthday(
            *s.identity.birthday, salonToday(QStringLiteral("ClientRecord.birthday")));
        if (shared::birthdaySoon(days)) {
            auto *badge = new DuruvavBadge(birthdayBadgeText(days), &AppThemeColors::gold,
                                           &AppThemeColors::goldContainer);
            badge->setObjectName(QStringLiteral("clientRecordBirthdayBadge"));
            birthday->addWidget(badge);
        }
        birthday->addStretch(1);
        lines->addLayout(birthday);
    }
    row->addWidget(texts, 1);
    return box;
}

DuruvavStatCell *statCell(const QString &label, const QString &value,
                          StatTone tone = StatTone::Neutral, const QString &caption = QString())
{
    DuruvavStatCell::Options options;
    options.label = label;
    options.value = value;
    options.tone = tone;
    options.caption = caption;
    return new DuruvavStatCell(std::move(options));
}

QWidget *figures(const shared::ClientRecordState &s)
{
    auto *box = new QWidget;
    QVBoxLayout *rows = column(box, st::clientRecord.lineGap);
    // The first strip always shows total spent and average basket.
    rows->addWidget(
        new DuruvavStrip({statCell(totalSpentLabel(), amount(s.summary.spent)),
                          statCell(averageBasketLabel(), amount(s.summary.avgBasket))}));
    // The second strip always has the confirmed count, captioned with the last visit when one
    // exists. Forecast and no-shows are added only when they are above zero, so this strip has one
    // to three cells.
    auto *second = new DuruvavStrip;
    second->addCell(
        statCell(confirmedLabel(), QString::number(s.summary.confirmed), StatTone::Neutral,
                 s.summary.lastVisit ? lastVisitText(*s.summary.lastVisit) : QString()));
    if (s.summary.forecast > 0)
        second->addCell(statCell(forecastLabel(), amount(s.summary.forecast)));
    if (s.summary.noShows > 0)
        second->addCell(
            statCell(noShowsLabel(), QString::number(s.summary.noShows), StatTone::Danger));
    second->setObjectName(QStringLiteral("clientRecordFigures"));
    rows->addWidget(second);
    return box;
}

QWidget *loyaltyCard(const shared::ClientRecordState &s, const shared::LoyaltyProgress &p)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("clientRecordLoyalty"));
    QVBoxLayout *rows = column(box, st::clientRecord.lineGap);
    rows->addWidget(new SectionRule(loyaltyHeading(), text(completedCyclesWord(p.completedCycles),
                                                           st::clientRecord.caption,
                                                           &AppThemeColors::textSecondary)));
    // The status is upper-cased and drawn in the success colour once a reward is available,
    // otherwise in the accent colour. The segments below use the same pair.
    QLabel *status = text(loyaltyStatusText(p).toUpper(), st::clientRecord.status,
                          p.rewardAvailable ? &AppThemeColors::success : &AppThemeColors::accent);
    status->setObjectName(QStringLiteral("clientRecordLoyaltyStatus"));
    rows->addWidget(status);
    rows->addWidget(new LoyaltySegments(p.required, p.filledSegments, p.rewardAvailable));
    QString reward = rewardLabel(p.reward);
    const QString description = shared::programmeDescriptionOf(s.loyalty.settings);
    // The programme description is appended after a dash only when it is not empty.
    if (!description.isEmpty())
        reward += QStringLiteral(" — ") + description;
    rows->addWidget(text(reward, st::clientRecord.body, &AppThemeColors::textPrimary, true));
    // The last visit shows only when a date exists and at least one visit was counted.
    if (s.loyalty.lastVisit && s.loyalty.visitCount > 0)
        rows->addWidget(text(lastVisitText(*s.loyalty.lastVisit), st::clientRecord.caption,
                             &AppThemeColors::textSecondary));
    return box;
}

QWidget *habitsSection(const shared::HabitFacts &f)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("clientRecordHabits"));
    QVBoxLayout *rows = column(box, st::clientRecord.lineGap);
    rows->addWidget(new SectionRule(habitsHeading()));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(st::clientRecord.chipSpacing, st::clientRecord.chipSpacing, chips);
    // Alert chips use the warning colours; the others use neutral ones. The present facts come out
    // in a fixed order, and the two counts only when they are above zero.
    const auto chip = [flow](const QString &label, bool alert) {
        flow->addWidget(alert ? new DuruvavBadge(label, &AppThemeColors::warning,
                                                 &AppThemeColors::warningContainer)
                              : new DuruvavBadge(label, &AppThemeColors::textPrimary,
                                                 &AppThemeColors::surfaceVariant));
    };
    if (f.cadenceWeeks)
        chip(cadenceText(*f.cadenceWeeks), false);
    if (f.favoriteDow)
        chip(favoriteDayText(*f.favoriteDow), false);
    if (f.typicalHour)
        chip(typicalHourText(*f.typicalHour), false);
    if (f.topService)
        chip(topServiceText(*f.topService), false);
    if (f.usualBasket)
        chip(usualBasketText(*f.usualBasket), false);
    if (f.noShows > 0)
        chip(absencesText(f.noShows), true);
    if (f.cancellations > 0)
        chip(cancellationsText(f.cancellations), true);
    rows->addWidget(chips);
    return box;
}

QWidget *noteRow(const shared::ClientRecordLoader &loader, const shared::ClientNote &note,
                 const RecordActions &actions)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("clientRecordNote"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(st::clientRecord.rowPadding);
    auto *texts = new QWidget;
    QVBoxLayout *lines = column(texts, 4);
    // The note is wrapped in guillemets and drawn in an italic copy of the label's own font.
    QLabel *body = text(QStringLiteral("«") + note.text + QStringLiteral("»"),
                        st::clientRecord.noteText, &AppThemeColors::textPrimary, true);
    QFont italic = body->font();
    italic.setItalic(true);
    body->setFont(italic);
    lines->addWidget(body);
    // A note with no author name shows a fallback text; its creation date, when present, is
    // appended as day and short month.
    QString caption = note.authorName.isEmpty() ? unknownAuthorText() : note.authorName;
    if (note.createdAt)
        caption += QStringLiteral(" · ") +
                   AppLocalizationsX::formatInstant(*note.createdAt, QStringLiteral("d MMM"));
    lines->addWidget(text(caption, st::clientRecord.caption, &AppThemeColors::textSecondary));
    row->addWidget(texts, 1);
    // The edit and delete buttons are added only for notes the loader reports as changeable.
    if (loader.mayChange(note)) {
        auto *edit = new DuruvavIconButton(KitIcon::Edit, editNoteLabel());
        edit->setObjectName(QStringLiteral("clientRecordNoteEdit"));
        QObject::connect(edit, &QAbstractButton::clicked, box,
                         [edit = actions.editNote, note] { edit(note); });
        auto *remove = new DuruvavIconButton(KitIcon::Trash, deleteNoteLabel());
        remove->setObjectName(QStringLiteral("clientRecordNoteDelete"));
        QObject::connect(remove, &QAbstractButton::clicked, box,
                         [remove = actions.deleteNote, id = note.id] { remove(id); });
        row->addWidget(edit, 0, Qt::AlignTop);
        row->addWidget(remove, 0, Qt::AlignTop);
    }
    return box;
}

QWidget *notesSection(const shared::ClientRecordLoader &loader, const RecordActions &actions)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("clientRecordNotes"));
    QVBoxLayout *rows = column(box, 0);
    QPushButton *add = variantButton(addNoteLabel(), ButtonVariant::Text, nullptr);
    add->setObjectName(QStringLiteral("clientRecordAddNote"));
    QObject::connect(add, &QPushButton::clicked, box, [add = actions.addNote] { add(); });
    rows->addWidget(new SectionRule(notesHeading(), add));
    const QList<shared::ClientNote> &notes = loader.state().notes;
    // A failure takes the place of the empty text, yet the loop below still lists any notes held
    // in the state.
    if (loader.state().hasFailed(shared::ClientRecordState::Notes))
        rows->addWidget(blockFailure(actions, QStringLiteral("clientRecordNotesError")));
    else if (notes.isEmpty())
        rows->addWidget(text(noNotesText(), st::clientRecord.body, &AppThemeColors::textSecondary));
    for (const shared::ClientNote &note : notes)
        rows->addWidget(noteRow(loader, note, actions));
    return box;
}

QWidget *historyRow(const shared::ClientRecordState &s, const QVariantMap &a,
                    const RecordActions &actions)
{
    const shared::HistoryStatus status = shared::historyStatusOf(a);
    // The row keeps its own copy of the appointment map, so tapping it later does not read the
    // state it was built from.
    auto *box = new TappableRow([open = actions.openAppointment, a] { open(a); });
    box->setObjectName(QStringLiteral("clientRecordHistoryRow"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(st::clientRecord.rowPadding);
    // An appointment whose stored date cannot be read is dated now.
    const QDateTime date = shared::storedInstant(a.value(appt::legacy::date)).value_or(nowUtc());
    QLabel *day = text(AppLocalizationsX::formatInstant(date, QStringLiteral("d MMM")),
                       st::clientRecord.caption, &AppThemeColors::textSecondary);
    day->setFixedWidth(st::clientRecord.dateWidth);
    row->addWidget(day);

    // No-shows are drawn in the danger colour, and cancelled or other statuses in the disabled
    // colour. The title and price share this tone.
    QColor AppThemeColors::*tone = &AppThemeColors::textPrimary;
    if (status == shared::HistoryStatus::NoShow)
        tone = &AppThemeColors::danger;
    else if (status == shared::HistoryStatus::Cancelled || status == shared::HistoryStatus::Other)
        tone = &AppThemeColors::textDisabled;
    auto *texts = new QWidget;
    QVBoxLayout *lines = column(texts, 2);
    QLabel *title = text(historyTitle(status, a.value(appt::legacy::service).toString()),
                         st::clientRecord.body, tone);
    title->setObjectName(QStringLiteral("clientRecordHistoryTitle"));
    lines->addWidget(title);
    QStringList under;
    const QString statusText = historyStatusText(status);
    if (!statusText.isEmpty())
        under.append(statusText);
    // The performer is looked up in staffNames; an unknown one gives an empty name and is left out
    // of the caption.
    const QString staff = s.staffNames.value(shared::performerOf(a));
    if (!staff.isEmpty())
        under.append(staff);
    if (!under.isEmpty())
        lines->addWidget(text(under.join(QStringLiteral(" · ")), st::clientRecord.caption,
                              &AppThemeColors::textSecondary));
    row->addWidget(texts, 1);
    // Only confirmed, completed and pending appointments show a price; the others show a dash.
    const bool priced = status == shared::HistoryStatus::Confirmed ||
                        status == shared::HistoryStatus::Completed ||
                        status == shared::HistoryStatus::Pending;
    QLabel *price =
        text(priced ? amount(a.value(appt::col::price).toDouble()) : QStringLiteral("—"),
             st::clientRecord.body, tone);
    price->setObjectName(QStringLiteral("clientRecordHistoryPrice"));
    row->addWidget(price);
    return box;
}

QWidget *historySection(const shared::ClientRecordState &s, const RecordActions &actions)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("clientRecordHistory"));
    QVBoxLayout *rows = column(box, 0);
    rows->addWidget(new SectionRule(historyHeading(), text(appointmentCountText(s.summary.total),
                                                           st::clientRecord.caption,
                                                           &AppThemeColors::textSecondary)));
    const bool failed = s.hasFailed(shared::ClientRecordState::History);
    // The empty text appears only when there are no appointments and the history read did not
    // fail.
    if (s.appointments.isEmpty() && !failed)
        rows->addWidget(
            text(emptyHistoryText(), st::clientRecord.body, &AppThemeColors::textSecondary));
    for (const QVariant &a : s.appointments)
        rows->addWidget(historyRow(s, a.toMap(), actions));
    // The failure view takes precedence over the load-more control; paging is offered only when
    // the read succeeded and hasMore is true.
    if (failed)
        rows->addWidget(blockFailure(actions, QStringLiteral("clientRecordHistoryError")));
    else if (s.hasMore()) {
        // While a page is loading, a spinner replaces the button, so it cannot be tapped twice.
        if (s.loadingMore) {
            rows->addWidget(new AppLoader, 0, Qt::AlignHCenter);
        } else {
            QPushButton *more =
                variantButton(loadMoreText(s.summary.total - int(s.appointments.size())),
                              ButtonVariant::Text, nullptr);
            more->setObjectName(QStringLiteral("clientRecordLoadMore"));
            QObject::connect(more, &QPushButton::clicked, box,
                             [load = actions.loadMore] { load(); });
            rows->addWidget(more, 0, Qt::AlignHCenter);
        }
    }
    return box;
}

} // namespace

LoyaltySegments::LoyaltySegments(int count, int filled, bool complete, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
    , m_filled(filled)
    , m_complete(complete)
{
    setObjectName(QStringLiteral("clientRecordSegments"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LoyaltySegments::sizeHint() const
{
    // The preferred width gives each segment a square of segmentHeight plus one gap.
    return {m_count * (st::clientRecord.segmentHeight + st::clientRecord.segmentGap),
            st::clientRecord.segmentHeight};
}

QSize LoyaltySegments::minimumSizeHint() const
{
    // The minimum allows each segment just 2 pixels plus its gap.
    return {m_count * (2 + st::clientRecord.segmentGap), st::clientRecord.segmentHeight};
}

void LoyaltySegments::paintEvent(QPaintEvent *)
{
    // A count of zero or less draws nothing, which also keeps the width below from dividing by
    // zero.
    if (m_count <= 0)
        return;
    const AppThemeColors &colors = AppThemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double gap = st::clientRecord.segmentGap;
    // Divides the width left after the gaps between the segments. For example, a width of 300, a
    // gap of 4 and 10 segments give (300 − 36) / 10 = 26.4 each.
    const double width = (double(this->width()) - gap * (m_count - 1)) / m_count;
    for (int i = 0; i < m_count; ++i) {
        // Segments below m_filled are coloured (success when complete, otherwise accent); the rest
        // use the surface variant.
        painter.setBrush(i < m_filled ? (m_complete ? colors.success : colors.accent)
                                      : colors.surfaceVariant);
        painter.drawRoundedRect(QRectF(i * (width + gap), 0, width, height()),
                                st::clientRecord.segmentRadius, st::clientRecord.segmentRadius);
    }
}

QWidget *recordColumn(const shared::ClientRecordLoader &loader, const RecordActions &actions)
{
    const shared::ClientRecordState &s = loader.state();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("clientRecordColumn"));
    auto *rows = new QVBoxLayout(page);
    rows->setContentsMargins(st::clientRecord.padding);
    rows->setSpacing(st::clientRecord.sectionGap);
    // A failed figures read is shown above the identity header, while the figures below still show
    // the summary the state holds.
    if (s.hasFailed(shared::ClientRecordState::kFigures))
        rows->addWidget(blockFailure(actions, QStringLiteral("clientRecordFiguresError")));
    rows->addWidget(identityHeader(s, loader.clientId()));
    rows->addWidget(figures(s));
    // The loyalty card appears only when loyaltyProgressOf returns a progress for the settings and
    // counts.
    if (const std::optional<shared::LoyaltyProgress> progress = shared::loyaltyProgressOf(
            s.loyalty.settings, s.loyalty.visitCount, s.loyalty.rewardsClaimed))
        rows->addWidget(loyaltyCard(s, *progress));
    const shared::HabitFacts habits = shared::habitFactsOf(s.habits);
    if (!habits.isEmpty())
        rows->addWidget(habitsSection(habits));
    rows->addWidget(notesSection(loader, actions));
    rows->addWidget(historySection(s, actions));
    // The stretch keeps the sections packed at the top when the column is taller than its content.
    rows->addStretch(1);
    return page;
}

} // namespace brisq::app::clients
