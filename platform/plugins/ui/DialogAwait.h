#pragma once

#include <QCoroTask>

class QDialog;

namespace brisq::platform {

// Opens the dialog window-modally (no nested event loop) and answers its result code once it
// is finished; QDialog::Rejected when it is destroyed before finishing (its window closed).
QCoro::Task<int> openDialog(QDialog *dialog);

} // namespace brisq::platform
