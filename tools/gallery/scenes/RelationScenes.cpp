// "Communiquer": the targeted offer with three tiers, its audience size and the last sends at
// the quota (four in 30 days); the reserved-slot tab; the same screen without tiers, with the
// quota's refusal showing; and the screen that could not load its tiers.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/screens/relation/RelationScreen.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::app;
using namespace brisq::app::relation;

namespace {

QList<shared::LoyaltyTier> salonTiers()
{
    return {{QStringLiteral("bronze"), pickText(QStringLiteral("Bronze"), QStringLiteral("Bronce")),
             2},
            {QStringLiteral("silver"), pickText(QStringLiteral("Argent"), QStringLiteral("Plata")),
             5},
            {QStringLiteral("gold"), pickText(QStringLiteral("Or"), QStringLiteral("Oro")), 10}};
}

QList<shared::SentCampaign> sendsAtQuota()
{
    const QDateTime now = QDateTime::currentDateTime();
    return {{pickText(QStringLiteral("Soirée brushing du jeudi"),
                      QStringLiteral("Noche de brushing del jueves")),
             now.addDays(-2), 48, 31},
            {pickText(QStringLiteral("Créneaux libres cette semaine"),
                      QStringLiteral("Espacios libres esta semana")),
             now.addDays(-9), 112, 80},
            {pickText(QStringLiteral("Nouvelle couleur végétale"),
                      QStringLiteral("Nuevo color vegetal")),
             now.addDays(-16), 23, 20},
            {pickText(QStringLiteral("Merci pour cette année"),
                      QStringLiteral("Gracias por este año")),
             now.addDays(-27), 140, 96}};
}

void place(QWidget *window, RelationScreen *screen)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
}

void offerAtQuota(QWidget *window)
{
    RelationPreview preview;
    preview.tiers = salonTiers();
    preview.audienceSize = 48;
    preview.history = sendsAtQuota();
    place(window, new RelationScreen(preview));
}

void reservedSlot(QWidget *window)
{
    RelationPreview preview;
    preview.tiers = salonTiers();
    preview.slotTab = true;
    place(window, new RelationScreen(preview));
}

void refusedWithoutTiers(QWidget *window)
{
    RelationPreview preview;
    preview.audienceSize = 0;
    preview.history = sendsAtQuota();
    place(window, new RelationScreen(preview));
    ui::Presenter(window).showSnackBar(campaignFailureText(shared::RelationRefusal::QuotaReached),
                                       ui::SnackTone::Danger);
}

void failedLoad(QWidget *window)
{
    RelationPreview preview;
    preview.failed = true;
    place(window, new RelationScreen(preview));
}

} // namespace

BRISQ_GALLERY_SCREEN(relationOffer, "relation-offer", offerAtQuota);
BRISQ_GALLERY_SCREEN(relationSlot, "relation-reserved-slot", reservedSlot);
BRISQ_GALLERY_SCREEN(relationRefusal, "relation-refusal", refusedWithoutTiers);
BRISQ_GALLERY_SCREEN(relationError, "relation-error", failedLoad);
