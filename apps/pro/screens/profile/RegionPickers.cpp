/*
 * Shows three stacked dropdowns for the region levels of a ProfileForm, and render rebuilds all of
 * them whenever the loaded tree arrives or a level is chosen. The choices come from
 * regionChoicesOf over the form, the market and the loaded tree. A choice writes the form through
 * the matching chooseRegionLevel function, calls the onChanged callback and schedules a rebuild so
 * the lower levels follow.
 */
#include "apps/pro/screens/profile/RegionPickers.h"

#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "shared_lib/profile/SalonPickers.h"

#include <QTimer>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

QList<AppDropdownField::Entry> entriesOf(const QStringList &names)
{
    QList<AppDropdownField::Entry> entries;
    for (const QString &name : names)
        entries.append({name, name});
    return entries;
}

std::optional<QVariant> shownValue(const std::optional<QString> &shown)
{
    // No shown value leaves the dropdown without a selection.
    return shown ? std::optional<QVariant>(*shown) : std::nullopt;
}

} // namespace

RegionPickers::RegionPickers(shared::ProfileForm &form, const shared::MarketConfig &market,
                             std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_market(market)
    , m_onChanged(std::move(onChanged))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("profileRegions"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(st::profileEditor.rowGap);
    render();
}

void RegionPickers::setLoadedTree(shared::RegionTree tree)
{
    m_loaded = std::move(tree);
    render();
}

AppDropdownField *RegionPickers::level(int index) const
{
    // QList::value returns a null pointer for an index outside 0 to 2.
    return m_levels.value(index);
}

void RegionPickers::render()
{
    // Old fields are dropped and m_levels emptied so that indices match the fields built below.
    clearLayout(m_column);
    m_levels.clear();
    const shared::RegionChoices choices = shared::regionChoicesOf(m_form, m_market, m_loaded);
    using Choose = void (*)(shared::ProfileForm &, const QString &);
    const struct {
        QStringView label;
        const QStringList &names;
        const std::optional<QString> &shown;
        Choose choose;
    } levels[] = {
        {m_market.level1Label, choices.level1, choices.shown1, &shared::chooseRegionLevel1},
        {m_market.level2Label, choices.level2, choices.shown2, &shared::chooseRegionLevel2},
        {m_market.level3Label, choices.level3, choices.shown3, &shared::chooseRegionLevel3},
    };
    for (const auto &level : levels) {
        AppDropdownField::Options options;
        options.label = level.label.toString();
        options.entries = entriesOf(level.names);
        options.value = shownValue(level.shown);
        // The lambda keeps only this and the function pointer, because the level's references
        // point into the local choices, which end with render.
        options.onChanged = [this, choose = level.choose](const QVariant &value) {
            choose(m_form, value.toString());
            if (m_onChanged)
                m_onChanged();
            // After the combo box that reports has finished its signal.
            QTimer::singleShot(0, this, [this] { render(); });
        };
        auto *field = new AppDropdownField(std::move(options), this);
        m_levels.append(field);
        m_column->addWidget(field);
    }
}

} // namespace brisq::app::profile
