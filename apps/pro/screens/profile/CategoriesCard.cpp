/*
 * Builds the categories card by rebuilding all of its content from the form on every change.
 * render clears the column and adds a collapsible header with the chosen count. When the card is
 * expanded, it also adds one pill per category and a section for each chosen category that has
 * subcategories. Clicking a pill calls toggle, which updates the shared form, calls the onChanged
 * callback and schedules a fresh render on the next event-loop turn. Open sections are kept by
 * category key in m_openSections so they survive rebuilds, and m_chips maps each shown key to its
 * pill for chip().
 */
#include "apps/pro/screens/profile/CategoriesCard.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/CardFrame.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "shared_lib/profile/SalonPickers.h"
#include "shared_lib/search/ProCategories.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

// Only French gives "fr"; every other locale language, not only Spanish, falls back to the Spanish
// labels.
QString languageCode()
{
    return AppLanguage::instance()->locale().language() == QLocale::French ? QStringLiteral("fr")
                                                                          : QStringLiteral("es");
}

// A title, its count and a chevron that opens or closes what follows.
QWidget *collapsibleHeader(const QString &title, const QString &count, bool expanded,
                           const st::FontStyle &font, std::function<void()> onToggle,
                           QLabel **countLabel, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(themedLabel(title, font, &AppThemeColors::textPrimary, row));
    QLabel *countText = noteLabel(count, row);
    texts->addWidget(countText);
    line->addLayout(texts, 1);
    auto *chevron = new DuruvavIconButton(expanded ? KitIcon::ChevronDown : KitIcon::ChevronRight,
                                          title, row);
    // The toggle is connected with row as context, so the connection ends when the next
    // clearLayout deletes this header.
    QObject::connect(chevron, &QAbstractButton::clicked, row, std::move(onToggle));
    line->addWidget(chevron);
    // countLabel is optional: the card's own header passes &m_count, while subcategory headers
    // pass null.
    if (countLabel)
        *countLabel = countText;
    return row;
}

} // namespace

CategoriesCard::CategoriesCard(shared::ProfileForm &form, std::function<void()> onChanged,
                               QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_onChanged(std::move(onChanged))
    , m_count(nullptr)
    , m_body(nullptr)
    , m_bodyColumn(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("profileCategories"));
    m_bodyColumn->setContentsMargins(st::profileEditor.cardPadding);
    m_bodyColumn->setSpacing(st::profileEditor.rowGap);
    // The first render runs here so the collapsed card already shows its header and count.
    render();
}

void CategoriesCard::setExpanded(bool expanded)
{
    m_expanded = expanded;
    render();
}

QString CategoriesCard::countText() const
{
    return chosenCountText(int(m_form.categories.size()));
}

DuruvavPill *CategoriesCard::chip(const QString &key) const
{
    return m_chips.value(key);
}

void CategoriesCard::paintEvent(QPaintEvent *)
{
    paintCard(this, AppThemeColors::of(this).surface);
}

void CategoriesCard::toggle(const QString &key, bool isCategory, bool chosen)
{
    if (isCategory)
        shared::setCategoryChosen(m_form, key, chosen);
    else
        shared::setSubcategoryChosen(m_form, key, chosen);
    // The callback runs before the rebuild, so the owner sees the changed form while the old chips
    // still exist.
    if (m_onChanged)
        m_onChanged();
    // After the chip that reports has finished its click.
    QTimer::singleShot(0, this, [this] { render(); });
}

void CategoriesCard::render()
{
    // The content is rebuilt rather than patched, and m_chips is emptied with it so chip() never
    // returns a pill from the old layout.
    clearLayout(m_bodyColumn);
    m_chips.clear();
    m_bodyColumn->addWidget(collapsibleHeader(
        profile::serviceCategoriesTitle(), countText(), m_expanded, st::font::switchTitle,
        [this] { setExpanded(!m_expanded); }, &m_count, this));
    // A collapsed card shows only the header, and m_chips stays empty, so chip() returns null for
    // every key.
    if (!m_expanded)
        return;
    const QString language = languageCode();
    auto *chips = new QWidget(this);
    auto *flow = new FlowLayout(st::profileEditor.chipGap, st::profileEditor.chipGap, chips);
    for (const QString &key : shared::allCategories()) {
        // chosen is captured by value and the click flips it; since each click leads to a full
        // render, the next pill captures the new state. Example: an unchosen category captures
        // false, a click sets it chosen, and the new pill captures true.
        const bool chosen = m_form.categories.contains(key);
        auto *pill = new DuruvavPill(shared::categoryLabelByLang(key, language), chosen,
                                     st::pill.font.size, chips);
        connect(pill, &QAbstractButton::clicked, this,
                [this, key, chosen] { toggle(key, true, !chosen); });
        flow->addWidget(pill);
        m_chips.insert(key, pill);
    }
    m_bodyColumn->addWidget(chips);
    m_bodyColumn->addWidget(noteLabel(profile::tapToToggleHint(), this));
    // Sections follow the form's chosen categories, so a section appears or vanishes on the render
    // that follows a category click.
    for (const QString &category : shared::categoriesWithSubcategories(m_form))
        m_bodyColumn->addWidget(subcategorySection(category, this));
}

QWidget *CategoriesCard::subcategorySection(const QString &category, QWidget *parent)
{
    const QString language = languageCode();
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.rowGap);
    // The open state lives in m_openSections, keyed by category rather than by widget, so it
    // survives the rebuild that every render does.
    const bool open = m_openSections.contains(category);
    const QString title =
        profile::specialitiesPrefix() + shared::categoryLabelByLang(category, language);
    column->addWidget(collapsibleHeader(
        title, chosenCountText(shared::chosenSubcategoryCount(m_form, category)), open,
        st::font::bodySmall,
        [this, category, open] {
            if (open)
                m_openSections.remove(category);
            else
                m_openSections.insert(category);
            // The render is deferred because rebuilding now would delete the chevron whose click
            // is still being delivered.
            QTimer::singleShot(0, this, [this] { render(); });
        },
        nullptr, section));
    if (!open)
        return section;
    auto *chips = new QWidget(section);
    auto *flow = new FlowLayout(st::profileEditor.chipGap, st::profileEditor.chipGap, chips);
    for (const shared::ProSubcategory &sub : shared::subcategoriesOf(category)) {
        // Subcategories are keyed by their French name, both in the form and in m_chips; the same
        // key is used to look up the label in the current language.
        const QString key = sub.fr.toString();
        const bool chosen = m_form.subcategories.contains(key);
        auto *pill = new DuruvavPill(shared::subcategoryLabelByLang(key, language), chosen,
                                     st::pill.font.size, chips);
        connect(pill, &QAbstractButton::clicked, this,
                [this, key, chosen] { toggle(key, false, !chosen); });
        flow->addWidget(pill);
        // Subcategory pills share the m_chips hash with category pills, so chip() finds either
        // kind by key.
        m_chips.insert(key, pill);
    }
    column->addWidget(chips);
    return section;
}

} // namespace brisq::app::profile
