/*
 * Builds and drives the screen that lists a period's confirmed appointments. The first show starts
 * loadData, which reads staff names only when lines name the worker and then calls
 * loadAppointments; that reads the selection and hands it to render. present takes the same render
 * path with rows read elsewhere. Each load takes a new generation number, so only the newest read
 * may change the body, and a QPointer guard drops results that arrive after the screen is
 * destroyed. Each line opens its appointment's card and reads the list again once that navigation
 * finishes.
 */
#include "apps/pro/screens/today/PeriodAppointmentsScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/TodayStyles.h"
#include "apps/pro/utils/PeriodBounds.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/ListBody.h"
#include "apps/pro/widgets/common/ListLine.h"
#include "apps/pro/widgets/common/ListPageBar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::PeriodListStyle &s = st::periodList;

QHBoxLayout *iconRow(KitIcon icon, KitColor color)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(s.iconGap);
    row->addWidget(new DuruvavGlyph(icon, s.iconSize, color), 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// The body's retry reads only the appointments, not the staff names. The task starts here and is
// never awaited.
PeriodAppointmentsScreen::PeriodAppointmentsScreen(PeriodListArgs args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_body(new ListBody([this] { [[maybe_unused]] QCoro::Task<void> again = loadAppointments(); }))
{
    setObjectName(QStringLiteral("PeriodAppointmentsScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar's refresh reads names and list again. If lines or the empty text are on screen, it
    // keeps them until the new rows arrive; otherwise it shows the loader.
    column->addWidget(listPageBar(this, title(), [this] {
        [[maybe_unused]] QCoro::Task<void> again = loadData(m_body->showsRows());
    }));
    column->addWidget(m_body, 1);
    // The loader shows from construction until showEvent starts the first read and that read ends.
    m_body->showLoading();
}

QString PeriodAppointmentsScreen::title() const
{
    return todaytext::periodTitle(m_args.mode);
}

QString PeriodAppointmentsScreen::workerName(const QVariantMap &appointment) const
{
    // An appointment with no employee id reads as unknown. A known id that is missing from
    // m_staffNames, or has an empty name, falls back to the generic staff text.
    const QString employeeId = shared::appointmentDetailsOf(appointment, nowUtc()).employeeId;
    if (employeeId.isEmpty())
        return todaytext::unknown();
    const QString name = m_staffNames.value(employeeId);
    return name.isEmpty() ? todaytext::staffNamed() : name;
}

void PeriodAppointmentsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts a load. loadData and present also set m_started, so a screen
    // filled before it is shown does not read again.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = loadData();
}

QCoro::Task<void> PeriodAppointmentsScreen::loadData(bool keepShown)
{
    // The guard becomes null if the screen is destroyed while the coroutine is suspended. Each
    // resumption checks it before touching members.
    QPointer<PeriodAppointmentsScreen> self(this);
    m_started = true;
    // Names are read only when lines show the worker, that is when no employee filter is set.
    if (showsWorker()) {
        const backend::Outcome<QMap<QString, QString>> names = co_await backend::outcomeOf(
            shared::PeriodListService::instance().staffNames(m_args.viewer.ownerId));
        if (!self)
            co_return;
        // A failed names read is logged and the previous names stay; the appointments are read
        // either way.
        if (names.ok())
            m_staffNames = names.value();
        else
            logError(QStringLiteral("Erreur chargement employés"), names.error());
    }
    co_await loadAppointments(keepShown);
}

QCoro::Task<void> PeriodAppointmentsScreen::loadAppointments(bool keepShown)
{
    QPointer<PeriodAppointmentsScreen> self(this);
    // Each call takes a new generation. A read that finishes after a newer one has started leaves
    // the body alone. For example, a retry takes generation 2 while read 1 is pending; read 1 then
    // returns, sees 2 ≠ 1 and drops its result.
    const quint64 generation = ++m_generation;
    if (!keepShown)
        m_body->showLoading();
    const shared::PeriodBoundsText period = periodBoundsOf(m_args.range);
    // The employee id is worked out from the filter and the viewer's user id, and goes with the
    // mode and the period bounds to the list service.
    const std::optional<QString> employeeId =
        shared::employeeIdOfFilter(m_args.employeeFilter, m_args.viewer.userId);
    // Made on a line of its own: the viewer and the mode are plain structs (docs/coroutines.md).
    QCoro::Task<shared::PeriodSelection> reading = shared::PeriodListService::instance().confirmedFor(
        m_args.viewer, m_args.mode, period, employeeId);
    const backend::Outcome<shared::PeriodSelection> kept =
        co_await backend::outcomeOf(std::move(reading));
    if (!self || generation != m_generation)
        co_return;
    // On failure the error block replaces whatever was shown, even when keepShown left the old
    // lines up.
    if (!kept.ok()) {
        logError(QStringLiteral("Erreur chargement RDV"), kept.error());
        m_body->showError();
        co_return;
    }
    // Only the listed rows of the selection are kept for render.
    m_listed = kept.value().listed;
    render();
}

void PeriodAppointmentsScreen::present(const QVariantList &rows,
                                       const QMap<QString, QString> &staffNames)
{
    m_started = true;
    m_staffNames = staffNames;
    // Rows from elsewhere go through selectPeriodRows with the mode at the current time before
    // rendering.
    m_listed = shared::selectPeriodRows(rows, m_args.mode, nowUtc()).listed;
    render();
}

void PeriodAppointmentsScreen::render()
{
    // An empty selection shows the period's empty text instead of an empty column.
    if (m_listed.isEmpty()) {
        m_body->showEmpty(todaytext::periodEmpty());
        return;
    }
    // clearLines empties the column first, so a reload replaces the lines instead of appending to
    // them.
    QVBoxLayout *lines = m_body->clearLines();
    for (const QVariant &row : std::as_const(m_listed))
        lines->addWidget(line(row.toMap()));
    m_body->showLines();
}

QWidget *PeriodAppointmentsScreen::line(const QVariantMap &appointment)
{
    const shared::AppointmentDetails d = shared::appointmentDetailsOf(appointment, nowUtc());
    const int pct = shared::appointmentDiscountPercentOf(appointment);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.lineGap);

    auto *first = new QHBoxLayout;
    first->setSpacing(s.iconGap);
    first->addWidget(cardText(d.serviceName.isEmpty() ? todaytext::defaultService() : d.serviceName,
                              s.service, &AppThemeColors::textPrimary),
                     1);
    // The badge appears only in discount mode with a positive percentage; for example, 20 gives
    // "-20%".
    if (m_args.mode.discountOnly && pct > 0)
        first->addWidget(new DuruvavBadge(QStringLiteral("-%1%").arg(pct), &AppThemeColors::warning,
                                          &AppThemeColors::warningContainer, true));
    column->addLayout(first);

    const QString client = d.clientName.isEmpty() ? todaytext::unknown() : d.clientName;
    column->addWidget(cardText(client + QStringLiteral(" • ") + todaytext::lineDate(d.start),
                               s.line, &AppThemeColors::textSecondary));

    const double savings = shared::savingsOf(appointment);
    if (m_args.mode.discountOnly && savings > 0) {
        QHBoxLayout *row = iconRow(KitIcon::Gift, &AppThemeColors::success);
        QLabel *saved = cardText(todaytext::savingsLine(savings), s.line, &AppThemeColors::success);
        saved->setObjectName(QStringLiteral("periodSavings"));
        saved->setWordWrap(false);
        row->addWidget(saved);
        // When an original price is known, the savings row also shows it struck through, then an
        // arrow and the current price.
        if (d.originalPrice) {
            QLabel *was = cardText(AppLocalizationsX::formatAmount(*d.originalPrice), s.struck,
                                   &AppThemeColors::textSecondary);
            QFont struck = was->font();
            struck.setStrikeOut(true);
            was->setFont(struck);
            row->addWidget(was);
            row->addWidget(cardText(QStringLiteral("→ ") + AppLocalizationsX::formatAmount(d.price),
                                    s.amount, &AppThemeColors::textPrimary));
        }
        row->addStretch();
        column->addLayout(row);
    }
    if (showsWorker()) {
        QHBoxLayout *row = iconRow(KitIcon::Person, &AppThemeColors::textSecondary);
        QLabel *worker = cardText(workerName(appointment), s.line, &AppThemeColors::textSecondary);
        worker->setObjectName(QStringLiteral("periodWorker"));
        row->addWidget(worker, 1);
        column->addLayout(row);
    }

    auto *button = new ListLine(content, nullptr);
    // The shown client text, or the unknown text, names the button for accessibility.
    button->setAccessibleName(client);
    // The lambda captures the appointment map by value, so the card opens with the data the line
    // was built from.
    connect(button, &QAbstractButton::clicked, this, [this, appointment] {
        [[maybe_unused]] QCoro::Task<void> opened = openCard(appointment);
    });
    return button;
}

QCoro::Task<void> PeriodAppointmentsScreen::openCard(QVariantMap appointment)
{
    QPointer<PeriodAppointmentsScreen> self(this);
    const to::AppointmentCard card{.appointment = std::move(appointment)};
    // The list is read again only after the card's navigation completes and only if the screen
    // still exists. This way a decision taken on the card shows in the list.
    co_await navigation::open(this, card);
    if (self)
        co_await loadAppointments();
}

void PeriodAppointmentsScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app
