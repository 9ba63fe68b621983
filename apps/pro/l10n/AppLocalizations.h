#pragma once

#include "apps/pro/l10n/messages/AccountMessages.h"
#include "apps/pro/l10n/messages/AgendaMessages.h"
#include "apps/pro/l10n/messages/CardActionMessages.h"
#include "apps/pro/l10n/messages/CommonMessages.h"
#include "apps/pro/l10n/messages/GalleryMessages.h"

#include <QString>

namespace brisq::app {

// The message catalogue: the parameterised and plural texts of the application, in French
// (AppLocalizationsFr) or Spanish (AppLocalizationsEs). Each area keeps its messages in a
// family of its own under l10n/messages/ (a class deriving virtually from MessageScope);
// adding an area's messages is a new family file and one base class below.
//
//   const AppLocalizations &l10n = AppLocalizationsX::l10n();
//   label->setText(l10n.galleryAddedPartial(added, max));
class AppLocalizations : public CommonMessages,
                         public AccountMessages,
                         public GalleryMessages,
                         public AgendaMessages,
                         public CardActionMessages {
public:
    // The catalogue in force (chosen by the market's language).
    static const AppLocalizations &current();
};

class AppLocalizationsFr final : public AppLocalizations {
public:
    QString localeName() const override { return QStringLiteral("fr"); }
};

class AppLocalizationsEs final : public AppLocalizations {
public:
    QString localeName() const override { return QStringLiteral("es"); }
};

// The catalogue of a locale ("fr", "fr_CI", "es-CR"...), chosen by its language: the French or
// Spanish one. Any other language has none: nullptr, and the error names the locale.
const AppLocalizations *lookupAppLocalizations(const QString &locale, QString *error = nullptr);

} // namespace brisq::app
