// The words a person reads where they were wrong: a refusal in its own words (never a retry that
// cannot succeed), the system's texts as written, one language per text, the button a tour
// names; and one form of address throughout: "vous" in French, "tú" in Spanish.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/TextCatalogue.h"
#include "apps/pro/l10n/appointment_sheet/AppointmentSheetTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/market/MarketTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/l10n/staff/StaffTexts.h"
#include "apps/pro/l10n/stats/StatsTexts.h"
#include "apps/pro/l10n/today/TodayTexts.h"
#include "apps/pro/screens/staff/AddStaffSheet.h"
#include "apps/pro/tour/ScreenTours.h"
#include "shared_lib/services/BookingErrors.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace brisq;
using namespace brisq::app;

namespace {

// Leaves the process-wide language as a test found it.
struct WordingLanguageRestorer {
    // Always resets to "cr", whatever was set before; the tests assume that is where they started.
    ~WordingLanguageRestorer() { AppLanguage::instance()->setMarketId(QStringLiteral("cr")); }
};

// Sets the language first and only then calls the text, so the same accessor gives French for "ci"
// and Spanish for "cr".
QString inLanguage(const char *marketId, const std::function<QString()> &text)
{
    AppLanguage::instance()->setMarketId(QString::fromLatin1(marketId));
    return text();
}

QString reasonOf(shared::BookingStateError::Kind kind)
{
    // Wraps the error as an exception_ptr so failureReason takes it the same way as an error
    // caught from a failed booking call.
    return failureReason(std::make_exception_ptr(shared::BookingStateError(kind)));
}

// Step `index` of a screen tour: its title, or its body.
QString tourTitle(QLatin1StringView tour, int index)
{
    // QList::value gives a default-constructed step past the end, so a missing step reads as an
    // empty title instead of crashing.
    return ScreenTours::steps(tour).value(index).title;
}

QString tourBody(QLatin1StringView tour, int index)
{
    return ScreenTours::steps(tour).value(index).body;
}

} // namespace

TEST(Wording, EachTextReadsAsWritten)
{
    const WordingLanguageRestorer restore;
    using Kind = shared::BookingStateError::Kind;
    const struct {
        const char *what;
        // Held as a function so each text is built after the language is switched, never once in
        // whichever language was current.
        std::function<QString()> text;
        // The expected texts are UTF-8 literals, converted with fromUtf8 below so accented letters
        // compare correctly.
        const char *french;
        const char *spanish;
    } cases[] = {
        {"discount without a price", [] { return reasonOf(Kind::PriceNotSet); },
         "ce rendez-vous n'a pas encore de prix. Fixez d'abord son prix, puis appliquez la remise.",
         "esta cita aún no tiene precio. Fija primero su precio y luego aplica el descuento."},
        {"discount on a reward", [] { return reasonOf(Kind::DiscountOnLoyaltyReward); },
         "ce rendez-vous est une récompense de fidélité, aucune remise ne peut s'y ajouter.",
         "esta cita es una recompensa de fidelidad y no admite descuentos."},
        {"add sheet, time taken", &appointment_sheet::addTexts::overlap,
         "Ce créneau chevauche un rendez-vous déjà confirmé.",
         "Este horario se superpone con una cita ya confirmada."},
        {"edit sheet, time taken", &appointment_sheet::editTexts::slotTaken,
         "Ce créneau est déjà occupé par un autre rendez-vous de cet employé",
         "Este horario ya está ocupado por otra cita de este empleado"},
        {"invitation, another code",
         [] { return staff::AddStaffSheet::refusalMessage(QStringLiteral("invalid_role")); },
         "Erreur d'authentification (invalid_role)", "Error de autenticación (invalid_role)"},
        {"market not kept", &markettext::choiceNotSavedText,
         "Votre choix n'a pas pu être enregistré. Réessayez.",
         "No se pudo guardar tu elección. Inténtalo de nuevo."},
        {"preview rating", &profile::previewRatingSample, "★ 4,8 · 126 avis",
         "★ 4,8 · 126 reseñas"},
        {"shared image's file", [] { return share_sheet_text::imageFileName(1); },
         "disponibilites-1.png", "disponibilidad-1.png"},
        {"images saved", [] { return share_sheet_text::imagesSavedText(2); },
         "2 images enregistrées", "2 imágenes guardadas"},
        {"image saved", [] { return share_sheet_text::imagesSavedText(1); }, "Image enregistrée",
         "Imagen guardada"},
        {"buffer switch", &services::bufferTimeTitle, "Activer le temps de battement",
         "Activar tiempo intermedio"},
        {"buffer length", &services::bufferDurationLabel, "Durée du battement",
         "Duración del intermedio"},
        {"heat map", &statstext::calendarHeatmapHeading, "Carte de chaleur du calendrier",
         "Mapa de calor del calendario"},
        {"role subtitle", &staff::chooseRoleHint, "Choisissez le rôle du nouveau membre",
         "Elige el rol del nuevo miembro"},
        {"load failed", &common::loadFailedText,
         "Impossible de charger les données. Vérifiez votre connexion Internet et réessayez.",
         "No se pudieron cargar los datos. Revisa tu conexión a Internet e inténtalo de nuevo."},
        {"no position, title", &todaytext::positionTitle,
         "Votre organisation n'apparaît pas dans la découverte",
         "Tu negocio no aparece en la sección Descubrir"},
        {"no position, body", &todaytext::positionBody,
         "Ajoutez sa position pour être visible des clients autour de vous.",
         "Agrega tu ubicación para ser visible para los clientes cercanos."},
        {"no weekday", &services::selectOneDayText, "Sélectionnez au moins un jour",
         "Selecciona al menos un día"},
        {"before opening", [] { return todaytext::notStartedBody(QStringLiteral("09:00")); },
         "Votre journée commence à 09:00.", "Tu jornada empieza a las 09:00."},
        {"service form tour, group switch",
         [] { return tourTitle(ScreenTours::serviceForm, 1); }, "RDV collectif",
         "Cita colectiva"},
        {"loyalty tour, rewards", [] { return tourBody(ScreenTours::loyaltySettings, 3); },
         "Définissez une récompense par défaut, puis ajoutez des récompenses spécifiques à "
         "certains nombres de visites avec le bouton \"Ajouter\" : elles remplacent alors la "
         "récompense par défaut.",
         "Define una recompensa predeterminada y luego añade recompensas específicas para "
         "ciertos números de visitas con el botón \"Agregar\": estas reemplazan a la recompensa "
         "predeterminada."},
        {"loyalty tour, switch", [] { return tourBody(ScreenTours::loyaltySettings, 0); },
         "Activez ou désactivez le programme de fidélité pour vos clients.",
         "Activa o desactiva el programa de fidelidad para tus clientes."},
    };
    for (const auto &c : cases) {
        // Each case is read in French and then in Spanish; the order does not matter since each
        // read sets its own language.
        EXPECT_EQ(inLanguage("ci", c.text), QString::fromUtf8(c.french)) << c.what;
        EXPECT_EQ(inLanguage("cr", c.text), QString::fromUtf8(c.spanish)) << c.what;
    }
    // The tours name the buttons as they are labelled.
    EXPECT_TRUE(inLanguage("cr", [] { return tourBody(ScreenTours::loyaltySettings, 3); })
                    .contains(inLanguage("cr", &common::addLabel)));
    // The French tour step title must stay the same text as the group appointment switch it points
    // to.
    EXPECT_EQ(inLanguage("ci", [] { return tourTitle(ScreenTours::serviceForm, 1); }),
              inLanguage("ci", &services::groupAppointmentTitle));
}

// Every text of the catalogue and of the screen tours addresses the person one way: "vous" in
// French, "tú" in Spanish.
TEST(Wording, OneFormOfAddressPerLanguage)
{
    const WordingLanguageRestorer restore;
    // Unicode properties make word boundaries treat accented letters as letters, so words such as
    // "Vérifie" match whole. Matching is case-sensitive: "tu" only in lowercase, the imperatives
    // only capitalised.
    const QRegularExpression familiarFrench(
        QStringLiteral("\\b(tu|ton|ta|tes|toi|Choisis|Vérifie|réessaie|Ajoute|Active|Définis|"
                       "Sélectionne|Appuie|Saisis)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Formal Spanish markers; the informal forms such as "Agrega" or "Elige" match none of these
    // whole words.
    const QRegularExpression formalSpanish(
        QStringLiteral("\\b(usted|ustedes|Su negocio|Agregue|Seleccione|Ingrese|Verifique|Intente|"
                       "Elija|Pulse|Presione|Revise|Añada|Active|Defina|Toque)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Pairs a readable place name with the accessor, so a failure names the catalogue entry or
    // tour step it came from.
    QList<std::pair<QString, std::function<QString()>>> texts;
    for (const CatalogueFamily &family : textCatalogue()) {
        for (const CatalogueText &entry : family.texts)
            texts.append({QStringLiteral("%1.%2").arg(family.name, entry.name), entry.text});
    }
    for (const QLatin1StringView tour : ScreenTours::all()) {
        // Each tour step adds two texts, its title and its body.
        const int count = int(ScreenTours::steps(tour).size());
        for (int i = 0; i < count; ++i) {
            texts.append({QStringLiteral("%1 title %2").arg(tour).arg(i),
                          [tour, i] { return tourTitle(tour, i); }});
            texts.append({QStringLiteral("%1 body %2").arg(tour).arg(i),
                          [tour, i] { return tourBody(tour, i); }});
        }
    }
    // Guards against an empty catalogue or tour list, which would let the checks below pass with
    // nothing tested.
    ASSERT_GT(texts.size(), 100);
    for (const auto &[where, text] : texts) {
        const QString french = inLanguage("ci", text);
        const QString spanish = inLanguage("cr", text);
        // The failure message carries the offending text itself, so the word that matched can be
        // found without rerunning.
        EXPECT_FALSE(french.contains(familiarFrench)) << where.toStdString() << ": "
                                                      << french.toStdString();
        EXPECT_FALSE(spanish.contains(formalSpanish)) << where.toStdString() << ": "
                                                      << spanish.toStdString();
    }
}
