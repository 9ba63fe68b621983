/*
 * Builds the message shown when only part of a batch of gallery photos could be added.
 */
#include "apps/pro/l10n/messages/GalleryMessages.h"

namespace brisq::app {

QString GalleryMessages::galleryAddedPartial(int count, int max) const
{
    // plural gets the French then the Spanish singular and plural forms. In whichever form comes
    // back, %1 takes count and %2 takes max, for example 4 and 10.
    return plural(count,
                  {QStringLiteral("Seule %1 photo a pu être ajoutée (max %2)."),
                   QStringLiteral("Seules %1 photos ont pu être ajoutées (max %2).")},
                  {QStringLiteral("Solo se pudo añadir %1 foto (máx %2)."),
                   QStringLiteral("Solo se pudieron añadir %1 fotos (máx %2).")})
        .arg(count)
        .arg(max);
}

} // namespace brisq::app
