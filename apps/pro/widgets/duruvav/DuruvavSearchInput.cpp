#include "apps/pro/widgets/duruvav/DuruvavSearchInput.h"

namespace brisq::app {

DuruvavSearchInput::DuruvavSearchInput(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("duruvav_search"));
    setFrame(false);
}

} // namespace brisq::app
