#pragma once

// The texts of the availability sharing: the day, the count of free slots, the labels an
// exported image carries and the line shared with it, and the sharing sheets' labels, in the
// interface language.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/sharing/AvailabilityShareChoice.h"

#include <QDate>
#include <QString>

#include <span>

namespace brisq::app::share_sheet_text {

// The day as the sheet and the images write it ("lundi 14 décembre 2026").
QString dayLabel(QDate day);
// No free slot on that day, naming it.
QString noSlotsOn(const QString &dayLabel);
// "3 créneaux disponibles" (count of one or more).
QString slotCount(int count);
// The free slots could not be read.
QString slotsUnreadable();
// The business name when there is none ("Mon organisation" / "Mi negocio").
QString defaultBusinessName();
// The chosen service's name ("Service" when it has none); with no service chosen, every
// service.
QString serviceLabel(const shared::ShareSlotRequest &request);
// Who the image is for: for a staff member sharing their own slots, their name; for the owner
// sharing a staff member's, that person's name, else the business name; otherwise the
// business name. Each falls back on a generic word.
QString providerLabel(const shared::AvailabilityShareContext &context,
                      const shared::AvailabilityShareChoice &choice, const QString &ownName,
                      const QString &businessName);
// A catalogue's label in the interface language.
QString labelOf(const shared::ShareLabel &label);
// A decoration's label ("Cercles", ...; "Épuré" for "none" and any unknown one).
QString decorationLabel(const QString &id);
// The sample service and provider of the customisation's preview.
QString sampleService();
QString sampleProvider();

// The line shared with the images.
QString shareText(const QString &dayLabel, const QString &providerLabel);
// The file name of the exported image of page `page` (from 1): "disponibilites-1.png".
QString imageFileName(int page);
// The confirmation once `count` images were saved ("Image enregistrée", "2 images
// enregistrées"), or the one image copied.
QString imagesSavedText(int count);
QString imageCopiedText();

// The sharing screens' labels and messages
QString imageNotCreatedText();        // "L'image n'a pas pu être créée. Réessayez."
QString appearanceNotReadText();      // "L'apparence de l'image n'a pas pu être lue...."
QString imagesNotSharedText();        // "Les images n'ont pas pu être partagées. Rées..."
QString shareAvailabilityTitle();     // "Partager mes disponibilités"
QString customiseAppearanceLabel();   // "Personnaliser l'apparence de l'image"
QString previewLabel();               // "Aperçu"
QString computingSlotsText();         // "Calcul des créneaux…"
QString automaticColourLabel();       // "Automatique"
QString customiseImageTitle();        // "Personnaliser l'image"
QString formatHeading();              // "FORMAT"
QString myStylesHeading();            // "MES STYLES"
QString myStylesHint();               // "Enregistrez un style pour le retrouver d'un..."
QString saveStyleLabel();             // "Enregistrer ce style"
QString themeHeading();               // "THÈME"
QString styleHeading();               // "STYLE"
QString intensityLabel();             // "Intensité"
QString intensityResetTooltip();      // "Revenir à l'intensité automatique"
QString subtleLabel();                // "Discret"
QString boldLabel();                  // "Affirmé"
QString mainBackgroundLabel();        // "Fond principal"
QString textColourLabel();            // "Texte"
QString slotsColourLabel();           // "Créneaux"
QString colourResetTooltip();         // "Revenir à la couleur automatique"
QString styleColourLabel();           // "Style"
QString styleColourResetTooltip();    // "Revenir à la couleur automatique du style"
QString contrastColourResetTooltip(); // "Revenir à la couleur automatique du contrast..."
QString coloursHeading();             // "COULEURS"
QString useBrandColoursLabel();       // "Reprendre mes couleurs de marque"
QString typographyHeading();          // "TYPOGRAPHIE"
QString textsHeading();               // "TEXTES"
QString sectionTitleLabel();          // "Titre de section"
QString footerTextLabel();            // "Texte footer"
QString optionsHeading();             // "OPTIONS"
QString showSalonNameLabel();         // "Afficher le nom du salon"
QString showSalonPhotoLabel();        // "Afficher la photo du salon"
QString showServiceLabel();           // "Afficher le service"
QString showBookingTextLabel();       // "Afficher le texte de réservation"
QString slotsPerImageSuffix();        // " créneaux par image"
QString noBrandColourText();          // "Aucune couleur de marque enregistrée dans vo..."
QString styleLimitText();             // "Vous avez atteint 12 styles. Supprimez-en un..."
QString nameStyleTitle();             // "Nommer ce style"
QString myStylePrefix();              // "Mon style "
QString styleNamePlaceholder();       // "Sobre, Promotions, Été…"
QString styleSavedText();             // "Style « %1 » enregistré"
QString styleNotSavedText();          // "Le style n'a pas pu être enregistré. Réessay..."
QString styleAppliedText();           // "Style « %1 » appliqué"
QString deleteStyleQuestion();        // "Supprimer « %1 » ?"
QString styleRemovedText();           // "Le style est retiré de votre bibliothèque. L..."
QString appearanceNotSavedText();     // "L'apparence n'a pas pu être enregistrée. Rée..."
QString pageOfText();                 // "Page %1/%2"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::share_sheet_text
