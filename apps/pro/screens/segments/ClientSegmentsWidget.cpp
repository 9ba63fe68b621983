/*
 * Shows a card with three ranked lists of a salon's clients: best, regulars and at risk. The lists
 * are read for the args' owner, member and period, together with whether return offers are on. The
 * first show starts a load, and setArgs reloads only when a field that affects the read changes
 * after loading has begun. Each load runs both reads at once, drops its results if a newer load
 * has started, and then shows either the lists or an error view with a retry. In the at-risk tab,
 * when offers are on, each row gets a relance control. Sends go one at a time, and their outcome
 * is kept per client.
 */
#include "apps/pro/screens/segments/ClientSegmentsWidget.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/segments/SegmentTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/segments/SegmentParts.h"
#include "apps/pro/theme/ClientSegmentsStyles.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ScrollerBackground.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/clients/ClientSegmentationService.h"
#include "shared_lib/clients/ReactivationService.h"
#include "shared_lib/theme/AppFonts.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app::segments {

namespace {

const st::ClientSegmentsStyle &s = st::clientSegments;
constexpr char32_t kSettingsGlyph = 0xe8b8; // Material Icons "settings"

// The values match the page-stack indexes, the m_lists indexes and the tab choice values.
enum Tab { Best = 0, Regulars = 1, AtRisk = 2 };

// Each value is the tab index as a string, so the changed signal's value maps back to a tab
// through toInt.
QList<DuruvavChoice> tabChoices(int atRiskCount)
{
    return {{QStringLiteral("0"), bestTab()},
            {QStringLiteral("1"), regularsTab()},
            {QStringLiteral("2"), atRiskTab(atRiskCount)}};
}

// initialTab is not compared, so changing only the starting tab never reloads. Bumping refreshTick
// forces a reload even when the owner, member and period are the same.
bool sameArgsForLoad(const ClientSegmentsArgs &a, const ClientSegmentsArgs &b)
{
    return a.proId == b.proId && a.employeeId == b.employeeId && a.range.start == b.range.start &&
           a.range.end == b.range.end && a.refreshTick == b.refreshTick;
}

// Any tab other than 0 or 1 falls to the at-risk list.
const QList<shared::SegmentClient> &listOf(const shared::ClientSegments &segments, int tab)
{
    switch (tab) {
    case Best:
        return segments.best;
    case Regulars:
        return segments.regulars;
    default:
        return segments.atRisk;
    }
}

// The snack is only shown if the widget still exists when the send completes.
void tell(const QPointer<QWidget> &anchor, const QString &text, ui::SnackTone tone)
{
    if (anchor)
        ui::Presenter(anchor).showSnackBar(text, tone);
}

} // namespace

ClientSegmentsWidget::ClientSegmentsWidget(ClientSegmentsArgs args, QWidget *parent)
    : blocks::ClientSegmentsBlock(parent)
    , m_args(std::move(args))
    , m_tab(std::clamp(m_args.initialTab, 0, 2))
{
    setObjectName(QStringLiteral("ClientSegmentsWidget"));
    auto *box = new CardBox(&AppThemeColors::surface, &AppThemeColors::border, s.radius, 0, 0, this);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(s.headerPadding);
    // The at-risk count starts at 0. renderTitles relabels the tabs once segments arrive.
    m_tabs = new DuruvavTabs(tabChoices(0), QString::number(m_tab), box);
    m_tabs->setObjectName(QStringLiteral("segmentTabs"));
    // buttonFor may return null, so the object name is only set when the button exists.
    if (KitButton *atRisk = m_tabs->buttonFor(QString::number(AtRisk)))
        atRisk->setObjectName(QStringLiteral("segmentTabAtRisk"));
    connect(m_tabs, &DuruvavChoiceRow::changed, this,
            [this](const QString &value) { selectTab(value.toInt()); });
    // A narrow block wraps the tabs onto a second row: every tab stays in sight.
    header->addWidget(m_tabs, 1);
    auto *settings = new DuruvavIconButton(
        Glyph::fontGlyph(shared::AppFonts::kIcons, kSettingsGlyph), settingsTitle(), box);
    settings->setObjectName(QStringLiteral("segmentSettingsButton"));
    connect(settings, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> opened = openSettings(); });
    header->addWidget(settings, 0, Qt::AlignVCenter);
    box->column()->addLayout(header);

    m_body = new QStackedWidget(box);
    m_body->setFixedHeight(s.bodyHeight);
    m_error = new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = load(); },
                                true, m_body);
    m_error->setObjectName(QStringLiteral("segmentsError"));
    m_pages = new QStackedWidget(m_body);
    // There is one scroll area per tab, in Tab order, so m_lists.at(tab) and m_pages index tab are
    // the same list.
    for (int tab = 0; tab < 3; ++tab) {
        auto *list = new QScrollArea(m_pages);
        list->setObjectName(QStringLiteral("segmentList%1").arg(tab));
        list->setWidgetResizable(true);
        list->setFrameShape(QFrame::NoFrame);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        showThroughScroller(list);
        m_lists.append(list);
        m_pages->addWidget(list);
    }
    m_body->addWidget(m_pages);
    m_body->addWidget(m_error);
    box->column()->addWidget(m_body);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    // No segments are held yet, so every tab shows the loader until the first load ends.
    render();
    // A language change re-renders, so tab titles and row texts follow the new language.
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

void ClientSegmentsWidget::setArgs(ClientSegmentsArgs args)
{
    // The old and new args are compared before the move replaces m_args.
    const bool reload = !sameArgsForLoad(m_args, args);
    m_args = std::move(args);
    // Before the first load, the new args are only stored, and the first load in showEvent will
    // read with them.
    if (reload && m_started) {
        [[maybe_unused]] QCoro::Task<void> again = load();
    }
}

void ClientSegmentsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show loads. Later shows keep what is displayed.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = load();
}

QCoro::Task<void> ClientSegmentsWidget::load()
{
    QPointer<ClientSegmentsWidget> self(this);
    // Also set here so that a load started by the retry or by the settings page lets setArgs
    // reload afterwards.
    m_started = true;
    // Each load takes a new number, and results are kept only if it is still the latest. For
    // example, load A takes 1, setArgs starts load B with 2, and when A finishes later, 1 != 2 so
    // A is dropped.
    const quint64 generation = ++m_generation;
    // After a failure, the held segments are cleared so the loader replaces the error view while
    // the retry runs. On a normal reload, the old lists stay visible until new ones arrive.
    if (m_failed) {
        m_failed = false;
        m_segments.reset();
        render();
    }
    const QString ownerId = m_args.proId;
    const shared::ReactivationService reactivation;
    const bool mayTurnOn = reactivation.mayEdit(ownerId);
    // Both reads run at once.
    QCoro::Task<backend::Outcome<shared::ClientSegments>> segmentsRead = backend::outcomeOf(
        shared::ClientSegmentationService().getSegments(ownerId, m_args.employeeId, m_args.range));
    QCoro::Task<backend::Outcome<shared::ReactivationSettings>> settingsRead =
        backend::outcomeOf(reactivation.getSettings(ownerId));
    // Both tasks were created before either is awaited, so both requests are already in flight.
    const backend::Outcome<shared::ClientSegments> segments = co_await std::move(segmentsRead);
    const backend::Outcome<shared::ReactivationSettings> settings = co_await std::move(settingsRead);
    if (!self || generation != m_generation)
        co_return;
    m_shownGeneration = generation;
    if (!segments.ok()) {
        // Logged by the service.
        presentFailure();
        co_return;
    }
    // Readable segments with unreadable settings still show the error view, because whether offers
    // are on, and so the banner and relance controls, would be unknown.
    if (!settings.ok()) {
        logError(QStringLiteral("Segments clients : réglages de réactivation illisibles"),
                 settings.error());
        presentFailure();
        co_return;
    }
    present(segments.value(), settings.value().active, mayTurnOn);
}

// Setting m_started means a later first show does not load over the data given here.
void ClientSegmentsWidget::present(const shared::ClientSegments &segments, bool reactivationOn,
                                   bool mayTurnOn)
{
    m_started = true;
    m_failed = false;
    m_segments = segments;
    m_reactivationOn = reactivationOn;
    m_mayTurnOn = mayTurnOn;
    render();
    // loaded is emitted on failure as well, so listeners learn that a load ended either way.
    Q_EMIT loaded();
}

void ClientSegmentsWidget::presentFailure()
{
    m_started = true;
    m_failed = true;
    render();
    Q_EMIT loaded();
}

// setSelected keeps the tab row in step when the tab is chosen in code rather than by a click.
void ClientSegmentsWidget::selectTab(int tab)
{
    m_tab = std::clamp(tab, 0, 2);
    m_tabs->setSelected(QString::number(m_tab));
    m_pages->setCurrentIndex(m_tab);
}

// A state recorded after a send in this widget wins over the row's own relanceState.
shared::RelanceState ClientSegmentsWidget::stateOf(const shared::SegmentClient &row) const
{
    return m_localStates.value(row.id, row.relanceState);
}

void ClientSegmentsWidget::render()
{
    renderTitles();
    m_body->setCurrentWidget(m_failed ? static_cast<QWidget *>(m_error) : m_pages);
    // Every tab is rebuilt, not just the visible one, so switching tabs needs no render.
    for (int tab = 0; tab < 3; ++tab)
        renderTab(tab);
    m_pages->setCurrentIndex(m_tab);
}

void ClientSegmentsWidget::renderTitles()
{
    // The count is 0 while no segments are held.
    const int atRisk = m_segments ? int(m_segments->atRisk.size()) : 0;
    const QList<DuruvavChoice> choices = tabChoices(atRisk);
    const QList<KitButton *> buttons = m_tabs->buttons();
    // Existing buttons are relabelled rather than rebuilt, so the selection and connections stay.
    // The loop stops at the shorter of the two lists.
    for (int i = 0; i < buttons.size() && i < choices.size(); ++i) {
        buttons[i]->setText(choices[i].label);
        buttons[i]->updateGeometry();
    }
    // The layout is invalidated so a label whose length changed, such as a new count, rewraps the
    // tab row.
    m_tabs->layout()->invalidate();
    m_tabs->updateGeometry();
}

void ClientSegmentsWidget::renderTab(int tab)
{
    // setWidget deletes the scroll area's previous content widget, including any buttons inside
    // it.
    QScrollArea *list = m_lists.at(tab);
    list->setWidget(tabContent(tab));
    showThroughScroller(list);
}

QWidget *ClientSegmentsWidget::tabContent(int tab)
{
    if (!m_segments)
        return new AppLoader;
    const QList<shared::SegmentClient> &rows = listOf(*m_segments, tab);
    if (rows.isEmpty())
        return centredText(emptyText(tab), s.empty);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(s.listPadding);
    column->setSpacing(0);
    // Only the owner may turn the return offers on; a member is not led to a page that
    // would refuse them.
    if (tab == AtRisk && !m_reactivationOn && m_mayTurnOn)
        column->addWidget(enableBanner());
    for (int i = 0; i < rows.size(); ++i)
        column->addWidget(rowWidget(tab, i, rows.at(i)));
    if (tab == AtRisk && m_reactivationOn) {
        QLabel *note = cardText(oneRelanceNote(), s.note, &AppThemeColors::textSecondary);
        note->setObjectName(QStringLiteral("segmentsOneRelanceNote"));
        column->addWidget(note);
    }
    column->addStretch(1);
    return content;
}

QWidget *ClientSegmentsWidget::rowWidget(int tab, int index, const shared::SegmentClient &row)
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("segmentRow"));
    line->setMinimumHeight(s.rowHeight);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(s.rowGap);
    QLabel *position = cardText(positionText(index), s.position, &AppThemeColors::textDisabled);
    position->setFixedWidth(s.positionWidth);
    position->setWordWrap(false);
    layout->addWidget(position, 0, Qt::AlignVCenter);
    layout->addWidget(new DuruvavAvatar(row.id, row.name, s.avatar), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *name = cardText(row.name, s.name, &AppThemeColors::textPrimary);
    name->setWordWrap(false);
    texts->addWidget(name);
    QLabel *subtitle = cardText(lineOf(tab, row), s.line, &AppThemeColors::textSecondary);
    subtitle->setObjectName(QStringLiteral("segmentRowLine"));
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    // Rows without an id get no control, because a send needs the client id.
    if (tab == AtRisk && m_reactivationOn && !row.id.isEmpty())
        layout->addWidget(relanceControl(row), 0, Qt::AlignVCenter);
    return line;
}

// Regulars show their cadence in weeks and the next expected visit. At-risk rows prefer cadence
// plus time since the last visit, and otherwise use days since the last booking counted in salon
// calendar dates, so a booking on the previous salon date gives 1 whatever the hour. Every other
// case shows the count and ltv.
QString ClientSegmentsWidget::lineOf(int tab, const shared::SegmentClient &row) const
{
    if (tab == Regulars && row.cadenceDays && row.nextExpected)
        return regularLine(shared::weeksOfDays(*row.cadenceDays), *row.nextExpected);
    if (tab == AtRisk) {
        if (row.cadenceDays && row.daysSince)
            return atRiskRhythmLine(shared::weeksOfDays(*row.cadenceDays),
                                    shared::roundedWeeks(*row.daysSince));
        if (row.lastBooking)
            return atRiskLastLine(
                row.count, int(salonTime(*row.lastBooking).date().daysTo(salonNow().date())));
    }
    return baseLine(row.count, row.ltv);
}

QWidget *ClientSegmentsWidget::relanceControl(const shared::SegmentClient &row)
{
    // Active and Spent show a chip. Available falls through to the button or the spinner.
    switch (stateOf(row)) {
    case shared::RelanceState::Active:
        return stateChip(offerRunningChip(), true);
    case shared::RelanceState::Spent:
        return stateChip(waitingVisitChip(), false);
    case shared::RelanceState::Available:
        break;
    }
    // The row whose send is in flight shows a spinner in place of its button.
    if (m_sending == row.id)
        return new SmallSpinner(s.spinner);
    auto *button = new DuruvavButton(st::relanceButton, {}, relanceLabel());
    button->setObjectName(QStringLiteral("relanceButton"));
    // While any send is in flight, every other row's button is disabled.
    button->setEnabled(m_sending.isEmpty());
    const QString id = row.id;
    // The connection is queued because relance calls renderTab, which deletes the content holding
    // this button. A direct call would delete the button inside its own click.
    connect(button, &QAbstractButton::clicked, this,
            [this, id] { [[maybe_unused]] QCoro::Task<void> sent = relance(id); },
            Qt::QueuedConnection);
    return button;
}

QWidget *ClientSegmentsWidget::enableBanner()
{
    auto *banner = new InfoBanner(enableBannerText(), true);
    banner->setObjectName(QStringLiteral("segmentsEnableBanner"));
    // This is queued for the same reason as the relance button: a render may replace the content
    // holding the banner.
    connect(
        banner, &QAbstractButton::clicked, this,
        [this] { [[maybe_unused]] QCoro::Task<void> opened = openSettings(); },
        Qt::QueuedConnection);
    return banner;
}

QCoro::Task<void> ClientSegmentsWidget::relance(QString clientId)
{
    QPointer<ClientSegmentsWidget> self(this);
    QPointer<QWidget> anchor(this);
    // Only one send runs at a time, and a request made while one is in flight is ignored.
    if (!m_sending.isEmpty())
        co_return;
    m_sending = clientId;
    // Re-rendering shows the spinner and disables the other buttons before the request goes out.
    renderTab(AtRisk);
    const backend::Outcome<QString> sent =
        co_await backend::outcomeOf(shared::ReactivationService().sendReactivation(clientId));
    if (!self)
        co_return;
    if (sent.ok()) {
        // The row switches to the running chip without reloading the lists.
        m_localStates.insert(clientId, shared::RelanceState::Active);
        tell(anchor, relanceSentText(), ui::SnackTone::Success);
    } else {
        std::optional<shared::ReactivationRefusal> refusal;
        // The error is rethrown to see its type. Only a ReactivationRefusalError yields a refusal,
        // and any other error leaves it empty.
        try {
            sent.rethrow();
        } catch (const shared::ReactivationRefusalError &refused) {
            refusal = refused.refusal();
        } catch (...) {
        }
        // An offer already pending is shown as running, but with a danger tone, since this send
        // was refused.
        if (refusal == shared::ReactivationRefusal::Pending) {
            m_localStates.insert(clientId, shared::RelanceState::Active);
            tell(anchor, relancePendingText(), ui::SnackTone::Danger);
        } else if (refusal == shared::ReactivationRefusal::Spent) {
            m_localStates.insert(clientId, shared::RelanceState::Spent);
            tell(anchor, relanceSpentText(), ui::SnackTone::Danger);
        } else {
            logError(QStringLiteral("Échec de l'envoi de la relance"), sent.error());
            tell(anchor, relanceFailedText(), ui::SnackTone::Danger);
        }
    }
    // This runs on every outcome unless the widget is gone, which frees the other rows' buttons.
    m_sending.clear();
    renderTab(AtRisk);
}

QCoro::Task<void> ClientSegmentsWidget::openSettings()
{
    QPointer<ClientSegmentsWidget> self(this);
    const to::ReactivationSettings settings{m_args.proId};
    // A true result from the settings page reloads, so the banner, chips and buttons follow the
    // saved settings.
    const QVariant saved = co_await navigation::open(this, settings);
    if (self && saved.toBool())
        co_await load();
}

} // namespace brisq::app::segments
