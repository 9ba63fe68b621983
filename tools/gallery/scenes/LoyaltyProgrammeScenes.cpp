// The loyalty screens from fixed data: the programme's settings in visits mode (cycle rewards,
// tiers on), in points mode (catalogue, tiers on) and unsaved; the clients' points with
// balances, with none, the deduction dialog, and a deduction refused for a short balance; a
// reward's percentage refused.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/loyalty/LoyaltyParts.h"
#include "apps/pro/screens/loyalty/LoyaltyPointsScreen.h"
#include "apps/pro/screens/loyalty/LoyaltySettingsScreen.h"
#include "apps/pro/screens/loyalty/RedeemDialog.h"
#include "apps/pro/screens/loyalty/RewardEditor.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/loyalty/LoyaltyTiers.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QTimer>

using namespace brisq;
using app::pickText;
using app::loyalty::LoyaltyPointsScreen;
using app::loyalty::LoyaltySettingsScreen;

namespace {

shared::LoyaltyLanguage language()
{
    return app::loyalty::currentLoyaltyLanguage();
}

QVariantList services()
{
    return {QVariantMap{{"id", "s1"}, {"name", pickText(QStringLiteral("Coupe femme"), QStringLiteral("Corte de mujer"))},
                        {"price", 8000}},
            QVariantMap{{"id", "s2"}, {"name", pickText(QStringLiteral("Tresses africaines"), QStringLiteral("Trenzas africanas"))},
                        {"price", 15000}},
            QVariantMap{{"id", "s3"}, {"name", pickText(QStringLiteral("Pose de gel"), QStringLiteral("Uñas de gel"))},
                        {"price", 6000}}};
}

shared::LoyaltySettings visitsProgramme()
{
    shared::LoyaltySettings s = shared::LoyaltySettings::fromRow(QJsonDocument::fromJson(R"({
        "active": true, "program_type": "visits", "visits_required": 8,
        "multi_session_counting": "first_only",
        "default_reward": {"type": "discount", "discountPercent": 15, "eligibleServiceIds": ["s1"]},
        "rewards": [{"cycleNumber": 1, "type": "free_service"},
                    {"cycleNumber": 3, "type": "discount", "discountPercent": 30}]})")
                                                                    .toVariant()
                                                                    .toMap());
    QVariantMap first = s.rewards[0].toMap();
    first.insert("serviceName", services()[2].toMap().value("name"));
    s.rewards[0] = first;
    return shared::withTiersSwitched(s, true, language());
}

shared::LoyaltySettings pointsProgramme()
{
    shared::LoyaltySettings s = shared::LoyaltySettings::fromRow(QJsonDocument::fromJson(R"({
        "active": true, "program_type": "points",
        "points_config": {"earnRate": 12, "rewards": [
            {"pointsCost": 200, "type": "discount", "discountPercent": 10},
            {"pointsCost": 500, "type": "free_service", "servicePrice": 6000}]}})")
                                                                    .toVariant()
                                                                    .toMap());
    QVariantMap second = s.pointsRewards[1].toMap();
    second.insert("serviceName", services()[2].toMap().value("name"));
    s.pointsRewards[1] = second;
    s = shared::withTiersSwitched(s, true, language());
    s.tiers[0] = shared::withTierPerkSwitched(s.tiers[0].toMap(), shared::TierPerk::PointsMultiplier,
                                              true, s.visitsRequired);
    return s;
}

LoyaltySettingsScreen *settings(QWidget *window, shared::LoyaltySettings programme,
                                bool edit = false)
{
    LoyaltySettingsScreen::Sources sources;
    sources.load = [programme]() -> QCoro::Task<shared::LoyaltySettingsEditing> {
        co_return shared::LoyaltySettingsEditing{QStringLiteral("gallery-owner"), programme,
                                                 services()};
    };
    auto *screen = new LoyaltySettingsScreen(std::move(sources), window);
    screen->resize(window->size());
    screen->show();
    if (edit && screen->activeSwitch())
        screen->activeSwitch()->click();
    return screen;
}

// A percentage out of range typed into the default reward: the field shows the one kept and
// the refusal reads whole under it.
void refusedPercent(QWidget *window)
{
    LoyaltySettingsScreen *screen = settings(window, visitsProgramme());
    app::loyalty::RewardEditor *editor = screen->defaultRewardEditor();
    if (!editor || !editor->percentField())
        return;
    app::DuruvavTextField *field = editor->percentField();
    QLineEdit *line = field->lineEdit();
    line->selectAll();
    line->insert(QStringLiteral("150")); // as typed: the field hears the edit
    // In view once the window shows, as it is while a person types in it.
    QTimer::singleShot(0, field, [field] { gallery::scrollIntoView(field); });
}

QList<shared::PointsBalance> balances()
{
    return {{"c1", "Awa Koné", 740}, {"c2", "Lucía Vargas", 320}, {"c3", "", 150},
            {"c4", "Kofi Mensah", 0}};
}

QVariantList catalogue()
{
    return pointsProgramme().pointsRewards;
}

LoyaltyPointsScreen *points(QWidget *window, QList<shared::PointsBalance> rows)
{
    LoyaltyPointsScreen::Sources sources;
    sources.balances = [rows](QString) -> QCoro::Task<QList<shared::PointsBalance>> {
        co_return rows;
    };
    sources.catalogue = [](QString) -> QCoro::Task<QVariantList> { co_return catalogue(); };
    sources.redeem = [](QString, int, QString) -> QCoro::Task<int> {
        throw shared::PointsRedeemRefusedError(shared::PointsRedeemRefusal::InsufficientBalance);
        co_return 0;
    };
    auto *screen = new LoyaltyPointsScreen(QStringLiteral("gallery-owner"), std::move(sources),
                                           window);
    screen->resize(window->size());
    screen->show();
    return screen;
}

} // namespace

BRISQ_GALLERY_SCREEN(loyaltySettingsVisits, "loyalty-settings-visits",
                     [](QWidget *w) { settings(w, visitsProgramme()); });
BRISQ_GALLERY_SCREEN(loyaltySettingsPoints, "loyalty-settings-points",
                     [](QWidget *w) { settings(w, pointsProgramme()); });
BRISQ_GALLERY_SCREEN(loyaltySettingsUnsaved, "loyalty-settings-unsaved",
                     [](QWidget *w) { settings(w, shared::LoyaltySettings::fromRow(std::nullopt), true); });
BRISQ_GALLERY_SCREEN(loyaltySettingsRefusedPercent, "loyalty-settings-refused-percent",
                     refusedPercent);
BRISQ_GALLERY_SCREEN(loyaltyPoints, "loyalty-points", [](QWidget *w) { points(w, balances()); });
BRISQ_GALLERY_SCREEN(loyaltyPointsEmpty, "loyalty-points-empty",
                     [](QWidget *w) { points(w, {}); });
BRISQ_GALLERY_SCREEN(loyaltyPointsDialog, "loyalty-points-dialog", [](QWidget *w) {
    LoyaltyPointsScreen *screen = points(w, balances());
    [[maybe_unused]] QCoro::Task<void> asked = screen->showRedeemDialog(balances()[1]);
});
BRISQ_GALLERY_SCREEN(loyaltyPointsRefused, "loyalty-points-refused", [](QWidget *w) {
    LoyaltyPointsScreen *screen = points(w, balances());
    [[maybe_unused]] QCoro::Task<void> refused =
        screen->redeem(balances()[1], shared::RedeemRequest{500, QString()});
});
