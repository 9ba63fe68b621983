// The shared small widgets and the stock widgets under the generated style sheet.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/KitStyles.h"
#include "shared_lib/widgets/ErrorRetryView.h"
#include "shared_lib/widgets/SunLoader.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

using namespace brisq;
using brisq::app::pickText;

namespace {

// The options hold the title, the message, the retry label, an empty value and the compact flag;
// only the flag differs between the two scenes.
shared::ErrorRetryView::Options loadError(bool compact)
{
    return {app::common::loadFailedText(),
            pickText(QStringLiteral("Connexion au service perdue"),
                     QStringLiteral("Se perdió la conexión con el servicio")),
            pickText(QStringLiteral("Réessayer"), QStringLiteral("Reintentar")),
            {},
            compact};
}

void fill(QWidget *w, QWidget *child)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void errorFull(QWidget *w)
{
    fill(w, new shared::ErrorRetryView(loadError(false)));
}

// Unlike fill, this keeps the default margins, and the stretch pins the compact view to the top of
// the 200 px scene.
void errorCompact(QWidget *w)
{
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(new shared::ErrorRetryView(loadError(true)));
    layout->addStretch(1);
}

// The outer stretches centre three loaders: two at 48 and one at 96, each in its own theme colour.
void loaders(QWidget *w)
{
    const auto &c = app::AppThemeColors::of(w);
    auto *layout = new QHBoxLayout(w);
    layout->addStretch(1);
    layout->addWidget(new shared::SunLoader(c.sky, 48));
    layout->addWidget(new shared::SunLoader(c.accent, 48));
    layout->addWidget(new shared::SunLoader(c.ink, 96));
    layout->addStretch(1);
}

QLabel *styled(const QString &text, const app::st::FontStyle &font, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setFont(font.font());
    // The colour is set as a style-sheet rule built from the colour's name, while the font is set
    // directly.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// The grid holds rows 0 to 6, and the stretch on row 7 keeps them packed at the top.
void stockWidgets(QWidget *w)
{
    const auto &c = app::AppThemeColors::of(w);
    auto *grid = new QGridLayout(w);
    grid->setContentsMargins(32, 32, 32, 32);
    grid->setSpacing(16);
    grid->addWidget(styled(pickText(QStringLiteral("Réglages"), QStringLiteral("Ajustes")),
                           app::st::font::headline, c.ink),
                    0, 0, 1, 3);
    grid->addWidget(
        styled(QStringLiteral("SECTION · ") + gallery::sceneMarket().formatAmount(12500),
               app::st::font::labelLarge, c.textSecondary),
        1, 0, 1, 3);
    auto *filled =
        new QPushButton(pickText(QStringLiteral("Enregistrer"), QStringLiteral("Guardar")));
    auto *outlined =
        new QPushButton(pickText(QStringLiteral("Annuler"), QStringLiteral("Cancelar")));
    // Only the "variant" property tells these three buttons apart; the first has none.
    outlined->setProperty("variant", QStringLiteral("outlined"));
    auto *danger =
        new QPushButton(pickText(QStringLiteral("Supprimer"), QStringLiteral("Eliminar")));
    danger->setProperty("variant", QStringLiteral("danger"));
    grid->addWidget(filled, 2, 0);
    grid->addWidget(outlined, 2, 1);
    grid->addWidget(danger, 2, 2);
    auto *field = new QLineEdit;
    field->setPlaceholderText(
        pickText(QStringLiteral("Nom du client"), QStringLiteral("Nombre del cliente")));
    auto *error = new QLineEdit(QStringLiteral("07 00 00"));
    // The field holds a value and is flagged only through the "error" property.
    error->setProperty("error", true);
    grid->addWidget(field, 3, 0, 1, 2);
    grid->addWidget(error, 3, 2);
    auto *chip =
        new QPushButton(pickText(QStringLiteral("Coiffure"), QStringLiteral("Peluquería")));
    chip->setProperty("variant", QStringLiteral("chip"));
    // The first chip is checkable and checked, while the second is left unchecked and not
    // checkable.
    chip->setCheckable(true);
    chip->setChecked(true);
    auto *chip2 = new QPushButton(pickText(QStringLiteral("Ongles"), QStringLiteral("Uñas")));
    chip2->setProperty("variant", QStringLiteral("chip"));
    auto *check =
        new QCheckBox(pickText(QStringLiteral("Rappel SMS"), QStringLiteral("Recordatorio SMS")));
    check->setChecked(true);
    grid->addWidget(chip, 4, 0);
    grid->addWidget(chip2, 4, 1);
    grid->addWidget(check, 4, 2);
    auto *tabs = new QTabBar;
    tabs->addTab(pickText(QStringLiteral("Jour"), QStringLiteral("Día")));
    tabs->addTab(pickText(QStringLiteral("Semaine"), QStringLiteral("Semana")));
    tabs->addTab(pickText(QStringLiteral("Mois"), QStringLiteral("Mes")));
    grid->addWidget(tabs, 5, 0, 1, 3);
    auto *progress = new QProgressBar;
    progress->setValue(60);
    // The bar is fixed at 4 px high, showing 60%.
    progress->setFixedHeight(4);
    grid->addWidget(progress, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
}

} // namespace

BRISQ_GALLERY_SCENE(errorFull, "widget-error-retry-full", 600, 500, errorFull);
BRISQ_GALLERY_SCENE(errorCompact, "widget-error-retry-compact", 600, 200, errorCompact);
BRISQ_GALLERY_SCENE(loaders, "widget-sun-loader", 400, 160, loaders);
BRISQ_GALLERY_SCENE(stock, "theme-stock-widgets", 720, 520, stockWidgets);
