#pragma once

#include "shared_lib/loyalty/LoyaltySettings.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace brisq::app {
class DuruvavSwitchRow;
}

namespace brisq::app::loyalty {

class TierEditor;

// The tiers of the settings screen: the switch (turning it on with no tier seeds Bronze,
// Argent and Or), an explanation by mode, "Ajouter" and one editor per tier. It edits the
// screen's state in place and calls `edited` after each change.
class LoyaltyTiersSection : public QWidget {
    Q_OBJECT
public:
    LoyaltyTiersSection(shared::LoyaltySettings *settings, std::function<void()> edited,
                        QWidget *parent = nullptr);

    // Builds the section again from the state (the mode or the card may have changed).
    void render();

    DuruvavSwitchRow *tiersSwitch() const { return m_switch; }
    QPushButton *addButton() const { return m_add; }
    QList<TierEditor *> editors() const { return m_editors; }

private:
    void edited();

    shared::LoyaltySettings *m_settings;
    std::function<void()> m_edited;
    DuruvavSwitchRow *m_switch;
    QVBoxLayout *m_body;
    QPushButton *m_add = nullptr;
    QList<TierEditor *> m_editors;
};

} // namespace brisq::app::loyalty
