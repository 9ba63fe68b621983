/*
 * Drives the pro sign-up screen through an AppHarness the way a person would. Each test starts on
 * /login, pushes /signup, fills fields found by object name, picks the cascading region dropdowns,
 * ticks the terms and clicks create. It then checks field errors, the error box, the navigator's
 * route and depth, and, after a successful sign-up, the professionals row read back by the new
 * user's id. The helpers use ASSERT inside void functions, so a failed check ends only the helper
 * and the calling test goes on. A fixed geolocation plug-in supplies a known position, and the
 * harness options switch between the ci and cr markets, email confirmation and an unconfirmed
 * market.
 */
#include "apps/pro/screens/market/MarketSelectionScreen.h"
#include "apps/pro/screens/signup/SignupScreen.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/plugins/Geolocation.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/auth/AuthProvider.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using brisq::app::AppDropdownField;
using brisq::app::DuruvavField;
using brisq::app::DuruvavPill;
using brisq::app::DuruvavSwitchRow;
using brisq::app::MarketSelectionScreen;
using brisq::app::SignupScreen;
using brisq::test::AppHarness;
using brisq::test::await;

namespace {

// The machine's position as a located desktop reports it.
class FixedGeolocation : public brisq::platform::Geolocation {
public:
    // Service on, and permission WhileInUse at every check and every request. Settings can never
    // be opened.
    bool isServiceEnabled() override { return true; }
    brisq::platform::LocationPermission checkPermission() override
    {
        return brisq::platform::LocationPermission::WhileInUse;
    }
    QCoro::Task<brisq::platform::LocationPermission> requestPermission() override
    {
        co_return brisq::platform::LocationPermission::WhileInUse;
    }
    // The timeout is ignored. Every call yields the same position, whose first two values the
    // sign-up test expects as the row's latitude and longitude.
    QCoro::Task<brisq::platform::PositionResult> currentPosition(std::chrono::milliseconds) override
    {
        co_return brisq::platform::PositionResult{
            brisq::platform::GeoPosition{5.3599, -4.0083, 10, {}}, {}};
    }
    bool openLocationSettings() override { return false; }
};

QString uniqueEmail()
{
    return brisq::test::uniqueEmail(QStringLiteral("signup"));
}

// Object names are "signup" followed by the field, for example "Phone" gives "signupPhone".
DuruvavField *field(const AppHarness &app, const QString &name)
{
    return app.find<DuruvavField>(QStringLiteral("signup") + name);
}

void type(const AppHarness &app, const QString &name, const QString &text)
{
    DuruvavField *f = field(app, name);
    // If the field is missing, this returns from the helper only, not from the test.
    ASSERT_NE(f, nullptr) << name.toStdString();
    // Inserted as typed text; key clicks cannot spell letters outside ASCII.
    f->lineEdit()->clear();
    f->lineEdit()->insert(text);
}

void chooseRegion(const AppHarness &app, int level, const QString &name)
{
    AppDropdownField *dropdown =
        app.find<AppDropdownField>(QStringLiteral("signupRegion%1").arg(level));
    ASSERT_NE(dropdown, nullptr);
    QComboBox *combo = dropdown->comboBox();
    // `findText` needs the exact item text and gives -1 when the level does not offer it.
    const int index = combo->findText(name);
    ASSERT_GE(index, 0) << name.toStdString() << " is no choice of level " << level;
    combo->setCurrentIndex(index);
    // Qt emits `activated` only on user interaction, not on `setCurrentIndex`, so it is emitted by
    // hand to stand for a real pick.
    Q_EMIT combo->activated(index);
}

QString regionValue(const AppHarness &app, int level)
{
    AppDropdownField *dropdown =
        app.find<AppDropdownField>(QStringLiteral("signupRegion%1").arg(level));
    // Empty when the dropdown is missing or holds no value, which is how tests see that a level
    // was cleared.
    return dropdown && dropdown->value() ? dropdown->value()->toString() : QString();
}

// Starts on sign-in and opens sign-up over it, as the user does.
void openSignup(AppHarness &app)
{
    app.startRoot(QStringLiteral("/login"));
    app.navigator().push(QStringLiteral("/signup"));
    // Waiting for the first field as well as the route lets the later helpers find the form's
    // widgets.
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return app.navigator().currentRouteName() == QStringLiteral("/signup"); }));
    ASSERT_TRUE(AppHarness::waitUntil([&] { return field(app, "FirstName") != nullptr; }));
}

void fillValidForm(AppHarness &app, const QString &email)
{
    // The padding spaces are deliberate: the success test expects "Awa", "Salon Awa" and "Rue des
    // Jardins" trimmed in the stored row, while the phone keeps its inner spaces.
    type(app, "FirstName", "  Awa ");
    type(app, "LastName", "Koné");
    type(app, "BusinessName", " Salon Awa ");
    type(app, "Phone", "07 07 12 34 56");
    type(app, "TaxId", " CI-123 ");
    type(app, "Email", email);
    type(app, "Password", "secret1");
    type(app, "Confirmation", "secret1");
    // Picked from the top down, because changing a level empties the levels under it.
    chooseRegion(app, 1, "Abidjan");
    chooseRegion(app, 2, "Cocody");
    chooseRegion(app, 3, "Angré");
    type(app, "FullAddress", "Rue des Jardins ");
    type(app, "MapsLink", "https://maps.app.goo.gl/abc");
}

void tickTerms(AppHarness &app)
{
    QCheckBox *terms = app.find<QCheckBox>("signupTerms");
    ASSERT_NE(terms, nullptr);
    // Set directly rather than clicked. The create button's enabled state follows this box.
    terms->setChecked(true);
}

void clickCreate(AppHarness &app)
{
    QWidget *create = app.find<QWidget>("signupCreate");
    ASSERT_NE(create, nullptr);
    // Qt does not deliver mouse events to a disabled widget, so a click on the button while the
    // terms are unticked does nothing.
    QTest::mouseClick(create, Qt::LeftButton, {}, QPoint(create->width() / 2, 20));
}

QString errorBoxText(const AppHarness &app)
{
    QLabel *box = app.find<QLabel>("signupError");
    return box ? box->text() : QString();
}

bool labelShown(AppHarness &app, const QString &text)
{
    // Only labels visible within the window count, and the text is compared ignoring case.
    for (QLabel *label : app.window().findChildren<QLabel *>()) {
        if (label->isVisibleTo(&app.window()) &&
            label->text().compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// The phone with "+" fails its format, the six-character password passes, the confirmation differs
// from it, and the first name and region are left empty.
TEST(SignupScreenTest, ASubmitWithMistakesShowsThemUnderTheFieldsAndSendsNothing)
{
    AppHarness app;
    openSignup(app);
    int signUpsStarted = 0;
    QObject counting; // the harness outlives the count: the slot goes before `signUpsStarted`
    QObject::connect(&brisq::shared::AuthProvider::instance(),
                     &brisq::shared::AuthProvider::changed, &counting, [&] {
                         // A change that finds the provider loading means a sign-up was sent. Zero
                         // such changes shows the refused submit sent nothing.
                         if (brisq::shared::AuthProvider::instance().isLoading())
                             ++signUpsStarted;
                     });
    type(app, "Phone", "+225 0707123456");
    type(app, "Password", "secret");
    type(app, "Confirmation", "secret1");
    tickTerms(app);
    clickCreate(app);
    // One pass of the event loop lets the screen's response to the click run before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(field(app, "FirstName")->errorText(), "Prénom requis");
    EXPECT_EQ(field(app, "Phone")->errorText(), "Format invalide");
    EXPECT_EQ(field(app, "Password")->errorText(), "") << "exactly 6 characters pass";
    EXPECT_EQ(field(app, "Confirmation")->errorText(), "Les mots de passe ne correspondent pas");
    EXPECT_EQ(field(app, "TaxId")->errorText(), "") << "optional";
    EXPECT_EQ(field(app, "Instagram")->errorText(), "") << "optional";
    EXPECT_EQ(app.find<AppDropdownField>("signupRegion1")->errorText(), "Obligatoire");
    EXPECT_EQ(signUpsStarted, 0);
    EXPECT_EQ(app.navigator().currentRouteName(), "/signup");
}

TEST(SignupScreenTest, TheTermsBoxGatesTheCreateButtonOfAValidForm)
{
    AppHarness app;
    openSignup(app);
    fillValidForm(app, uniqueEmail());
    QWidget *create = app.find<QWidget>("signupCreate");
    // The form is valid, but the terms are unticked.
    EXPECT_FALSE(create->isEnabled());
    clickCreate(app);
    QCoreApplication::processEvents();
    EXPECT_EQ(field(app, "Email")->errorText(), "") << "a disabled button validates nothing";
    tickTerms(app);
    EXPECT_TRUE(create->isEnabled());
    // Unticking disables the button again.
    app.find<QCheckBox>("signupTerms")->setChecked(false);
    EXPECT_FALSE(create->isEnabled());
}

// A refused submit brings the first refused field into view; a message goes as soon as its
// field is right; the link's shape is told when the field is left; the button off says why.
TEST(SignupScreenTest, RefusalsAreShownWhereThePersonLooksAndGoOnceFixed)
{
    AppHarness app;
    openSignup(app);
    QLabel *hint = app.find<QLabel>("signupTermsHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisibleTo(&app.window()));
    EXPECT_TRUE(hint->text().contains("CGU"));

    // "awa.salon.ci" has no "@", so Email is the field the later submit refuses.
    fillValidForm(app, "awa.salon.ci");
    type(app, "MapsLink", "pas de lien");
    // Emitting `editingFinished` stands for leaving the field. The link's shape is judged at that
    // point.
    Q_EMIT field(app, "MapsLink")->lineEdit()->editingFinished();
    EXPECT_EQ(field(app, "MapsLink")->errorText(), "Doit commencer par https://");
    // The message goes while the person types, without leaving the field.
    type(app, "MapsLink", "https://maps.app.goo.gl/abc");
    EXPECT_EQ(field(app, "MapsLink")->errorText(), "") << "gone once right";

    tickTerms(app);
    EXPECT_FALSE(hint->isVisibleTo(&app.window()));
    auto *scroll = app.find<QScrollArea>("signupScroll");
    ASSERT_NE(scroll, nullptr);
    // Starts from the bottom of the scroll area, so that finding Email in view afterwards depends
    // on the submit.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    clickCreate(app);
    DuruvavField *email = field(app, "Email");
    EXPECT_EQ(email->errorText(), "Adresse email invalide");
    // Email's top-left corner is mapped into viewport coordinates and its full size is kept, so a
    // field that is only partly visible fails the check.
    const QRect seen(email->mapTo(scroll->viewport(), QPoint(0, 0)), email->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(seen)) << "the first refused field in view";
    QWidget *focused = app.window().focusWidget();
    // Focus may be on a child such as the inner line edit, hence the ancestry check rather than
    // equality.
    EXPECT_TRUE(focused && email->isAncestorOf(focused)) << "and it has the focus";
    type(app, "Email", "awa@salon.ci");
    EXPECT_EQ(email->errorText(), "") << "gone once right";
}

TEST(SignupScreenTest, ChangingTheUpperRegionEmptiesTheLevelsUnderIt)
{
    AppHarness app;
    openSignup(app);
    chooseRegion(app, 1, "Abidjan");
    chooseRegion(app, 2, "Cocody");
    chooseRegion(app, 3, "Angré");

    // Changing level 2 keeps level 1 and empties level 3.
    chooseRegion(app, 2, "Plateau");
    EXPECT_EQ(regionValue(app, 2), "Plateau");
    EXPECT_EQ(regionValue(app, 3), "");

    chooseRegion(app, 3, "Commerce");
    // Changing level 1 empties both levels under it.
    chooseRegion(app, 1, "Bouaké");
    EXPECT_EQ(regionValue(app, 1), "Bouaké");
    EXPECT_EQ(regionValue(app, 2), "");
    EXPECT_EQ(regionValue(app, 3), "");
    // Level 2's choices are refilled from the new level 1, so "Nimbo" must now be offered.
    EXPECT_TRUE(app.find<AppDropdownField>("signupRegion2")->comboBox()->findText("Nimbo") >= 0);

    tickTerms(app);
    clickCreate(app);
    // Only the emptied lower levels are refused.
    EXPECT_EQ(app.find<AppDropdownField>("signupRegion1")->errorText(), "");
    EXPECT_EQ(app.find<AppDropdownField>("signupRegion2")->errorText(), "Obligatoire");
    EXPECT_EQ(app.find<AppDropdownField>("signupRegion3")->errorText(), "Obligatoire");
}

// The account is created with what was typed (trimmed), the salon's links included, and the
// position only while the user leaves it attached.
TEST(SignupScreenTest, ASignUpWithASessionOpensTheWorkspaceAndTheRowHoldsTheForm)
{
    // The whole sign-up runs twice, each time with a fresh harness and a new address. SCOPED_TRACE
    // names the pass that failed.
    for (const bool attachPosition : {true, false}) {
        SCOPED_TRACE(attachPosition ? "position attached" : "position left out");
        AppHarness app;
        // Registered before the screen opens.
        brisq::platform::PluginRegistry::active()->registerPlugin(
            QStringLiteral("FixedGeolocation"), new FixedGeolocation);
        openSignup(app);
        const QString email = uniqueEmail();
        // The address is typed with spaces around it, and the signed-in user's email must equal it
        // trimmed.
        fillValidForm(app, QStringLiteral("  ") + email + QStringLiteral(" "));
        type(app, "Instagram", "  https://instagram.com/salonawa ");
        type(app, "Website", "salonawa.ci");
        // A link of only spaces must be stored as null, as checked below.
        type(app, "TikTok", "   ");
        // The stored categories must be exactly these two, in this order.
        for (DuruvavPill *pill : app.window().findChildren<DuruvavPill *>("signupCategory")) {
            if (pill->text() == "Coiffure" || pill->text() == "Barbier")
                QTest::mouseClick(pill, Qt::LeftButton);
        }
        QTest::mouseClick(app.find<DuruvavSwitchRow>("signupPets"), Qt::LeftButton);
        QCheckBox *attach = nullptr;
        // The attach box appears only once a position is shown, so it is polled. The lambda also
        // assigns `attach`.
        ASSERT_TRUE(AppHarness::waitUntil([&] {
            return (attach = app.find<QCheckBox>("signupAttachPosition")) != nullptr;
        })) << "a captured position is shown";
        attach->setChecked(attachPosition);
        tickTerms(app);
        clickCreate(app);
        ASSERT_TRUE(AppHarness::waitUntil([&] {
            return app.navigator().currentRouteName() == QStringLiteral("/home");
        })) << errorBoxText(app).toStdString();

        const auto user = app.client().auth().currentUser();
        ASSERT_TRUE(user.has_value());
        EXPECT_EQ(user->email, email);
        // Read with the app's own signed-in client, by the new user's id.
        const auto row = await(app.client()
                                   .from("professionals")
                                   .select("*")
                                   .eq("id", user->id)
                                   .maybeSingle()
                                   .execute());
        ASSERT_TRUE(row.has_value());
        const QVariantMap expected{{"first_name", "Awa"},
                                   {"last_name", "Koné"},
                                   {"full_name", "Awa Koné"},
                                   {"business_name", "Salon Awa"},
                                   {"phone", "07 07 12 34 56"},
                                   {"province", "Abidjan"},
                                   {"canton", "Cocody"},
                                   {"district", "Angré"},
                                   {"full_address", "Rue des Jardins"},
                                   {"google_maps_link", "https://maps.app.goo.gl/abc"},
                                   {"market", "ci"},
                                   {"instagram", "https://instagram.com/salonawa"},
                                   {"website", "salonawa.ci"}};
        // Each column is compared as a string, and a mismatch names its key.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(row->value(it.key()).toString(), it.value().toString())
                << it.key().toStdString();
        EXPECT_TRUE(row->value("tiktok").isNull()) << "a blank link is not stored";
        EXPECT_TRUE(row->value("facebook").isNull());
        EXPECT_EQ(row->value("categories").toStringList(), QStringList({"Coiffure", "Barbier"}));
        EXPECT_EQ(row->value("accepts_pets").toBool(), true);
        // With the box unticked, both coordinates must be null, not merely different.
        if (attachPosition) {
            EXPECT_DOUBLE_EQ(row->value("latitude").toDouble(), 5.3599);
            EXPECT_DOUBLE_EQ(row->value("longitude").toDouble(), -4.0083);
        } else {
            EXPECT_TRUE(row->value("latitude").isNull());
            EXPECT_TRUE(row->value("longitude").isNull());
        }
    }
}

TEST(SignupScreenTest, WithConfirmationRequiredTheNoticeNamesTheAddressAndLeadsToSignIn)
{
    AppHarness::Options options;
    // With confirmation required, the sign-up opens no session, so the screen shows a notice and
    // stays on /signup.
    options.requireEmailConfirmation = true;
    AppHarness app(options);
    openSignup(app);
    const QString email = uniqueEmail();
    fillValidForm(app, QStringLiteral("  ") + email + QStringLiteral("  "));
    tickTerms(app);
    clickCreate(app);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return app.find<QLabel>("signupConfirmationText"); }))
        << errorBoxText(app).toStdString();
    // The notice quotes the address trimmed, although it was typed with spaces around it.
    EXPECT_EQ(app.find<QLabel>("signupConfirmationText")->text(),
              "Nous avons envoyé un lien de confirmation à " + email +
                  ". Cliquez sur ce lien pour activer votre compte, puis connectez-vous.");
    EXPECT_EQ(app.find<QLabel>("signupConfirmationTitle")->text(), "Vérifiez votre e-mail");
    EXPECT_EQ(app.navigator().currentRouteName(), "/signup");

    QWidget *toLogin = app.find<QWidget>("signupGoToLogin");
    ASSERT_NE(toLogin, nullptr);
    QTest::mouseClick(toLogin, Qt::LeftButton, {}, QPoint(toLogin->width() / 2, 20));
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return app.navigator().currentRouteName() == QStringLiteral("/login"); }));
    // After the notice's button, the stack is two deep with /login on top.
    EXPECT_EQ(app.navigator().depth(), 2) << "the notice made way for sign-in";
}

TEST(SignupScreenTest, AnAddressAlreadyUsedShowsTheErrorBoxAndKeepsTheForm)
{
    AppHarness app;
    // The existing account's address is reused, so the backend refuses it as already used.
    const auto existing = app.createPro();
    openSignup(app);
    fillValidForm(app, existing.email);
    tickTerms(app);
    clickCreate(app);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !errorBoxText(app).isEmpty(); }));
    EXPECT_EQ(errorBoxText(app), "Cet e-mail est déjà utilisé.");
    EXPECT_EQ(app.navigator().currentRouteName(), "/signup");
    // The form is not reset: the business name keeps its untrimmed typed text, the lowest region
    // level keeps its choice, and the button is enabled again.
    EXPECT_EQ(field(app, "BusinessName")->text(), " Salon Awa ");
    EXPECT_EQ(regionValue(app, 3), "Angré");
    EXPECT_TRUE(app.find<QWidget>("signupCreate")->isEnabled());
}

TEST(SignupScreenTest, TheCostaRicanFormShowsItsPrefixTaxLabelAndLevelNames)
{
    AppHarness::Options options;
    options.marketId = QStringLiteral("cr");
    AppHarness app(options);
    openSignup(app);
    // The cr market shows its own phone prefix and not the ci one.
    EXPECT_TRUE(labelShown(app, "+506"));
    EXPECT_FALSE(labelShown(app, "+225"));
    EXPECT_TRUE(labelShown(app, QString::fromUtf8("Cédula Jurídica (opcional)")));
    for (const char *level : {"Provincia *", "Cantón *", "Distrito *"})
        EXPECT_TRUE(labelShown(app, QString::fromUtf8(level))) << level;
    EXPECT_TRUE(labelShown(app, "Nombre del negocio *"));
    chooseRegion(app, 1, QString::fromUtf8("San José"));
    chooseRegion(app, 2, QString::fromUtf8("Escazú"));
    EXPECT_EQ(regionValue(app, 2), QString::fromUtf8("Escazú"));

    QStringList pills;
    for (DuruvavPill *pill : app.window().findChildren<DuruvavPill *>("signupCategory"))
        pills << pill->text();
    // The cr market offers 46 category pills, named in Spanish.
    EXPECT_EQ(pills.size(), 46);
    EXPECT_TRUE(pills.contains(QString::fromUtf8("Peluquería"))) << "in the market's language";
    EXPECT_FALSE(pills.contains("Coiffure"));
}

TEST(SignupScreenTest, AnUnconfirmedMarketIsChosenFirstAndLeavingItClosesSignUp)
{
    AppHarness::Options options;
    // With the market unconfirmed, pushing /signup leads to the market screen, three deep.
    options.marketConfirmed = false;
    AppHarness app(options);
    app.startRoot(QStringLiteral("/login"));
    app.navigator().push(QStringLiteral("/signup"));
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return qobject_cast<MarketSelectionScreen *>(app.navigator().currentPage()) != nullptr;
    }));
    EXPECT_EQ(app.navigator().depth(), 3);

    // The market screen's own back button, without confirming.
    auto *market = qobject_cast<MarketSelectionScreen *>(app.navigator().currentPage());
    ASSERT_TRUE(AppHarness::waitUntil([market] { return market->backButton()->isVisible(); }));
    QTest::mouseClick(market->backButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return app.navigator().currentRouteName() == QStringLiteral("/login"); }));
    // Leaving the market screen without confirming goes back to /login at depth 1, so sign-up
    // closes too.
    EXPECT_EQ(app.navigator().depth(), 1);
}
