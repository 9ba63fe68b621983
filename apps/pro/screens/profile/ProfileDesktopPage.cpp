// The profile's desktop page: the desktop layout of ProfileScreen, a header band over the
// services table and its shortcut cards.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/BorderedButton.h"
#include "apps/pro/screens/profile/DesktopServicesTable.h"
#include "apps/pro/screens/profile/EntryCard.h"
#include "apps/pro/screens/profile/ProfileGlyphs.h"
#include "apps/pro/screens/profile/ProfileHeaderParts.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

// Shorthand for the tab style, shared by every builder in this file.
const st::ProfileTabStyle &s = st::profileTab;

// A click area with no look of its own: its content draws everything.
class ClickArea : public KitButton {
public:
    // Inherits KitButton's click handling but has no look of its own; its child widgets are the
    // visible part.
    explicit ClickArea(QWidget *parent)
        : KitButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Left empty so only the wrapped content shows.
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

// Stacks the fixed header above one scroll area holding the services rule and table, the cards and
// the settings block. The final stretch keeps short content at the top.
QWidget *ProfileScreen::buildDesktopPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("profileDesktopPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildDesktopHeader());

    QScrollArea *scroll = sheetScrollArea(page);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(s.desktopPadding);
    body->setSpacing(s.desktopGap);
    // Without a services section there is neither a rule nor a table.
    if (m_section) {
        const int count = int(m_section->services().size());
        const QString heading = common::myServicesLabel();
        // The count is appended only when above zero: 3 services give the heading followed by " ·
        // 3", and none gives the bare heading.
        auto *rule = new SectionRule(
            count > 0 ? heading + QStringLiteral(" · ") + QString::number(count) : heading, nullptr,
            content);
        // Recomputes the same label each time the section renders, so adding or removing a service
        // updates the count. The rule is the receiver, so the connection ends with it.
        connect(m_section, &blocks::ServicesBlock::rendered, rule, [this, rule, heading] {
            const int n = int(m_section->services().size());
            rule->setLabel(n > 0 ? heading + QStringLiteral(" · ") + QString::number(n) : heading);
        });
        body->addWidget(rule);
        // The table reads the same section the rule counts.
        m_table = new DesktopServicesTable(m_section, content);
        body->addWidget(m_table);
    }
    body->addWidget(buildDesktopCards());
    // The window is never narrower than the desktop width, so the settings the tab holds and
    // neither the cards nor the sidebar offer live here too, or nobody could reach them.
    auto *settings = new QWidget(content);
    settings->setObjectName(QStringLiteral("profileDesktopSettings"));
    settings->setMaximumWidth(s.maxWidth);
    auto *settingsColumn = new QVBoxLayout(settings);
    settingsColumn->setContentsMargins(0, s.sectionGap, 0, 0);
    settingsColumn->setSpacing(s.sectionGap);
    // The activity section may be absent, in which case nothing is added for it.
    if (QWidget *activity = buildActivitySection(true))
        settingsColumn->addWidget(activity);
    settingsColumn->addWidget(buildAccountSection());
    settingsColumn->addWidget(buildAboutSection(true));
    settingsColumn->addWidget(deleteAccountButton(settings), 0, Qt::AlignLeft);
    body->addWidget(settings);
    body->addStretch(1);
    scroll->setWidget(content);
    // Stretch factor 1 gives the scroll area all the height left under the header.
    column->addWidget(scroll, 1);
    return page;
}

QWidget *ProfileScreen::buildDesktopHeader()
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("profileDesktopHeader"));
    auto *row = new QHBoxLayout(band);
    // The bottom margin reuses the top padding, so the band's vertical padding is symmetric.
    row->setContentsMargins(s.desktopPadding.left(), s.desktopPadding.top(), s.desktopPadding.right(),
                            s.desktopPadding.top());
    row->setSpacing(s.desktopGap);
    // An empty name falls back to the generic profile label, for both the avatar and the title.
    const QString displayed = m_summary.name.isEmpty() ? common::profileLabel() : m_summary.name;
    row->addWidget(desktopAvatar(m_summary, displayed, s.desktopAvatar, band), 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(s.lineGap);
    auto *name = new ElidedLabel(band);
    name->setObjectName(QStringLiteral("profileName"));
    name->setText(displayed);
    name->setFont(st::font::appBarTitle.font());
    // The text colour is set through a style sheet, and this callback reapplies it whenever the
    // theme changes.
    kit::onThemeChanged(name, [name] {
        name->setStyleSheet(QStringLiteral("color: %1;").arg(AppThemeColors::of(name).textPrimary.name()));
    });
    texts->addWidget(name);
    texts->addWidget(roleBadge(m_summary, band), 0, Qt::AlignLeft);
    // ratingLine may return null, and then no opener is added.
    if (QWidget *rating = ratingLine(m_summary, band)) {
        // The line opens the reviews summary.
        auto *opener = new ClickArea(band);
        opener->setObjectName(QStringLiteral("profileRatingButton"));
        auto *inside = new QHBoxLayout(opener);
        inside->setContentsMargins(0, 0, 0, 0);
        // The rating moves into the opener and ignores the mouse, so a click anywhere on it lands
        // on the opener and opens the reviews.
        rating->setParent(opener);
        rating->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(rating);
        connect(opener, &QAbstractButton::clicked, this, &ProfileScreen::openReviews);
        texts->addWidget(opener, 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);

    auto *actions = new QWidget(band);
    // The flow layout wraps the buttons onto more lines when the band is narrow.
    auto *flow = new FlowLayout(s.buttonGap, s.buttonGap, actions);
    auto *publicPage =
        new DuruvavButton(st::ghostButton, KitIcon::Edit, profile::myPublicPageLabel(), actions);
    publicPage->setObjectName(QStringLiteral("profileEdit"));
    connect(publicPage, &QAbstractButton::clicked, this, &ProfileScreen::openEditor);
    OnboardingAnchors::attach(OnboardingAnchor::ProfileEditPage, publicPage);
    flow->addWidget(publicPage);
    auto *share =
        new DuruvavButton(st::ghostButton, glyph::share(), profile::shareMyPageLabel(), actions);
    share->setObjectName(QStringLiteral("profileShare"));
    // The coroutine starts when called. The task is held in an unused local, and the handler
    // returns without awaiting it.
    connect(share, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> sharing = shareMyPage(); });
    flow->addWidget(share);
    // Every member keeps a catalogue of their own, as the tab's "Ajouter" offers it.
    if (m_section) {
        auto *add =
            new DuruvavButton(st::actionButton, KitIcon::Plus, common::newServiceLabel(), actions);
        add->setObjectName(QStringLiteral("profileEntry_newService"));
        // Opens the section's form with a default-constructed argument.
        connect(add, &QAbstractButton::clicked, this, [this] { m_section->openForm({}); });
        OnboardingAnchors::attach(OnboardingAnchor::ProfileServices, add);
        flow->addWidget(add);
    }
    row->addWidget(actions, 1, Qt::AlignVCenter);

    // Wraps the band and a one-pixel divider so the page can add both as a single widget.
    auto *framed = new QWidget(this);
    auto *column = new QVBoxLayout(framed);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(band);
    auto *line = new QWidget(framed);
    line->setFixedHeight(1);
    // Takes the theme's divider colour and reapplies it when the theme changes.
    kit::onThemeChanged(line, [line] {
        line->setStyleSheet(QStringLiteral("background: %1;").arg(AppThemeColors::of(line).divider.name()));
    });
    column->addWidget(line);
    return framed;
}

QWidget *ProfileScreen::buildDesktopCards()
{
    auto *cards = new QWidget;
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.cardGap);
    // Makes one EntryCard named "profileEntry_" plus the given name, and runs the action on each
    // click. The action is moved into the connection.
    const auto card = [this, cards](const QString &name, const Glyph &icon, const QString &title,
                                    const QString &subtitle, std::function<void()> action) {
        auto *button = new EntryCard(icon, title, subtitle, cards);
        button->setObjectName(QStringLiteral("profileEntry_") + name);
        connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
        return button;
    };
    auto *first = new QHBoxLayout;
    first->setSpacing(s.cardGap);
    // The opening hours are the salon's: only the owner edits them, as the sidebar offers them.
    if (isOwner()) {
        QWidget *hours =
            card(QStringLiteral("openingHours"), glyph::schedule(), profile::openingHoursLabel(),
                 profile::timeOffHint(), [this] { openOpeningHours(); });
        OnboardingAnchors::attach(OnboardingAnchor::ProfileActivity, hours);
        first->addWidget(hours, 1);
        first->addWidget(card(QStringLiteral("staff"), glyph::team(), common::teamLabel(),
                              profile::manageEmployeesLabel(), [this] { openStaff(); }),
                         1);
        column->addLayout(first);
    } else {
        // For non-owners the first row stays empty and was never added to the column, so it is
        // deleted here rather than left without an owner.
        delete first;
    }
    auto *second = new QHBoxLayout;
    second->setSpacing(s.cardGap);
    // The gallery clients see is the salon's, kept on the owner's row: only the owner keeps it.
    if (isOwner()) {
        // Non-owners get only the reviews card, which then fills the second row alone.
        second->addWidget(card(QStringLiteral("photos"), glyph::photos(), common::salonPhotosLabel(),
                               profile::galleryVisibleHint(), [this] {
                                   // As with sharing, the gallery task starts on call and is not
                                   // awaited.
                                   [[maybe_unused]] QCoro::Task<void> gallery = openGallery();
                               }),
                          1);
    }
    second->addWidget(card(QStringLiteral("reviewsSummary"), glyph::reviews(),
                           profile::clientReviewsLabel(), profile::reviewsHint(),
                           [this] { openReviews(); }),
                      1);
    column->addLayout(second);
    return cards;
}

} // namespace brisq::app::profile
