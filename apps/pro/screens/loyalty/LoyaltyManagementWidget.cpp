/*
 * Builds the loyalty block from two reads made at once: the reward distribution and the clients
 * near a reward. setInputs decides between a new read and a plain redraw. loadData takes a new
 * generation so that only the newest read may store its result. render then throws the old body
 * away and builds a new one from figures, nearBlock and buttons, in that order. Those builders
 * read the error flag, the optional distribution and the near list: the error wins over the
 * loader, and the loader shows while no distribution is held. Closing the settings page starts a
 * new read through openSettings.
 */
#include "apps/pro/screens/loyalty/LoyaltyManagementWidget.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/loyalty/LoyaltyTexts.h"
#include "apps/pro/screens/loyalty/LoyaltyLinks.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/LoyaltyStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/loyalty/LoyaltyManagementService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::LoyaltyStyle &s = st::loyalty;
// The near list draws at most this many rows; the clients beyond it are counted in one line.
constexpr int kNearRows = 4;

QLabel *text(const QString &value, const st::FontStyle &font, QColor AppThemeColors::*role)
{
    return themedLabel(value, font, role);
}

// Labels and names are taken for the same mode, so index i matches in both lists and gives one
// cell per bucket name.
QWidget *strip(const shared::LoyaltyDistribution &distribution)
{
    const bool points = distribution.inPoints();
    const QStringList labels = loyaltytext::bucketLabels(points);
    const QStringList names = loyaltytext::bucketNames(points);
    QList<QWidget *> cells;
    for (qsizetype i = 0; i < names.size(); ++i) {
        DuruvavStatCell::Options options;
        options.label = labels.at(i);
        options.value = QString::number(distribution.buckets.value(names.at(i)));
        options.valueSize = s.stripValue;
        options.flush = i == 0;
        auto *cell = new DuruvavStatCell(options);
        // Each cell's object name carries its bucket name, so a cell can be found by the bucket it
        // shows.
        cell->setObjectName(QStringLiteral("loyaltyBucket_") + names.at(i));
        cells.append(cell);
    }
    auto *row = new DuruvavStrip(cells);
    row->setObjectName(QStringLiteral("loyaltyStrip"));
    return row;
}

QWidget *nearRow(const shared::NearRewardClient &client, bool points)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("loyaltyNearRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, s.rowGap);
    line->setSpacing(s.nameGap);
    auto *name = new ElidedLabel;
    name->setObjectName(QStringLiteral("loyaltyNearName"));
    name->setFont(s.nearName.font());
    // An empty client name falls back to the unknown-client text, so a row is never blank.
    name->setText(client.name.isEmpty() ? loyaltytext::unknownClient() : client.name);
    setThemedTextColor(name, &AppThemeColors::textPrimary);
    line->addWidget(name, 1);
    // A ready client gets the ready font in the primary colour; any other client gets the plain
    // status font in the secondary colour.
    QLabel *status = text(loyaltytext::nearStatus(client, points),
                          client.ready ? s.nearStatusReady : s.nearStatus,
                          client.ready ? &AppThemeColors::textPrimary : &AppThemeColors::textSecondary);
    status->setObjectName(QStringLiteral("loyaltyNearStatus"));
    line->addWidget(status);
    return row;
}

} // namespace

// The reading constructor starts with no distribution, which shows the loader, an empty near list
// and no error. It then starts the first read; the task starts eagerly and is not awaited.
LoyaltyManagementWidget::LoyaltyManagementWidget(LoyaltyBlockInputs inputs, QWidget *parent)
    : LoyaltyManagementWidget(std::move(inputs), std::nullopt, shared::emptyNearRewardList(),
                              false, parent)
{
    [[maybe_unused]] QCoro::Task<void> first = loadData();
}

LoyaltyManagementWidget::LoyaltyManagementWidget(
    LoyaltyBlockInputs inputs, std::optional<shared::LoyaltyDistribution> distribution,
    shared::NearRewardList nearReward, bool failed, QWidget *parent)
    : blocks::LoyaltyBlock(parent)
    , m_inputs(std::move(inputs))
    , m_distribution(std::move(distribution))
    , m_nearReward(std::move(nearReward))
    , m_error(failed)
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("loyaltyManagementWidget"));
    // The width expands, but the block is never taller than its content needs.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title is made empty; its text is set only in the language callback below.
    auto *title = new SectionRule(QString());
    column->addWidget(title);
    column->addSpacing(s.afterTitle);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addLayout(m_body);
    // Every body text is taken when the body is built, so a language change sets the title again
    // and rebuilds the whole body.
    AppLocalizationsX::onLanguageChanged(this, [this, title] {
        title->setLabel(loyaltytext::clientsLoyalty());
        render();
    });
}

void LoyaltyManagementWidget::setInputs(const LoyaltyBlockInputs &inputs)
{
    // Only a change that sameFigures reports starts a new read. A change of the settings link or
    // of the reader flag alone only redraws, and an equal set does nothing.
    const bool reload = !inputs.sameFigures(m_inputs);
    const bool redraw = inputs.showSettingsLink != m_inputs.showSettingsLink ||
                        inputs.ownerReading != m_inputs.ownerReading;
    // The inputs are stored before loadData runs, so the read uses the new owner and period.
    m_inputs = inputs;
    if (reload) {
        [[maybe_unused]] QCoro::Task<void> again = loadData();
    } else if (redraw) {
        render();
    }
}

QCoro::Task<void> LoyaltyManagementWidget::loadData()
{
    QPointer<LoyaltyManagementWidget> self(this);
    // A read that finishes after a newer one has started fails the generation check below and is
    // dropped.
    const quint64 generation = ++m_generation;
    ++m_loads;
    // After a failure the error view gives way to the loader: the distribution is cleared, so
    // figures() falls to the loader branch. A read that starts from a good state leaves the shown
    // figures in place until its answer arrives.
    if (m_error) {
        m_error = false;
        m_distribution.reset();
        render();
    }
    const shared::LoyaltyManagementService service;
    // Both reads run at once.
    QCoro::Task<backend::Outcome<shared::LoyaltyDistribution>> distributionRead =
        backend::outcomeOf(service.getLoyaltyDistribution(m_inputs.proId, m_inputs.range));
    QCoro::Task<backend::Outcome<shared::NearRewardList>> nearRead =
        backend::outcomeOf(service.getClientsNearReward(m_inputs.proId));
    // Both tasks already run, and they are awaited in order, so the near result is looked at only
    // after the distribution answer is in.
    const backend::Outcome<shared::LoyaltyDistribution> distribution = co_await std::move(distributionRead);
    const backend::Outcome<shared::NearRewardList> near = co_await std::move(nearRead);
    // The widget may have been destroyed during the awaits (the QPointer is then null), or a newer
    // load may have started. Either way this answer is dropped and m_shownGeneration stays behind,
    // so isLoading stays true for the newer load.
    if (!self || generation != m_generation)
        co_return;
    // The load counts as answered even when it failed, which makes isLoading false.
    m_shownGeneration = generation;
    // The service logged each failure under its own name.
    if (distribution.ok() && near.ok()) {
        m_distribution = distribution.value();
        m_nearReward = near.value();
    } else {
        m_error = true;
    }
    render();
}

void LoyaltyManagementWidget::render()
{
    // The old body is taken out and hidden at once, but it is deleted later. render can be reached
    // from a click inside that body, such as the error view's retry, and the widget has to outlive
    // its own handler.
    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = new QWidget;
    auto *column = new QVBoxLayout(m_shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The figures always come first. The near block and the buttons, and the gap above each, are
    // added only when their builders return a widget.
    column->addWidget(figures());
    if (QWidget *near = nearBlock()) {
        column->addSpacing(s.nearTop);
        column->addWidget(near);
    }
    if (QWidget *row = buttons()) {
        column->addSpacing(s.beforeButtons);
        column->addWidget(row);
    }
    m_body->addWidget(m_shown);
    m_shown->show(); // at once, not when the layout gets round to it
}

QWidget *LoyaltyManagementWidget::figures()
{
    // The error comes first: a failed reload shows the retry view even while an older distribution
    // is still held.
    if (m_error) {
        auto *error = new LoadErrorView([this] { [[maybe_unused]] QCoro::Task<void> again = loadData(); },
                                        true);
        error->setObjectName(QStringLiteral("loyaltyError"));
        return error;
    }
    // There is no distribution before the first answer, and none after a failure cleared it.
    if (!m_distribution) {
        auto *loader = new AppLoader;
        loader->setObjectName(QStringLiteral("loyaltyLoader"));
        return loader;
    }
    QString message;
    // An inactive programme gives the owner the switch-on text and anyone else the no-programme
    // text. An active programme with a total of 0 gives the no-loyal-clients text; anything else
    // gives the strip.
    if (!m_distribution->active)
        message = m_inputs.ownerReading ? loyaltytext::inactive() : loyaltytext::noSalonProgramme();
    else if (m_distribution->total() == 0)
        message = loyaltytext::noLoyalClients();
    else
        return strip(*m_distribution);
    QLabel *label = text(message, st::font::bodySmall, &AppThemeColors::textSecondary);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("loyaltyMessage"));
    return label;
}

QWidget *LoyaltyManagementWidget::nearBlock() const
{
    // With an empty list there is no near block, and render adds no gap for it.
    if (m_nearReward.clients.isEmpty())
        return nullptr;
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("loyaltyNearBlock"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    auto *icon = new QLabel;
    // The gift pixmap is redrawn on each theme change, so it takes the theme's gold colour.
    kit::onThemeChanged(icon, [icon] {
        icon->setPixmap(Glyph(KitIcon::Gift)
                            .toIcon(AppThemeColors::of().gold, st::loyalty.nearIcon)
                            .pixmap(st::loyalty.nearIcon, st::loyalty.nearIcon));
    });
    header->addWidget(icon);
    header->addWidget(text(loyaltytext::nearHeading(), s.nearHeading, &AppThemeColors::textPrimary), 1);
    column->addLayout(header);
    column->addSpacing(s.afterNearHeading);
    const bool points = m_nearReward.inPoints();
    // For example, 7 clients give 4 rows and then othersLine(3), while exactly 4 clients give 4
    // rows and no extra line.
    const qsizetype shown = std::min<qsizetype>(kNearRows, m_nearReward.clients.size());
    for (qsizetype i = 0; i < shown; ++i)
        column->addWidget(nearRow(m_nearReward.clients.at(i), points));
    if (m_nearReward.clients.size() > kNearRows) {
        QLabel *others = text(loyaltytext::othersLine(int(m_nearReward.clients.size() - kNearRows)),
                              s.nearStatus, &AppThemeColors::textSecondary);
        others->setObjectName(QStringLiteral("loyaltyNearOthers"));
        column->addWidget(others);
    }
    return block;
}

QWidget *LoyaltyManagementWidget::buttons()
{
    // The points link needs a held distribution that is active and in points mode. While the
    // loader shows, only the settings link can appear.
    const bool points = m_distribution && m_distribution->active && m_distribution->inPoints();
    // With neither link there is no row, and render adds no gap for one.
    if (!m_inputs.showSettingsLink && !points)
        return nullptr;
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(s.buttonGap);
    if (m_inputs.showSettingsLink) {
        auto *settings = new DuruvavButton(st::ghostButton, KitIcon::Edit, loyaltytext::settings());
        settings->setObjectName(QStringLiteral("loyaltySettingsLink"));
        settings->setFullWidth(true);
        // The task is not awaited; openSettings reads the figures again once the settings page is
        // done.
        connect(settings, &QAbstractButton::clicked, this, [this] {
            [[maybe_unused]] QCoro::Task<void> opened = openSettings();
        });
        line->addWidget(settings, 1);
    }
    if (points) {
        auto *balances = new DuruvavButton(st::ghostButton, KitIcon::StarFilled, loyaltytext::clientPoints());
        balances->setObjectName(QStringLiteral("loyaltyPointsLink"));
        balances->setFullWidth(true);
        connect(balances, &QAbstractButton::clicked, this, [this] {
            // The points page opens for the current owner id; the block does not read again after
            // it.
            [[maybe_unused]] QCoro::Task<void> opened = loyalty::openClientPoints(this, m_inputs.proId);
        });
        line->addWidget(balances, 1);
    }
    return row;
}

QCoro::Task<void> LoyaltyManagementWidget::openSettings()
{
    // The block may be destroyed while the settings page is open, so it reads again only if it
    // still exists.
    QPointer<LoyaltyManagementWidget> self(this);
    co_await loyalty::openLoyaltySettings(this);
    if (self)
        co_await self->loadData();
}

} // namespace brisq::app
