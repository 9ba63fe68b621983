#include "apps/pro/tour/TourProgress.h"

#include "platform/plugins/Plugins.h"
#include "platform/plugins/Preferences.h"
#include "shared_lib/constants/PreferenceKeys.h"

namespace brisq::app::TourProgress {

namespace prefs = shared::prefs;

namespace {

QString tourKey(const QString &tourId)
{
    return QString(prefs::coach_seen_prefix) + tourId;
}

QString sectionKey(int section)
{
    return QString(prefs::coach_tab_seen_prefix) + QString::number(section);
}

} // namespace

bool isTourSeen(const QString &tourId)
{
    return platform::Plugins::preferences()->getBool(tourKey(tourId));
}

void markTourSeen(const QString &tourId)
{
    platform::Plugins::preferences()->setBool(tourKey(tourId), true);
}

bool isSectionSeen(int section)
{
    return platform::Plugins::preferences()->getBool(sectionKey(section));
}

void markSectionSeen(int section)
{
    platform::Plugins::preferences()->setBool(sectionKey(section), true);
}

bool isMasterDone()
{
    return platform::Plugins::preferences()->getBool(QString(prefs::coach_master_done));
}

void markMasterDone()
{
    platform::Plugins::preferences()->setBool(QString(prefs::coach_master_done), true);
}

} // namespace brisq::app::TourProgress
