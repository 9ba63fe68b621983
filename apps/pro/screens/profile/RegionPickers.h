#pragma once

#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/profile/ProfileForm.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace brisq::app {
class AppDropdownField;
}

namespace brisq::app::profile {

// The three cascading region levels of the salon's address, labelled by the market (not the
// language): the built-in tree of the market until the loaded one is given. Each choice
// changes the form and reports it.
class RegionPickers : public QWidget {
    Q_OBJECT
public:
    RegionPickers(shared::ProfileForm &form, const shared::MarketConfig &market,
                  std::function<void()> onChanged, QWidget *parent = nullptr);

    void setLoadedTree(shared::RegionTree tree);
    AppDropdownField *level(int index) const; // 0, 1, 2

private:
    void render();

    shared::ProfileForm &m_form;
    const shared::MarketConfig &m_market;
    std::function<void()> m_onChanged;
    shared::RegionTree m_loaded;
    QVBoxLayout *m_column;
    QList<AppDropdownField *> m_levels;
};

} // namespace brisq::app::profile
