/*
 * Makes the replay-help icon button, with the Info icon and the localised replay label, under the
 * given parent.
 */
#include "apps/pro/tour/ReplayHelpButton.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/tour/TourTexts.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"

namespace brisq::app {

DuruvavButton *replayHelpButton(QWidget *parent)
{
    return new DuruvavIconButton(KitIcon::Info, tourtext::replayHelpLabel(), parent);
}

} // namespace brisq::app
