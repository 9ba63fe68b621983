// The sections of the settings screen that follow the programme's mode: the card's length,
// which sessions count, the default and per-cycle rewards (visits), or the earn rate and the
// points catalogue (points).
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/screens/loyalty/ChoiceCard.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/screens/loyalty/LoyaltySettingsScreen.h"
#include "apps/pro/screens/loyalty/LoyaltyTiersSection.h"
#include "apps/pro/screens/loyalty/RewardEditor.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace brisq::app::loyalty {

namespace {

// A sentence over a slider of whole numbers, both added to the column; the sentence's label is
// given back.
QSlider *sentenceSlider(QVBoxLayout *column, const QString &sentence, int minimum, int maximum,
                        int value, QLabel **label)
{
    // The label and slider are parented to the column's widget, so the column must already be set
    // on one, as block() does.
    QWidget *parent = column->parentWidget();
    *label =
        themedLabel(sentence, st::loyaltyEditor.sentence, &AppThemeColors::textPrimary, parent);
    (*label)->setWordWrap(true);
    column->addWidget(*label);
    auto *slider = new QSlider(Qt::Horizontal, parent);
    column->addWidget(slider);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    // With a page step of 1, the page keys also move the slider one unit.
    slider->setPageStep(1);
    // The value is set before the caller connects valueChanged, so filling in the stored value
    // does not count as an edit.
    slider->setValue(value);
    return slider;
}

QString visitsSentence(int visits)
{
    // Only exactly 1 takes the singular; every other count gets the plural.
    const bool one = visits == 1;
    return pickText(QStringLiteral("Le client reçoit une récompense après ") + QString::number(visits) +
                        (one ? QStringLiteral(" visite") : QStringLiteral(" visites")),
                    QStringLiteral("El cliente recibe una recompensa tras ") + QString::number(visits) +
                        (one ? QStringLiteral(" visita") : QStringLiteral(" visitas")));
}

QString earnSentence(int rate)
{
    // For a rate of 5 this reads "5 points par 1 000 " followed by the currency mark and "
    // dépensés.", in French or Spanish by pickText.
    return pickText(QString::number(rate) + QStringLiteral(" points par 1 000 ") + currencyMark() +
                        QStringLiteral(" dépensés."),
                    QString::number(rate) + QStringLiteral(" puntos por cada 1 000 ") +
                        currencyMark() + QStringLiteral(" gastados."));
}

QString cycleChip(int cycle)
{
    // Cycle 1 has its own label; any other cycle is its number followed by the ordinal suffix, so
    // 3 becomes "3" plus the suffix.
    if (cycle == 1)
        return loyalty::firstCycleLabel();
    return QString::number(cycle) + loyalty::cycleOrdinalSuffix();
}

// A block: a heading (with an optional trailing widget), then the widgets given.
QWidget *block(const QString &title, const QString &subtitle, QWidget *parent,
               QVBoxLayout **column, QWidget *trailing = nullptr)
{
    // The heading goes in first, so widgets the caller adds through *column follow it.
    auto *box = new QWidget(parent);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(st::loyaltyEditor.contentGap);
    (*column)->addWidget(loyaltyHeading(title, subtitle, box, trailing));
    return box;
}

} // namespace

void LoyaltySettingsScreen::renderMode()
{
    // Clearing deletes the previous mode's widgets. The pointers are reset so that nothing refers
    // to deleted widgets and the getters return null for sections absent from the current mode.
    clearLayout(m_modeBox);
    m_visitsSlider = nullptr;
    m_earnSlider = nullptr;
    m_visitsBlock = nullptr;
    m_countingBlock = nullptr;
    m_rewardsBlock = nullptr;
    m_countingCards.clear();
    m_defaultReward = nullptr;
    // Each mode builder reassigns m_sentence to its own sentence label.
    if (m_state.pointsMode())
        addModePoints(m_modeBox);
    else
        addModeVisits(m_modeBox);
    // The reward list is rebuilt after the mode sections, so it sits last in m_modeBox.
    renderRewardList();
}

void LoyaltySettingsScreen::addModeVisits(QVBoxLayout *column)
{
    QWidget *host = column->parentWidget();
    QVBoxLayout *visits = nullptr;
    m_visitsBlock = block(loyalty::visitsPerCycleHeading(), QString(), host, &visits);
    // Visits range from 3 to 20. QSlider keeps its value inside the range, so a stored value
    // outside it is shown at the nearest end while m_state is left as it was until the slider
    // moves.
    m_visitsSlider = sentenceSlider(visits, visitsSentence(m_state.visitsRequired), 3, 20,
                                    m_state.visitsRequired, &m_sentence);
    m_visitsSlider->setObjectName(QStringLiteral("loyaltyVisitsSlider"));
    m_visitsSlider->setAccessibleName(QString::number(m_state.visitsRequired));
    connect(m_visitsSlider, &QSlider::valueChanged, this, [this](int value) {
        m_state.visitsRequired = value;
        m_sentence->setText(visitsSentence(value));
        m_visitsSlider->setAccessibleName(QString::number(value));
        m_tiers->render(); // a faster card never exceeds the programme's
        edited();
    });
    column->addWidget(m_visitsBlock);

    QVBoxLayout *counting = nullptr;
    m_countingBlock =
        block(loyalty::multiSessionsHeading(), loyalty::multiSessionsQuestion(), host, &counting);
    // A click selects card i where int(value) == i, so this list's order must follow
    // SessionCounting's numeric values.
    const QList<std::tuple<shared::SessionCounting, QString, QString>> options{
        {shared::SessionCounting::Each, loyalty::everySessionLabel(), loyalty::everySessionHint()},
        {shared::SessionCounting::FirstOnly, loyalty::firstSessionOnlyLabel(),
         loyalty::firstSessionOnlyHint()},
        {shared::SessionCounting::LastOnly, loyalty::lastSessionOnlyLabel(),
         loyalty::lastSessionOnlyHint()},
    };
    for (const auto &[value, title, subtitle] : options) {
        auto *card = new ChoiceCard(title, subtitle, m_countingBlock);
        // The first selection compares the values directly, not the card indices.
        card->setSelected(m_state.sessionCounting() == value);
        connect(card, &QAbstractButton::clicked, this, [this, value] {
            m_state.setSessionCounting(value);
            for (int i = 0; i < m_countingCards.size(); ++i)
                m_countingCards.at(i)->setSelected(int(value) == i);
            edited();
        });
        counting->addWidget(card);
        m_countingCards.append(card);
    }
    column->addWidget(m_countingBlock);

    QVBoxLayout *defaults = nullptr;
    m_rewardsBlock =
        block(loyalty::defaultRewardHeading(), loyalty::defaultRewardHint(), host, &defaults);
    // The editor starts from the default reward and the salon's services; each change replaces the
    // whole default reward in m_state.
    m_defaultReward = new RewardEditor(
        m_state.defaultReward, m_services,
        [this](const QVariantMap &reward) {
            m_state.defaultReward = reward;
            edited();
        },
        m_rewardsBlock);
    defaults->addWidget(m_defaultReward);
    column->addWidget(m_rewardsBlock);
}

void LoyaltySettingsScreen::addModePoints(QVBoxLayout *column)
{
    QWidget *host = column->parentWidget();
    QVBoxLayout *earn = nullptr;
    QWidget *earnBlock = block(loyalty::pointsEarnedHeading(), QString(), host, &earn);
    // Earn rates run from 1 to 50 points for each 1 000 spent.
    m_earnSlider =
        sentenceSlider(earn, earnSentence(m_state.earnRate), 1, 50, m_state.earnRate, &m_sentence);
    m_earnSlider->setObjectName(QStringLiteral("loyaltyEarnSlider"));
    connect(m_earnSlider, &QSlider::valueChanged, this, [this](int value) {
        m_state.earnRate = value;
        m_sentence->setText(earnSentence(value));
        edited();
    });
    earn->addWidget(infoBox(loyalty::pointsEarnedHint(), earnBlock));
    column->addWidget(earnBlock);
}

void LoyaltySettingsScreen::renderRewardList()
{
    const bool points = m_state.pointsMode();
    m_rewardEditors.clear();
    // The button is built with no parent; block() takes it as the heading's trailing widget. A new
    // button is made on each rebuild, and clearLayout() removes the old one with the list.
    m_addReward = variantButton(common::addLabel(), ButtonVariant::Outlined, nullptr);
    m_addReward->setObjectName(QStringLiteral("loyaltyAddReward"));
    connect(m_addReward, &QPushButton::clicked, this, [this] {
        if (m_state.pointsMode())
            m_state.pointsRewards = shared::withPointsRewardAdded(m_state.pointsRewards);
        else
            m_state.rewards = shared::withCycleRewardAdded(m_state.rewards);
        edited();
        // Built again once the click is handled: the button belongs to the list.
        QTimer::singleShot(0, this, [this] { renderMode(); });
    });
    QVBoxLayout *list = nullptr;
    // The heading and the empty-list note both follow the mode: the points catalogue or the
    // per-cycle rewards.
    QWidget *box = block(points ? loyalty::rewardsHeading() : loyalty::rewardsPerCycleHeading(),
                         points ? loyalty::rewardsCatalogueHint() : loyalty::customCycleHint(),
                         m_modeBox->parentWidget(), &list, m_addReward);
    box->setObjectName(QStringLiteral("loyaltyRewardList"));
    const QVariantList &entries = points ? m_state.pointsRewards : m_state.rewards;
    // An empty list shows a muted note in place of cards.
    if (entries.isEmpty()) {
        list->addWidget(
            mutedText(points ? loyalty::noRewardDefinedText() : loyalty::noCustomCycleText(), box));
    }
    for (int i = 0; i < entries.size(); ++i)
        list->addWidget(rewardCard(i, points));
    m_modeBox->addWidget(box);
}

QWidget *LoyaltySettingsScreen::rewardCard(int index, bool points)
{
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    // A reference to the list in m_state for the current mode; index stays within it because cards
    // are built only for 0 to size-1.
    QVariantList &entries = points ? m_state.pointsRewards : m_state.rewards;
    const QVariantMap reward = entries.at(index).toMap();
    QVBoxLayout *column = nullptr;
    QWidget *card = loyaltyCard(nullptr, &column);
    auto *top = new QHBoxLayout;
    top->setSpacing(style.rowGap);
    // The badge shows the points cost with its suffix, or the cycle's label (for example "3" plus
    // the ordinal suffix).
    const QString chip = points ? QString::number(shared::pointsCostOf(reward)) + pointsSuffix()
                                : cycleChip(shared::cycleNumberOf(reward));
    top->addWidget(new DuruvavBadge(chip, &AppThemeColors::accent, &AppThemeColors::accentContainer, false, card));
    auto *picker = new LoyaltyStepper(
        [this, index, points](int sign) {
            // The stepper's sign is multiplied by 50 for a points cost and added as is to a cycle
            // number. A cost of 200 stepped down becomes 150.
            QVariantList &list = points ? m_state.pointsRewards : m_state.rewards;
            const QVariantMap current = list.at(index).toMap();
            list = points ? shared::withPointsCost(list, index,
                                                   shared::pointsCostOf(current) + sign * 50)
                          : shared::withCycleNumber(list, index,
                                                    shared::cycleNumberOf(current) + sign);
            edited();
            // The rebuild runs after the callback returns, so the stepper is not deleted inside
            // its own call, and the new cards capture fresh indices.
            QTimer::singleShot(0, this, [this] { renderMode(); });
        },
        card);
    // Each step button is enabled according to the same shared check for the step the callback
    // applies: −50 or +50 points, or −1 or +1 cycle.
    picker->setState(points
                         ? QString::number(shared::pointsCostOf(reward)) + QStringLiteral(" pts")
                         : loyalty::cyclePrefix() + QString::number(shared::cycleNumberOf(reward)),
                     points ? shared::costStepAllowed(entries, index, -50)
                            : shared::cycleStepAllowed(entries, index, -1),
                     points ? shared::costStepAllowed(entries, index, 50)
                            : shared::cycleStepAllowed(entries, index, 1));
    top->addWidget(picker);
    top->addStretch(1);
    QPushButton *remove = variantButton(common::deleteLabel(), ButtonVariant::Text, card);
    remove->setObjectName(QStringLiteral("loyaltyRemoveReward"));
    connect(remove, &QPushButton::clicked, this, [this, index, points] {
        QVariantList &list = points ? m_state.pointsRewards : m_state.rewards;
        // Removing an entry shifts the later indices, which is why the list is rebuilt right
        // after.
        list = shared::withoutEntry(list, index);
        edited();
        QTimer::singleShot(0, this, [this] { renderMode(); });
    });
    top->addWidget(remove);
    column->addLayout(top);
    auto *editor = new RewardEditor(
        reward, m_services,
        [this, index, points](const QVariantMap &changed) {
            QVariantList &list = points ? m_state.pointsRewards : m_state.rewards;
            // An editor change replaces the entry without a rebuild, so the editor keeps its
            // widgets while the user edits. index stays valid until the next rebuild.
            list = shared::withEntry(list, index, changed);
            edited();
        },
        card);
    column->addWidget(editor);
    // The editors are collected here for rewardEditors(); the list was emptied when
    // renderRewardList() began.
    m_rewardEditors.append(editor);
    return card;
}

} // namespace brisq::app::loyalty
