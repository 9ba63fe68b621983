#pragma once

// Pieces the profile tab's header and the desktop page's header band share.
#include "shared_lib/profile/ProfileSummary.h"

#include <QString>

class QLabel;
class QWidget;

namespace brisq::app::profile {

// The tab's photo: the photo link in a circle of the given diameter, a person icon without
// one; for a staff member with an owner photo, the owner's small photo ringed on the lower
// right corner.
QWidget *tabAvatar(const shared::ProfileSummary &summary, int diameter, QWidget *parent);

// The desktop page's photo: the photo link, else the owner's; initials of the displayed name
// when there is neither or it cannot load.
QWidget *desktopAvatar(const shared::ProfileSummary &summary, const QString &displayedName,
                       int diameter, QWidget *parent);

// The star and "4.5 · 12 avis" line; null for a rating of 0.
QWidget *ratingLine(const shared::ProfileSummary &summary, QWidget *parent);

// The role badge ("Propriétaire", "Collaborateur", "Employé"), on both layouts.
QWidget *roleBadge(const shared::ProfileSummary &summary, QWidget *parent);

} // namespace brisq::app::profile
