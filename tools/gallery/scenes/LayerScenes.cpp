// The layers of the UI foundation.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QPushButton>

using namespace brisq;
using brisq::app::pickText;

namespace {

QWidget *bookingContent()
{
    return gallery::sampleContent(
        pickText(QStringLiteral("Nouveau rendez-vous"), QStringLiteral("Nueva cita")),
        pickText(QStringLiteral("Choisissez le service, le jour et l'heure."),
                 QStringLiteral("Elige el servicio, el día y la hora.")),
        pickText(QStringLiteral("Enregistrer"), QStringLiteral("Guardar")));
}

void sheet(QWidget *w)
{
    gallery::backdropPage(w);
    (void)ui::Presenter(w).showSheet(bookingContent());
}

void draggableSheet(QWidget *w)
{
    gallery::backdropPage(w);
    ui::SheetOptions options;
    options.draggable = ui::SheetExtent{0.75, 0.5, 0.95};
    (void)ui::Presenter(w).showSheet(bookingContent(), options);
}

void confirmDialog(QWidget *w)
{
    gallery::backdropPage(w);
    (void)ui::Presenter(w).confirm({pickText(QStringLiteral("Quitter sans enregistrer ?"),
                                             QStringLiteral("¿Salir sin guardar?")),
                                    pickText(QStringLiteral("Vos modifications seront perdues."),
                                             QStringLiteral("Tus cambios se perderán.")),
                                    pickText(QStringLiteral("Quitter"), QStringLiteral("Salir")),
                                    pickText(QStringLiteral("Annuler"), QStringLiteral("Cancelar")),
                                    true});
}

void inputDialog(QWidget *w)
{
    gallery::backdropPage(w);
    (void)ui::Presenter(w).input(
        {pickText(QStringLiteral("Nom du style"), QStringLiteral("Nombre del estilo")),
         {},
         pickText(QStringLiteral("Été"), QStringLiteral("Verano")),
         {},
         QStringLiteral("OK"),
         pickText(QStringLiteral("Annuler"), QStringLiteral("Cancelar"))});
}

void snackBars(QWidget *w)
{
    gallery::backdropPage(w);
    (void)ui::Presenter(w).showSheet(bookingContent());
    ui::SnackBar bar;
    bar.text = pickText(QStringLiteral("Rendez-vous ajouté avec succès ✅"),
                        QStringLiteral("Cita añadida con éxito ✅"));
    bar.actionLabel = pickText(QStringLiteral("Voir"), QStringLiteral("Ver"));
    ui::Presenter(w).showSnackBar(bar);
}

void dangerSnackBar(QWidget *w)
{
    gallery::backdropPage(w);
    ui::Presenter(w).showSnackBar(
        pickText(QStringLiteral("Erreur : délai dépassé"), QStringLiteral("Error: tiempo agotado")),
        ui::SnackTone::Danger);
}

void popup(QWidget *w)
{
    gallery::backdropPage(w);
    auto *anchor = new QPushButton(pickText(QStringLiteral("Trier"), QStringLiteral("Ordenar")), w);
    anchor->setGeometry(32, 140, 160, 48);
    auto *menu = new QWidget;
    auto *layout = new QVBoxLayout(menu);
    layout->setContentsMargins(4, 4, 4, 4);
    for (const auto &item : {pickText(QStringLiteral("Par date"), QStringLiteral("Por fecha")),
                             pickText(QStringLiteral("Par client"), QStringLiteral("Por cliente")),
                             pickText(QStringLiteral("Par prix"), QStringLiteral("Por precio"))}) {
        auto *entry = new QPushButton(item, menu);
        entry->setProperty("variant", QStringLiteral("text"));
        layout->addWidget(entry);
    }
    ui::PopupOptions options;
    options.matchAnchorWidth = true;
    (void)ui::Presenter(w).showPopup(menu, anchor, options);
}

void sidePanel(QWidget *w)
{
    gallery::backdropPage(w);
    (void)ui::Presenter(w).showPanel(
        gallery::sampleContent(QStringLiteral("Notifications"),
                               pickText(QStringLiteral("Aucune nouvelle notification."),
                                        QStringLiteral("No hay notificaciones nuevas.")),
                               {}));
}

} // namespace

BRISQ_GALLERY_SCENE(sheet, "layer-sheet", 1000, 700, sheet);
BRISQ_GALLERY_SCENE(draggableSheet, "layer-sheet-draggable", 1000, 700, draggableSheet);
BRISQ_GALLERY_SCENE(confirm, "layer-dialog-confirm", 900, 600, confirmDialog);
BRISQ_GALLERY_SCENE(input, "layer-dialog-input", 900, 600, inputDialog);
BRISQ_GALLERY_SCENE(snack, "layer-snackbar-over-sheet", 900, 600, snackBars);
BRISQ_GALLERY_SCENE(dangerSnack, "layer-snackbar-danger", 900, 400, dangerSnackBar);
BRISQ_GALLERY_SCENE(popup, "layer-popup", 700, 500, popup);
BRISQ_GALLERY_SCENE(panel, "layer-side-panel", 1000, 600, sidePanel);
