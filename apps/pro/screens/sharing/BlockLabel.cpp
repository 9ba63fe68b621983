/*
 * Builds the small heading set above each block of the sharing sheets, in the block-label font and
 * the palette's placeholder colour.
 */
#include "apps/pro/screens/sharing/BlockLabel.h"

#include "apps/pro/theme/SharingStyles.h"

#include <QLabel>

namespace brisq::app {

QLabel *sharingBlockLabel(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    heading->setFont(st::sharing.blockLabel.font());
    heading->setForegroundRole(QPalette::PlaceholderText);
    return heading;
}

} // namespace brisq::app
