#pragma once

// The export of the salon's whole client base (not the filtered list): the backend's export
// lines written as a CSV file, handed to the share plug-in, from which the user saves or
// copies it. The user hears of an empty base and of a failure; success says nothing.
#include <QCoroTask>
#include <QString>

class QWidget;

namespace brisq::app::clients {

// Runs the export for the salon; messages go over the anchor while it lives. True when the
// file reached the share plug-in (saved, copied or dismissed there).
QCoro::Task<bool> exportClientDirectory(QWidget *anchor, QString ownerId);

} // namespace brisq::app::clients
