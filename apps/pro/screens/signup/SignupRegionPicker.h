#pragma once

// The three region levels of the salon's address, labelled with the market's level names.
// Level-1 choices are the loaded tree's, or the market's built-in tree while nothing is
// loaded; the lower levels follow the levels above. Choosing a level 1 empties levels 2 and 3,
// choosing a level 2 empties level 3.
#include "shared_lib/config/RegionTree.h"

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace brisq::shared {
class MarketConfig;
}

namespace brisq::app {

class AppDropdownField;

class SignupRegionPicker : public QWidget {
    Q_OBJECT
public:
    explicit SignupRegionPicker(QWidget *parent = nullptr);

    // Shows the levels of this market from the loaded tree (empty: the built-in one). Chosen
    // names that are still choices are kept; the others and every level under them empty.
    void setRegions(const shared::MarketConfig &market, const shared::RegionTree &loaded);

    QString province() const { return m_level[0]; }
    QString canton() const { return m_level[1]; }
    QString district() const { return m_level[2]; }

    // Shows "Obligatoire" under every empty level; true when all three are chosen.
    bool validate();

    // The drop-down of level 0, 1 or 2 (object names "signupRegion1" to "signupRegion3").
    AppDropdownField *field(int level) const { return m_field[level]; }
    QStringList choices(int level) const;

private:
    void choose(int level, const QString &name);
    void rebuild(int fromLevel);

    const shared::MarketConfig *m_market = nullptr;
    shared::RegionTree m_loaded;
    QString m_level[3];
    AppDropdownField *m_field[3] = {nullptr, nullptr, nullptr};
    QVBoxLayout *m_column;
};

} // namespace brisq::app
