/*
 * Lists the clients whose first appointment falls between two dates, each row opening that
 * client's record with the same owner. Loading starts on the first show, and the body's retry
 * reloads; present instead shows a given list without asking the service. A generation counter
 * drops the result of any load overtaken by a newer load or by present. ListBody switches between
 * loading, error, empty text and the rows that render rebuilds from m_listed.
 */
#include "apps/pro/screens/clients/NewClientsScreen.h"

#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/theme/ClientDirectoryStyles.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/ListBody.h"
#include "apps/pro/widgets/common/ListLine.h"
#include "apps/pro/widgets/common/ListPageBar.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app::clients {

namespace {

// A short alias for the client directory styles used by the rows.
const st::ClientDirectoryStyle &s = st::clientDirectory;

} // namespace

NewClientsScreen::NewClientsScreen(NewClientsArgs args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_body(new ListBody([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }))
{
    setObjectName(QStringLiteral("NewClientsScreen"));
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(listPageBar(this, title()));
    column->addWidget(m_body, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new DuruvavContent(inner), 1);
    // The body shows loading until the first show starts the real load.
    m_body->showLoading();
}

QString NewClientsScreen::title() const
{
    return newClientsTitle(m_args.forecast);
}

void NewClientsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_started makes only the first show load; load and present also set it, so a later show does
    // not load again.
    if (m_started)
        return;
    m_started = true;
    [[maybe_unused]] QCoro::Task<void> first = load();
}

QCoro::Task<void> NewClientsScreen::load()
{
    QPointer<NewClientsScreen> self(this);
    m_started = true;
    // Each load takes a new generation number; the result is used only if no newer load or present
    // came after it.
    const quint64 generation = ++m_generation;
    m_body->showLoading();
    // The range's instants are converted to dates in the salon's time before the query.
    const QDate first = salonTime(m_args.range.start).date();
    const QDate last = salonTime(m_args.range.end).date();
    const backend::Outcome<QList<shared::NewClient>> clients = co_await backend::outcomeOf(
        shared::ClientDirectoryService().newClients(m_args.ownerId, first, last, m_args.employeeId));
    // The result is dropped when the screen is gone or a newer load or present has superseded it.
    if (!self || generation != m_generation)
        co_return;
    if (!clients.ok()) {
        logError(QStringLiteral("Erreur chargement nouveaux clients"), clients.error());
        m_body->showError();
        co_return;
    }
    m_listed = clients.value();
    render();
}

// Shows a given list directly. Bumping the generation discards any load still in flight, so it
// cannot overwrite this list.
void NewClientsScreen::present(const QList<shared::NewClient> &clients)
{
    m_started = true;
    ++m_generation;
    m_listed = clients;
    render();
}

void NewClientsScreen::render()
{
    // An empty list shows the no-new-client text instead of rows.
    if (m_listed.isEmpty()) {
        m_body->showEmpty(noNewClientText());
        return;
    }
    // clearLines returns the rows layout so the previous lines can be replaced by the new ones.
    QVBoxLayout *lines = m_body->clearLines();
    for (const shared::NewClient &client : std::as_const(m_listed))
        lines->addWidget(line(client));
    m_body->showLines();
}

QWidget *NewClientsScreen::line(const shared::NewClient &client)
{
    const QString name = displayName(client.name);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(s.rowGap);
    row->addWidget(new DuruvavAvatar(client.clientId, name, s.newClientAvatar), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(cardText(name, s.name, &AppThemeColors::textPrimary));
    texts->addWidget(cardText(firstAppointmentText(client.firstAppointment), s.line,
                              &AppThemeColors::textSecondary));
    // A client with no service shows the default service text instead.
    texts->addWidget(cardText(client.service.isEmpty() ? todaytext::defaultService() : client.service,
                              s.line, &AppThemeColors::textSecondary));
    row->addLayout(texts, 1);

    auto *button = new ListLine(content, nullptr);
    button->setAccessibleName(name);
    // The id is copied so the click handler does not refer to an element of m_listed, which the
    // next load or present replaces.
    const QString clientId = client.clientId;
    connect(button, &QAbstractButton::clicked, this, [this, clientId] {
        // The record opens with this screen's ownerId, so it is read for the same salon or member
        // as the list.
        navigation::show(this, to::ClientRecord{clientId, m_args.ownerId});
    });
    return button;
}

void NewClientsScreen::paintEvent(QPaintEvent *)
{
    // Fills the whole screen with the theme background before the children are drawn.
    QPainter(this).fillRect(rect(), AppThemeColors::of(this).background);
}

} // namespace brisq::app::clients
