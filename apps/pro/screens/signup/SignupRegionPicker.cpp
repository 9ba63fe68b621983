/*
 * Three dependent drop-downs stacked in a column. Their choices are computed on demand from the
 * market and the loaded region tree. A drop-down takes its choices when it is created, so any
 * level whose choices change is rebuilt. choose stores a name, empties the lower levels and
 * rebuilds them. setRegions drops stored names that are no longer choices and rebuilds all three.
 * Until setRegions gives a market, choices are empty and rebuild does nothing, so no drop-downs
 * exist.
 */
#include "apps/pro/screens/signup/SignupRegionPicker.h"

#include "apps/pro/screens/signup/SignupValidation.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "shared_lib/config/MarketConfig.h"

#include <QVBoxLayout>

namespace brisq::app {

SignupRegionPicker::SignupRegionPicker(QWidget *parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(st::signup.fieldSpacing);
}

void SignupRegionPicker::setRegions(const shared::MarketConfig &market,
                                    const shared::RegionTree &loaded)
{
    m_market = &market;
    m_loaded = loaded;
    // Levels are checked top-down because each level's choices depend on the levels above. Once an
    // invalid level empties itself and the levels below, the later iterations find those levels
    // empty and skip them.
    for (int level = 0; level < 3; ++level) {
        if (!m_level[level].isEmpty() && !choices(level).contains(m_level[level])) {
            for (int below = level; below < 3; ++below)
                m_level[below].clear();
        }
    }
    rebuild(0);
}

QStringList SignupRegionPicker::choices(int level) const
{
    if (!m_market)
        return {};
    switch (level) {
    case 0:
        // A non-empty loaded tree wins; otherwise the market's built-in geographic data supplies
        // the first level.
        return (m_loaded.isEmpty() ? m_market->geoData() : m_loaded).level1Names();
    case 1:
        // With no parent chosen, a lower level has no choices. This keeps levels 2 and 3 empty
        // until the level above is filled.
        return m_level[0].isEmpty() ? QStringList() : m_market->level2For(m_level[0], m_loaded);
    default:
        return m_level[1].isEmpty() ? QStringList()
                                    : m_market->level3For(m_level[0], m_level[1], m_loaded);
    }
}

bool SignupRegionPicker::validate()
{
    bool valid = true;
    // validate() is called before the && so it runs on every field, even after one fails, and each
    // shows its own message.
    for (AppDropdownField *field : m_field)
        valid = field->validate() && valid;
    return valid;
}

void SignupRegionPicker::choose(int level, const QString &name)
{
    // Picking the same name again returns early, so it does not wipe the lower levels.
    if (m_level[level] == name)
        return;
    m_level[level] = name;
    for (int below = level + 1; below < 3; ++below)
        m_level[below].clear();
    // The chosen drop-down stays (it may hold the focus); only the levels under it change.
    if (level < 2)
        rebuild(level + 1);
}

// Drop-downs take their choices when made, so a level whose choices change is made again.
void SignupRegionPicker::rebuild(int fromLevel)
{
    if (!m_market)
        return;
    const QStringView labels[3] = {m_market->level1Label, m_market->level2Label,
                                   m_market->level3Label};
    // Every level from fromLevel down gets a new drop-down with current choices. The levels above
    // it are left untouched.
    for (int level = fromLevel; level < 3; ++level) {
        AppDropdownField::Options options;
        // The " *" suffix marks the level as required.
        options.label = labels[level].toString() + QStringLiteral(" *");
        for (const QString &name : choices(level))
            options.entries.append({name, name});
        // A previously chosen name is restored as the new drop-down's value.
        if (!m_level[level].isEmpty())
            options.value = m_level[level];
        // The validator ignores the value passed in and checks the stored name for its level. It
        // captures the picker and the index, not a field, so it stays correct after rebuilds.
        options.validator = [this, level](const std::optional<QVariant> &) {
            return signupFieldError(SignupRule::Region, m_level[level]);
        };
        options.onChanged = [this, level](const QVariant &value) {
            choose(level, value.toString());
        };
        auto *field = new AppDropdownField(std::move(options), this);
        field->setObjectName(QStringLiteral("signupRegion%1").arg(level + 1));
        if (m_field[level]) {
            // The new drop-down takes the old one's place in the column. The old one is hidden at
            // once and deleted on a later event-loop turn, not immediately.
            m_column->replaceWidget(m_field[level], field);
            m_field[level]->deleteLater();
            m_field[level]->hide();
        } else {
            m_column->addWidget(field);
        }
        m_field[level] = field;
        field->show(); // at once, not on the layout's next turn
    }
}

} // namespace brisq::app
