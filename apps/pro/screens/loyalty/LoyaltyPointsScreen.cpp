/*
 * Shows each client's points balance for one owner and lets staff deduct points through a dialog.
 * The three data sources are function objects, and the service calls fill any that are left empty.
 * load and refresh both go through reload. reload reads the balances and the reward catalogue
 * together under a time limit, and only the newest generation may store its result. render then
 * picks the loader, error, empty or list page from m_rows and m_failed. Only one deduction runs at
 * a time; the list buttons are disabled meanwhile, and a successful deduction ends with a refresh.
 */
#include "apps/pro/screens/loyalty/LoyaltyPointsScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/screens/loyalty/PointsList.h"
#include "apps/pro/screens/loyalty/RedeemDialog.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/backend_client/common/Timeout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

namespace brisq::app::loyalty {

namespace {

const QString kLoadLabel = QStringLiteral("Fidélité : erreur chargement des points");
const QString kRedeemLabel = QStringLiteral("Fidélité : déduction de points refusée ou perdue");
// The two reads together get this limit through withTimeout; running past it fails the load like
// any other error.
constexpr std::chrono::seconds kLoadLimit{12};

struct Loaded {
    QList<shared::PointsBalance> rows;
    QVariantList catalogue;
};

// The sources and the owner id are taken by value, so the coroutine keeps its own copies across
// its suspensions.
QCoro::Task<Loaded> loadBoth(LoyaltyPointsScreen::Sources sources, QString proId)
{
    // Both requests leave at once; the balances are awaited first.
    QCoro::Task<QList<shared::PointsBalance>> balances = sources.balances(proId);
    QCoro::Task<QVariantList> catalogue = sources.catalogue(proId);
    Loaded loaded;
    // Only the first failure is kept, with the balances checked before the catalogue, and it is
    // thrown again only after both reads have been awaited.
    std::exception_ptr failure;
    try {
        loaded.rows = co_await std::move(balances);
    } catch (...) {
        failure = std::current_exception();
    }
    try { // awaited even after a failure, so no request is left running unowned
        loaded.catalogue = co_await std::move(catalogue);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // Either failure fails the whole load, so balances are never delivered without the catalogue.
    if (failure)
        std::rethrow_exception(failure);
    co_return loaded;
}

// The muted text sits between two equal stretches, which centres it vertically on the page.
QWidget *emptyText(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("loyaltyPointsEmpty"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(st::loyaltyEditor.emptyPadding);
    QLabel *text = mutedText(loyalty::noClientWithPointsText(), box);
    text->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

QCoro::Task<QList<shared::PointsBalance>> readBalances(QString proId)
{
    return shared::LoyaltyPointsService().balances(std::move(proId));
}

QCoro::Task<QVariantList> readCatalogue(QString proId)
{
    return shared::LoyaltyPointsService().catalogue(std::move(proId));
}

QCoro::Task<int> deduct(QString clientId, int points, QString note)
{
    return shared::LoyaltyPointsService().redeem(std::move(clientId), points, std::move(note));
}

} // namespace

// Any source left empty falls back to the service functions, so a caller may replace any subset of
// the three.
LoyaltyPointsScreen::LoyaltyPointsScreen(QString proId, Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_proId(std::move(proId))
    , m_sources{sources.balances ? std::move(sources.balances) : &readBalances,
                sources.catalogue ? std::move(sources.catalogue) : &readCatalogue,
                sources.redeem ? std::move(sources.redeem) : &deduct}
    , m_pages(
          new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, true, this))
    , m_empty(emptyText(m_pages))
    , m_listPage(new QWidget(m_pages))
    , m_refreshError(new LoadErrorView(
          [this] { [[maybe_unused]] QCoro::Task<void> again = refresh(); }, true, m_listPage))
    , m_list(new PointsList(m_listPage))
{
    setObjectName(QStringLiteral("loyaltyPointsScreen"));
    m_pages->errorView()->setObjectName(QStringLiteral("loyaltyPointsError"));
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(loyaltyAppBar(
        loyalty::clientPointsTitle(),
        [this] {
            // Inside a layer the layer is finished; otherwise the navigator, if there is one, pops
            // the page.
            if (ui::Layer *layer = ui::Layer::of(this)) {
                layer->finish();
                return;
            }
            if (ui::Navigator *navigator = ui::Navigator::of(this))
                navigator->pop();
        },
        new RefreshButton([this] { [[maybe_unused]] QCoro::Task<void> again = refresh(); }), this));
    auto *listRow = new QHBoxLayout(m_listPage);
    listRow->setContentsMargins(style.pointsPadding);
    m_refreshError->setObjectName(QStringLiteral("loyaltyPointsRefreshError"));
    m_refreshError->setMaximumWidth(style.maxContentWidth);
    m_refreshError->hide();
    m_list->setMaximumWidth(style.maxContentWidth);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(m_refreshError);
    listColumn->addWidget(m_list, 1);
    // The list takes up to its width, the rest goes to the sides alike.
    listRow->addStretch(1);
    listRow->addLayout(listColumn, 1000);
    listRow->addStretch(1);
    connect(m_list, &PointsList::useClicked, this, [this](const shared::PointsBalance &row) {
        [[maybe_unused]] QCoro::Task<void> asked = showRedeemDialog(row);
    });
    m_pages->setEmptyPage(m_empty);
    m_pages->setContent(m_listPage);
    column->addWidget(m_pages, 1);
    // The first read starts when the screen is built.
    [[maybe_unused]] QCoro::Task<void> first = load();
}

// There is no use button while a deduction runs or before anything has loaded. The first row with
// the client id decides, and it needs a positive balance; an unknown id gives false.
bool LoyaltyPointsScreen::offersUse(const QString &clientId) const
{
    if (m_redeeming || !m_rows)
        return false;
    for (const shared::PointsBalance &row : std::as_const(*m_rows))
        if (row.clientId == clientId)
            return row.balance > 0;
    return false;
}

QCoro::Task<void> LoyaltyPointsScreen::load()
{
    co_await reload(false);
}

QCoro::Task<void> LoyaltyPointsScreen::refresh()
{
    // What is shown stays: balances (even under a failure) or the empty page; the failure's
    // page gives way to the loader.
    co_await reload(m_rows.has_value() && !(m_failed && m_rows->isEmpty()));
}

QCoro::Task<void> LoyaltyPointsScreen::reload(bool keepShown)
{
    QPointer<LoyaltyPointsScreen> self(this);
    // Each reload takes a new generation, and any older reload still in flight will drop its
    // answer.
    const int generation = ++m_generation;
    // A reload that does not keep the shown state clears the rows and the failure, which brings up
    // the loader at once.
    if (!keepShown) {
        m_rows.reset();
        m_failed = false;
        render();
    }
    QCoro::Task<Loaded> both = loadBoth(m_sources, m_proId);
    const backend::Outcome<Loaded> loaded = co_await backend::outcomeOf(
        backend::withTimeout<Loaded>(std::move(both), kLoadLimit, backend::Clock::instance()));
    // The answer is dropped if the screen was destroyed or a newer reload has started.
    if (!self || generation != m_generation)
        co_return;
    // Held rows are kept on failure, so balances read earlier stay on screen with the
    // refresh-error banner over them.
    m_failed = !loaded.ok();
    if (!loaded.ok()) {
        logError(kLoadLabel, loaded.error());
        if (!m_rows) // nothing was shown: the failure takes the page
            m_rows = QList<shared::PointsBalance>();
        render();
        co_return;
    }
    // On success both the rows and the catalogue are replaced; the catalogue is what the redeem
    // dialog receives.
    m_rows = loaded.value().rows;
    m_catalogue = loaded.value().catalogue;
    render();
}

void LoyaltyPointsScreen::render()
{
    // The pages are checked in order: no rows means the loader, an empty failed read means the
    // error page, empty rows mean the empty page, and anything else means the list.
    if (!m_rows) {
        m_pages->showLoading();
        return;
    }
    if (m_rows->isEmpty() && m_failed) { // never "no client with points" for a failed read
        m_pages->showError();
        return;
    }
    if (m_rows->isEmpty()) {
        m_pages->showEmpty();
        return;
    }
    // The banner shows above the list only when a refresh failed over rows that were already
    // loaded.
    m_refreshError->setVisible(m_failed);
    m_list->pointsModel()->setRows(*m_rows);
    m_pages->showContent();
}

// The flag blocks new deductions, and the list buttons are disabled to match it.
void LoyaltyPointsScreen::setRedeeming(bool redeeming)
{
    m_redeeming = redeeming;
    m_list->setButtonsEnabled(!redeeming);
}

QCoro::Task<void> LoyaltyPointsScreen::showRedeemDialog(shared::PointsBalance row)
{
    // No dialog opens while a deduction runs. An answer that does not convert to a RedeemRequest
    // counts as cancelled.
    if (m_redeeming)
        co_return;
    QPointer<LoyaltyPointsScreen> self(this);
    const QVariant answer =
        co_await ui::Presenter(this).showDialog(new RedeemDialog(row, m_catalogue));
    if (!self || !answer.canConvert<shared::RedeemRequest>())
        co_return;
    co_await redeem(row, answer.value<shared::RedeemRequest>());
}

QCoro::Task<void> LoyaltyPointsScreen::redeem(shared::PointsBalance row,
                                               shared::RedeemRequest request)
{
    // One deduction at a time: a second press while one runs deducts nothing.
    if (m_redeeming || request.points <= 0)
        co_return;
    // A request for zero or fewer points is ignored at the check above, just like a second press.
    QPointer<LoyaltyPointsScreen> self(this);
    setRedeeming(true);
    const backend::Outcome<int> left = co_await backend::outcomeOf(
        m_sources.redeem(row.clientId, request.points, request.note));
    // If the screen was destroyed during the deduction, nothing more is done.
    if (!self)
        co_return;
    setRedeeming(false);
    // On failure the balances are left as they are and nothing is read again; the snack bar text
    // is taken from the error.
    if (!left.ok()) {
        logError(kRedeemLabel, left.error());
        ui::Presenter(this).showSnackBar(redeemFailureText(left.error()), ui::SnackTone::Danger);
        co_return;
    }
    // The new balance comes from the deduction's answer and is shown in the interface language.
    // The refresh that follows keeps the list on screen while it reads.
    ui::Presenter(this).showSnackBar(
        pickText(QStringLiteral("Points déduits. Nouveau solde : ") + QString::number(left.value()) +
                     QStringLiteral(" points."),
                 QStringLiteral("Puntos descontados. Nuevo saldo: ") +
                     QString::number(left.value()) + QStringLiteral(" puntos.")),
        ui::SnackTone::Success);
    co_await refresh();
}

} // namespace brisq::app::loyalty
