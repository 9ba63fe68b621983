// Sharing the free slots as images: the owner's sharing sheet (providers, services, the count)
// and the customisation sheet with two saved styles over a backdrop; the preview dialog of an
// export of two pages; the desktop's share question, whole in the window.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/screens/sharing/AvailabilityShareSheet.h"
#include "apps/pro/screens/sharing/ShareChoiceDialog.h"
#include "apps/pro/screens/sharing/ShareCustomizationSheet.h"
#include "apps/pro/screens/sharing/SharePreviewDialog.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourProgress.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QTime>

using namespace brisq;
using namespace brisq::app;

namespace {

QStringList sampleSlots(int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << QTime(9, 0).addSecs(i * 1800).toString(QStringLiteral("HH:mm"));
    return labels;
}

QCoro::Task<shared::AvailableSlotsResult> sampleCount(shared::AvailabilityShareContext,
                                                      shared::AvailabilityShareChoice)
{
    shared::AvailableSlotsResult result;
    for (const QString &label : sampleSlots(12))
        result.slots.append({label});
    co_return result;
}

shared::AvailabilityShareContext ownerContext()
{
    shared::AvailabilityShareContext context;
    context.day = QDate(2026, 12, 15);
    context.role = {true, QStringLiteral("gallery-owner"), QStringLiteral("owner"),
                    QStringLiteral("gallery-owner")};
    context.staff = {{QStringLiteral("emp-1"), QStringLiteral("Fanta Traoré"), QStringLiteral("employee")},
                     {QStringLiteral("emp-2"), QStringLiteral("Koffi Yao"), QStringLiteral("collaborator")}};
    const auto service = [](const char *id, const QString &name, int minutes) {
        return QVariantMap{{"id", id}, {"name", name}, {"duration", minutes}};
    };
    context.services = {
        service("s1", pickText(QStringLiteral("Coupe & brushing"), QStringLiteral("Corte y peinado")), 45),
        service("s2", pickText(QStringLiteral("Tresses"), QStringLiteral("Trenzas")), 120),
        service("s3", pickText(QStringLiteral("Soin du visage"), QStringLiteral("Limpieza facial")), 60)};
    context.defaultDuration = 45;
    return context;
}

void sharingSheet(QWidget *window)
{
    TourProgress::markTourSeen(QString(ScreenTours::shareSheet));
    gallery::backdropPage(window);
    AvailabilityShareSheet::open(window, ownerContext(), {&sampleCount, {}});
}

void customization(QWidget *window)
{
    TourProgress::markTourSeen(QString(ScreenTours::shareCustomization));
    gallery::backdropPage(window);
    ShareCustomizationSheet::Setup setup;
    setup.options.businessName = QStringLiteral("Duruvav du Centre");
    setup.options.decorationStyle = QStringLiteral("circles");
    shared::AvailabilityShareOptions sage = setup.options;
    const shared::ShareTemplate &look = shared::templateFor(QStringLiteral("sage"));
    sage.templateId = look.id;
    sage.primaryColor = look.primary;
    sage.textColor = look.text;
    setup.presets = {{pickText(QStringLiteral("Sobre"), QStringLiteral("Sobrio")), setup.options},
                     {pickText(QStringLiteral("Été"), QStringLiteral("Verano")), sage}};
    setup.brandAccent = QColor(0x22, 0x50, 0x3F);
    ShareCustomizationSheet::open(window, std::move(setup));
}

void exportedImages(QWidget *window)
{
    gallery::backdropPage(window);
    ShareCardContent base;
    base.title = QStringLiteral("Duruvav du Centre");
    base.dateLabel = pickText(QStringLiteral("mardi 15 décembre 2026"),
                              QStringLiteral("martes 15 diciembre 2026"));
    base.serviceName = pickText(QStringLiteral("Tous les services"), QStringLiteral("Todos los servicios"));
    base.providerLabel = QStringLiteral("Fanta Traoré");
    base.options.decorationStyle = QStringLiteral("glow");
    ExportedImages images;
    images.text = QStringLiteral("…");
    images.pages = renderSharePages(shareCardPages(sampleSlots(18), base));
    [[maybe_unused]] QCoro::Task<bool> shown = SharePreviewDialog::ask(window, images);
}

// The question the desktop asks when the images are shared (what the platform's share sheet
// sends the application's dialog), over the sharing sheet and the dimmed window.
void shareChoice(QWidget *window)
{
    sharingSheet(window);
    const QString day = share_sheet_text::dayLabel(QDate(2026, 12, 15));
    platform::ShareChoiceRequest request;
    request.title = pickText(QStringLiteral("Partager"), QStringLiteral("Compartir"));
    request.preview = QStringList{share_sheet_text::shareText(day, QStringLiteral("Fanta Traoré")),
                                  QStringLiteral("• disponibilites-1.png"),
                                  QStringLiteral("• disponibilites-2.png")}
                          .join(QLatin1Char('\n'));
    request.saveLabel = pickText(QStringLiteral("Enregistrer…"), QStringLiteral("Guardar…"));
    request.copyLabel = pickText(QStringLiteral("Copier"), QStringLiteral("Copiar"));
    request.closeLabel = pickText(QStringLiteral("Fermer"), QStringLiteral("Cerrar"));
    request.canCopy = false; // two images: nothing one copy could hold
    const ui::DialogOptions options;
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        ui::Presenter(window).showDialog(new ShareChoiceDialog(request), options);
}

} // namespace

BRISQ_GALLERY_SCREEN(sharingSheet, "share-sheet", sharingSheet);
BRISQ_GALLERY_SCREEN_SHOWING(shareChoiceDialog, "share-choice", shareChoice, "shareChoiceTitle",
                             "shareChoicePreview", "shareClose", "shareCopy", "shareSave");
BRISQ_GALLERY_SCREEN(shareCustomization, "share-customization", customization);
BRISQ_GALLERY_SCREEN(shareExported, "share-exported-images", exportedImages);
