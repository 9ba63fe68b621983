/*
 * Edits the tiers part of a LoyaltySettings owned by the caller, changing it in place through the
 * shared tier helpers and reporting every change through the edited callback. The switch flips
 * tiersActive; render then tears down and rebuilds the body from the settings: a mode explanation,
 * a heading holding the add button, and one TierEditor per tier inside a card. Edits inside an
 * editor only write back to the settings. Adding, resorting or removing tiers schedules render for
 * the next event-loop turn, so the widget whose signal started the change is not destroyed while
 * that signal is still running.
 */
#include "apps/pro/screens/loyalty/LoyaltyTiersSection.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/screens/loyalty/TierEditor.h"
#include "apps/pro/theme/LoyaltyEditorStyles.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "platform/backend_client/common/Clock.h"
#include "shared_lib/loyalty/LoyaltyRewards.h"
#include "shared_lib/loyalty/LoyaltyTiers.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brisq::app::loyalty {

// m_body is built here without a parent and is handed to the column layout further down, which
// takes ownership of it.
LoyaltyTiersSection::LoyaltyTiersSection(shared::LoyaltySettings *settings,
                                         std::function<void()> onEdited, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_edited(std::move(onEdited))
    , m_switch(nullptr)
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("loyaltyTiers"));
    const st::LoyaltyEditorStyle &style = st::loyaltyEditor;
    DuruvavSwitchRow::Options options;
    options.icon = KitIcon::StarFilled;
    options.title = loyalty::tiersTitle();
    options.subtitle = loyalty::tiersHint();
    options.value = m_settings->tiersActive;
    // The settings are replaced by the switched copy, and the body is rebuilt before the owner is
    // told about the change.
    options.onChanged = [this](bool on) {
        *m_settings = shared::withTiersSwitched(*m_settings, on, currentLoyaltyLanguage());
        render();
        edited();
    };
    // render dereferences m_switch, so it may only run after this line.
    m_switch = new DuruvavSwitchRow(options, this);
    m_switch->setObjectName(QStringLiteral("loyaltyTiersSwitch"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style.contentGap);
    column->addWidget(m_switch);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(style.cardGap);
    column->addLayout(m_body);
    render();
}

void LoyaltyTiersSection::edited()
{
    if (m_edited)
        m_edited();
}

void LoyaltyTiersSection::render()
{
    // Brings the switch back in line with the settings when render is called from outside, for
    // example after a card change.
    m_switch->setValue(m_settings->tiersActive);
    clearLayout(m_body);
    // The old editors and the add button were inside the cleared layout, so these pointers are
    // reset to keep the accessors from returning widgets from the previous build.
    m_editors.clear();
    m_add = nullptr;
    if (!m_settings->tiersActive)
        return;
    const bool points = m_settings->pointsMode();
    m_body->addWidget(
        infoBox(points ? loyalty::tiersByPointsText() : loyalty::tiersByVisitsText(), this));
    m_add = variantButton(loyalty::addTierLabel(), ButtonVariant::Outlined, nullptr);
    m_add->setObjectName(QStringLiteral("loyaltyTierAdd"));
    connect(m_add, &QPushButton::clicked, this, [this] {
        // The clock's milliseconds are scaled to microseconds, so 1234 ms becomes 1234000.
        const qint64 micros =
            backend::Clock::instance().now().toMSecsSinceEpoch() * 1000;
        m_settings->tiers =
            shared::withTierAdded(m_settings->tiers, m_settings->pointsMode(), micros);
        // The list is built again after the click has been handled: the button is one of it.
        QTimer::singleShot(0, this, [this] { render(); });
        // The owner is notified at once, while the rebuild waits for the queued call.
        edited();
    });
    m_body->addWidget(loyaltyHeading(loyalty::tiersHeading(), QString(), this, m_add));
    for (int i = 0; i < m_settings->tiers.size(); ++i) {
        // The key is taken once at build time and copied into each callback, so a callback still
        // reaches the same tier after the list is reordered.
        const QString key = shared::tierKeyOf(m_settings->tiers.at(i).toMap());
        // Editors find their tier by key: the list may have been sorted meanwhile.
        const auto indexOf = [this, key] {
            for (int j = 0; j < m_settings->tiers.size(); ++j)
                if (shared::tierKeyOf(m_settings->tiers.at(j).toMap()) == key)
                    return j;
            return -1;
        };
        TierEditor::Callbacks callbacks;
        // Writes the tier back without rebuilding, so the editor in use stays alive while the user
        // types.
        callbacks.changed = [this, indexOf](const QVariantMap &tier) {
            m_settings->tiers = shared::withEntry(m_settings->tiers, indexOf(), tier);
            edited();
        };
        callbacks.resort = [this] {
            m_settings->tiers = shared::tiersSorted(m_settings->tiers);
            QTimer::singleShot(0, this, [this] { render(); });
        };
        // The rebuild is deferred because this runs from inside the editor that is about to be
        // deleted.
        callbacks.remove = [this, indexOf] {
            m_settings->tiers = shared::withoutEntry(m_settings->tiers, indexOf());
            QTimer::singleShot(0, this, [this] { render(); });
            edited();
        };
        QVBoxLayout *card = nullptr;
        // loyaltyCard returns the outer frame and sets card to the inner layout that receives the
        // editor.
        QWidget *frame = loyaltyCard(this, &card);
        auto *editor = new TierEditor(m_settings->tiers.at(i).toMap(), points,
                                      m_settings->visitsRequired, callbacks, frame);
        card->addWidget(editor);
        m_body->addWidget(frame);
        m_editors.append(editor);
    }
}

} // namespace brisq::app::loyalty
