#pragma once

// The words of the client directory, its export and the new-clients list in the language in
// force.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/clients/ClientDirectory.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <span>

namespace brisq::app::clients {

QString directoryTitle();           // "Mes clients"
QString clientCountText(int count); // "3 clients" / "1 cliente"
QString segmentFilterTooltip();
QString noClientYetText();
QString searchHint();
QString closeLabel();
QString sortLabel(); // "Classer par", shown in capitals
QString sortName(shared::DirectorySort sort);
QString orderTooltip();
QString exportLabel();
QString segmentsLabel(); // "Segments": opens the salon's segments page
QString noMatchText();
QString segmentsHeading();
QString allSegmentsLabel();
QString segmentLabel(shared::ClientSegment segment);
QStringList tableColumns(); // Client, Fidélité, RDV, Dépensé, Dernier RDV
QString asideHintText();
QString totalSpentText();
QString averageBasketText();
QString openRecordLabel();
QString unknownClientName();              // "Client inconnu"
QString displayName(const QString &name); // the name, or "Client inconnu"
QString visitCountText(int count);        // "3 RDV" / "1 cita", "3 citas"
QString lastVisitText(std::optional<int> daysSince);
QString birthdayBadgeText(const shared::ClientBirthday &birthday); // "Anniv. 4 janv."

// The export.
QStringList exportHeader(const QString &currency);
QString nothingToExportText();
QString exportFailedText();
QString shareUnavailableText();

// The new-clients list.
QString newClientsTitle(bool forecast);
QString noNewClientText();
QString firstAppointmentText(const QDateTime &at); // "Premier RDV : 01 mars 2030 • 10:00"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> directoryCatalogueTexts();

} // namespace brisq::app::clients
