/*
 * Shows the open deposits on pages that LoadStates switches between loading, error, empty and
 * list. The feed's changed signal drives render(), which picks a page from the feed's state. When
 * rows exist, render() rebuilds the list in two sections: proofs to check first, then deposits
 * awaiting the client. Tapping a row opens its appointment card, and the close button either
 * finishes the hosting layer or pops the navigator.
 */
#include "apps/pro/screens/deposits/PendingPrepaymentsScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/screens/deposits/PendingDepositRow.h"
#include "apps/pro/theme/DepositStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/IconMark.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/TitleAppBar.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/deposits/PendingDepositsFeed.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::deposits {

namespace {

// An icon and a text, with stretches of 1 above and 2 below, so the block sits above the vertical
// centre.
QWidget *emptyBlock(QWidget *parent)
{
    const st::DepositScreensStyle &style = st::deposits;
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("pendingDepositsEmpty"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(style.emptyPadding);
    column->setSpacing(style.emptyIconGap);
    column->addStretch(1);
    column->addWidget(iconMark(KitIcon::Receipt, &AppThemeColors::textSecondary, style.emptyIcon),
                      0, Qt::AlignHCenter);
    auto *text = cardText(deposits::noDepositInProgressText(), style.emptyText,
                          &AppThemeColors::textSecondary, block);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(2);
    return block;
}

} // namespace

// Member initialisers run in declaration order. So m_feed exists before the retry lambda can use
// it, and m_pages exists before the empty and list pages are made its children.
PendingPrepaymentsScreen::PendingPrepaymentsScreen(shared::PendingDepositsFeed *feed,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_feed(feed ? feed : new shared::PendingDepositsFeed(this))
    , m_pages(new LoadStates([this] { m_feed->retry(); }, false, this))
    , m_empty(emptyBlock(m_pages))
    , m_listPage(sheetScrollArea(m_pages))
{
    setObjectName(QStringLiteral("pendingPrepayments"));
    // Reparents a passed-in feed so the screen owns it; a feed created above already has this
    // parent.
    m_feed->setParent(this);
    m_pages->errorView()->setObjectName(QStringLiteral("pendingDepositsError"));
    const st::DepositScreensStyle &style = st::deposits;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(titleAppBar(
        common::depositsLabel(), [this] { close(); }, this));
    outer->addWidget(m_pages, 1);

    auto *holder = new QWidget;
    // Caps the list width; the scroll area's alignment then centres the holder horizontally.
    holder->setMaximumWidth(style.maxContentWidth);
    m_list = new QVBoxLayout(holder);
    m_list->setContentsMargins(style.listPadding);
    m_list->setSpacing(0);
    static_cast<QScrollArea *>(m_listPage)->setWidget(holder);
    static_cast<QScrollArea *>(m_listPage)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pages->setEmptyPage(m_empty);
    m_pages->setContent(m_listPage);

    connect(m_feed, &shared::PendingDepositsFeed::changed, this, &PendingPrepaymentsScreen::render);
    // Renders once here so the current state shows without waiting for a change.
    render();
}

void PendingPrepaymentsScreen::render()
{
    // Waiting and Failed leave the list untouched; only Ready goes on to the rows.
    switch (m_feed->state()) {
    case shared::PendingDepositsFeed::State::Waiting:
        m_pages->showLoading();
        return;
    case shared::PendingDepositsFeed::State::Failed:
        m_pages->showError();
        return;
    case shared::PendingDepositsFeed::State::Ready:
        break;
    }
    if (m_feed->deposits().isEmpty()) {
        m_pages->showEmpty();
        return;
    }
    // The rows are rebuilt before the content page is shown, so the page shows the current rows.
    renderList();
    m_pages->showContent();
}

void PendingPrepaymentsScreen::renderList()
{
    const st::DepositScreensStyle &style = st::deposits;
    // Every render starts from an empty layout, so rebuilding does not stack a second copy of the
    // rows.
    clearLayout(m_list);
    const shared::PendingDeposits &deposits = m_feed->deposits();
    const auto addSection = [this, &style](const QString &title, const QVariantList &rows,
                                           bool toReview, const char *name) {
        auto *rule = new SectionRule(title);
        rule->setObjectName(QString::fromLatin1(name));
        m_list->addWidget(rule);
        m_list->addSpacing(style.ruleGap);
        for (const QVariant &value : rows) {
            const QVariantMap appointment = value.toMap();
            auto *row = new PendingDepositRow(appointment, toReview);
            connect(row, &QAbstractButton::clicked, this,
                    [this, appointment] { openCard(appointment); });
            m_list->addWidget(row);
        }
    };
    // A section appears only when it has rows, and sectionGap follows the to-check section to set
    // it apart from the awaiting one.
    if (!deposits.toReview.isEmpty()) {
        addSection(deposits::toCheckSection(), deposits.toReview, true, "pendingDepositsToReview");
        m_list->addSpacing(style.sectionGap);
    }
    if (!deposits.awaitingClient.isEmpty())
        addSection(deposits::awaitingClientSection(), deposits.awaitingClient, false,
                   "pendingDepositsAwaiting");
    // The final stretch keeps the rows at the top when they fill less than the page.
    m_list->addStretch(1);
}

void PendingPrepaymentsScreen::openCard(const QVariantMap &appointment)
{
    // The list follows the rows live: nothing to reload when the card closes.
    navigation::show(this, to::AppointmentCard{.appointment = appointment});
}

void PendingPrepaymentsScreen::close()
{
    // Inside a layer the screen finishes that layer; otherwise it pops its navigator; outside both
    // it does nothing.
    if (ui::Layer *layer = ui::Layer::of(this)) {
        layer->finish();
        return;
    }
    if (ui::Navigator *navigator = ui::Navigator::of(this))
        navigator->pop();
}

} // namespace brisq::app::deposits
