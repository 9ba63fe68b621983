// The profile tab: the narrow layout of ProfileScreen, one scrolling column.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/navigation/Navigation.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/screens/profile/BorderedButton.h"
#include "apps/pro/screens/profile/ProfileGlyphs.h"
#include "apps/pro/screens/profile/ProfileHeaderParts.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/screens/profile/ProfileTabTexts.h"
#include "apps/pro/screens/profile/SettingRow.h"
#include "apps/pro/theme/ProfileTabStyles.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "shared_lib/config/LegalLinks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

// The profile tab style shared by every builder in this file: paddings, gaps, the avatar size and
// the sign-out metrics.
const st::ProfileTabStyle &s = st::profileTab;

// A section: its label, then its rows; every row but the last has a divider.
QWidget *settingsSection(const QString &label, const QList<SettingRow *> &rows,
                         QWidget *extraLast, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SectionRule(label, nullptr, box));
    for (SettingRow *row : rows) {
        // The rows are built with the screen as their parent and are moved into this section here.
        row->setParent(box);
        // A row gets a divider unless it is the last one and nothing follows it. With three rows
        // and an extra widget, all three get one; with three rows alone, only the first two do.
        row->setDivider(extraLast || row != rows.last());
        column->addWidget(row);
    }
    if (extraLast) {
        extraLast->setParent(box);
        column->addWidget(extraLast);
    }
    return box;
}

// The full-width bordered sign-out row in the error colour.
class SignOutRow : public BorderedButton {
public:
    explicit SignOutRow(QWidget *parent)
        : BorderedButton(s.signOutRadius, &AppThemeColors::dangerContainer, QSizePolicy::Fixed, parent)
    {
        setText(common::signOutLabel());
        setFont(st::font::bodyStrong.font());
        // The height is one font line plus the vertical padding, so it follows the font size.
        setFixedHeight(QFontMetrics(font()).height() + s.signOutPadding.top() +
                       s.signOutPadding.bottom());
    }

protected:
    void paintMarks(QPainter &p, const AppThemeColors &c) override
    {
        const int icon = 18;
        const int gap = 8;
        const int total = icon + gap + QFontMetrics(font()).horizontalAdvance(text());
        const int left = (width() - total) / 2;
        glyph::signOut().paint(p, QRectF(left, (height() - icon) / 2.0, icon, icon), c.danger);
        p.setPen(c.danger);
        p.setFont(font());
        p.drawText(QRect(left + icon + gap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
    }
};

// Icon-only buttons: the tip text is also the accessible name, the only name a screen reader gets.
DuruvavButton *headerButton(const Glyph &icon, const QString &tip, const QString &name,
                            QWidget *parent)
{
    auto *button = new DuruvavButton(st::iconButton, icon, QString(), parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The nesting is page, then scroll area, then content with the tab padding, then holder capped at
// the maximum width, then column. content is parentless until setWidget takes it.
QWidget *ProfileScreen::buildTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("profileTab"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = sheetScrollArea(page);
    auto *content = new QWidget;
    auto *centred = new QHBoxLayout(content);
    centred->setContentsMargins(s.padding);
    auto *holder = new QWidget(content);
    holder->setMaximumWidth(s.maxWidth);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.sectionGap);
    column->addWidget(buildTabHeader());

    // keepSection hid the section and parked it on the screen, so it is reparented into the column
    // and shown again here.
    if (m_section) {
        m_section->setParent(holder);
        column->addWidget(m_section);
        m_section->show();
        OnboardingAnchors::attach(OnboardingAnchor::ProfileServices, m_section);
    }
    // With desktop false the unavailability entry is always added, so this section is never null
    // on the tab.
    column->addWidget(buildActivitySection(false));
    column->addWidget(buildAccountSection());
    column->addWidget(buildAboutSection(false));

    auto *signOutRow = new SignOutRow(holder);
    signOutRow->setObjectName(QStringLiteral("profileSignOut"));
    connect(signOutRow, &QAbstractButton::clicked, this, &ProfileScreen::signOut);
    column->addWidget(signOutRow);
    column->addWidget(deleteAccountButton(holder), 0, Qt::AlignHCenter);
    // The trailing stretch keeps everything at the top when the content is shorter than the scroll
    // area.
    column->addStretch(1);
    centred->addWidget(holder);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return page;
}

QWidget *ProfileScreen::deleteAccountButton(QWidget *parent)
{
    QPushButton *remove = variantButton(deleteAccountTitle(), ButtonVariant::Text, parent);
    remove->setObjectName(QStringLiteral("profileDeleteAccount"));
    QFont underlined = st::font::bodySmall.font();
    underlined.setUnderline(true);
    remove->setFont(underlined);
    connect(remove, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> deleting = deleteAccount(); });
    return remove;
}

// The header starts without a parent and is reparented when the column adds it. The text column's
// stretch factor of 1 pushes the share and edit buttons to the right edge.
QWidget *ProfileScreen::buildTabHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("profileHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(s.headerGap);
    row->addWidget(tabAvatar(m_summary, s.avatar, header), 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(s.lineGap);
    auto *name = new ElidedLabel(header);
    name->setObjectName(QStringLiteral("profileName"));
    name->setText(m_summary.name);
    name->setFont(st::font::appBarTitle.font());
    // The name's colour is set as a style sheet on each theme change, so it follows the current
    // theme's text colour.
    kit::onThemeChanged(name, [name] {
        name->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppThemeColors::of(name).textPrimary.name()));
    });
    texts->addWidget(name);
    texts->addWidget(roleBadge(m_summary, header), 0, Qt::AlignLeft);
    // Skipped when ratingLine returns null, leaving only the name and the role.
    if (QWidget *rating = ratingLine(m_summary, header))
        texts->addWidget(rating);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    DuruvavButton *share = headerButton(glyph::share(), profile::sharePageLabel(),
                                        QStringLiteral("profileShare"), header);
    connect(share, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> sharing = shareMyPage(); });
    DuruvavButton *edit = headerButton(KitIcon::Edit, profile::editProfileLabel(),
                                       QStringLiteral("profileEdit"), header);
    connect(edit, &QAbstractButton::clicked, this, &ProfileScreen::openEditor);
    OnboardingAnchors::attach(OnboardingAnchor::ProfileEditPage, edit);
    row->addWidget(share, 0, Qt::AlignTop);
    row->addWidget(edit, 0, Qt::AlignTop);
    return header;
}

// Entries are built in a fixed order: hours, horizon, unavailability, staff, deposits, loyalty,
// relation. On the tab, a non-owner gets only unavailability. On the desktop, a non-owner gets no
// entries, so the section is null.
QWidget *ProfileScreen::buildActivitySection(bool desktop)
{
    QList<SettingRow *> rows;
    const bool owner = isOwner();
    // On the desktop the hours, closures and team are the sidebar's and the page's cards.
    if (owner && !desktop)
        rows.append(entry(
            QStringLiteral("openingHours"), glyph::schedule(), profile::openingHoursLabel(),
            QString(), [this] { openOpeningHours(); }, this));
    if (owner) {
        // Kept so that showBookingHorizonSheet can update the subtitle without rebuilding the
        // page. It stays null for non-owners.
        m_horizonRow = entry(QStringLiteral("horizon"), glyph::horizon(), bookingHorizonTitle(),
                             bookingHorizonText(m_summary.bookingHorizon), [this] {
                                 [[maybe_unused]] QCoro::Task<void> sheet = showBookingHorizonSheet();
                             },
                             this);
        rows.append(m_horizonRow);
    }
    if (!desktop)
        rows.append(entry(
            QStringLiteral("unavailability"), glyph::unavailable(),
            profile::myUnavailabilityLabel(), profile::timeOffHint(),
            [this] { openUnavailability(); }, this));
    if (owner && !desktop)
        rows.append(entry(
            QStringLiteral("staff"), glyph::team(), profile::manageEmployeesLabel(), QString(),
            [this] { openStaff(); }, this));
    if (owner) {
        rows.append(entry(
            QStringLiteral("deposits"), glyph::deposits(), common::depositsLabel(),
            profile::depositsHint(), [this] { openDeposits(); }, this));
        // On the desktop the loyalty dashboard is the sidebar's.
        if (!desktop)
            rows.append(entry(
                QStringLiteral("loyaltyDashboard"), glyph::loyalty(),
                common::loyaltyProgrammeLabel(), profile::visitsAndRewardHint(),
                [this] { openLoyalty(); }, this));
        rows.append(entry(
            QStringLiteral("relation"), glyph::relation(), common::communicateLabel(),
            profile::offersAndSlotsHint(), [this] { navigation::show(this, to::Relation{}); }, this));
    }
    if (rows.isEmpty())
        return nullptr;
    QWidget *section = settingsSection(profile::myActivityHeading(), rows, nullptr, this);
    section->setObjectName(QStringLiteral("profileActivity"));
    if (!desktop)
        OnboardingAnchors::attach(OnboardingAnchor::ProfileActivity, section);
    return section;
}

// The dark-mode row is passed as the extra last widget, so the password row keeps its divider.
QWidget *ProfileScreen::buildAccountSection()
{
    const QList<SettingRow *> rows{entry(
        QStringLiteral("password"), glyph::password(), changePasswordTitle(),
        profile::updatePasswordHint(),
        [this] { [[maybe_unused]] QCoro::Task<void> dialog = changePassword(); }, this)};
    m_darkRow = darkModeRow();
    QWidget *section = settingsSection(profile::myAccountHeading(), rows, m_darkRow, this);
    // The section is the connection's context, so the connection ends when the section is deleted.
    // Without a ThemeProvider the row never follows the theme.
    if (ThemeProvider *theme = ThemeProvider::instance())
        connect(theme, &ThemeProvider::changed, section, [this] { followTheme(); });
    return section;
}

// Without a ThemeProvider the row shows light mode. m_darkRowMode records which mode this row's
// icon and subtitle were built for.
DuruvavSwitchRow *ProfileScreen::darkModeRow()
{
    const ThemeProvider *theme = ThemeProvider::instance();
    const bool dark = theme && theme->isDark();
    DuruvavSwitchRow::Options options;
    options.icon = dark ? glyph::darkMode() : glyph::lightMode();
    options.title = profile::darkModeLabel();
    options.subtitle = dark ? profile::enabledLabel() : profile::disabledLabel();
    options.value = dark;
    // Toggling only changes the provider. The row's icon and subtitle are updated when followTheme
    // reacts to the provider's changed signal.
    options.onChanged = [](bool value) {
        if (ThemeProvider *holder = ThemeProvider::instance())
            holder->setDark(value);
    };
    auto *row = new DuruvavSwitchRow(std::move(options));
    row->setObjectName(QStringLiteral("profileDarkMode"));
    m_darkRowMode = dark;
    return row;
}

// Returns early when there is no row, no provider, or the row already matches the mode.
void ProfileScreen::followTheme()
{
    const ThemeProvider *theme = ThemeProvider::instance();
    // The switch moves itself when pressed: the row's own mode, not its switch, says whether
    // its icon and subtitle are still right.
    if (!m_darkRow || !theme || m_darkRowMode == theme->isDark())
        return;
    // The row is made again in the new mode: its icon and subtitle are the mode's.
    QWidget *section = m_darkRow->parentWidget();
    // darkModeRow also updates m_darkRowMode to the new mode. replaceWidget hands back the layout
    // item, which is deleted here, and the old row is hidden and deleted later.
    DuruvavSwitchRow *fresh = darkModeRow();
    fresh->setParent(section);
    delete section->layout()->replaceWidget(m_darkRow, fresh);
    m_darkRow->hide();
    m_darkRow->deleteLater();
    m_darkRow = fresh;
    fresh->show();
}

QWidget *ProfileScreen::buildAboutSection(bool desktop)
{
    // The language is captured by value when the section is built. A language change triggers
    // render, which rebuilds these entries with the new language.
    const QString language = legalPageLanguage();
    QList<SettingRow *> rows;
    // On the desktop the reviews are one of the page's cards.
    if (!desktop)
        rows.append(entry(
            QStringLiteral("reviewsSummary"), glyph::reviews(), profile::clientReviewsLabel(),
            profile::reviewsHint(), [this] { openReviews(); }, this));
    // The legal entries are added on both layouts, after the reviews entry when it is present.
    rows << entry(
                QStringLiteral("terms"), glyph::terms(), profile::termsLabel(), QString(),
                [this, language] { openLegal(shared::LegalLinks::terms(language)); }, this)
         << entry(
                QStringLiteral("privacy"), glyph::privacy(), profile::privacyPolicyLabel(),
                QString(), [this, language] { openLegal(shared::LegalLinks::privacy(language)); },
                this)
         << entry(
                QStringLiteral("cookies"), glyph::cookies(), profile::cookiesLabel(), QString(),
                [this, language] { openLegal(shared::LegalLinks::privacy(language)); }, this)
         << entry(
                QStringLiteral("refundPolicy"), glyph::refund(), profile::refundPolicyLabel(),
                QString(), [this, language] { openLegal(shared::LegalLinks::refund(language)); },
                this);
    // With at least four rows this section is never null, unlike the activity section.
    return settingsSection(profile::aboutHeading(), rows, nullptr, this);
}

} // namespace brisq::app::profile
