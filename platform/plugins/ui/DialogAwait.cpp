/*
 * Turns the end of a dialog into an awaitable result code by relaying its finished or destroyed
 * signal through a helper object.
 */
#include "platform/plugins/ui/DialogAwait.h"

#include <QCoroSignal>
#include <QDialog>

#include <memory>

namespace brisq::platform {

namespace {

// Outlives the dialog, so the awaiting coroutine always resumes.
class DialogWatch : public QObject {
    Q_OBJECT
public:
    explicit DialogWatch(QDialog *dialog)
    {
        // Connected before open() is called, so no result can be missed.
        connect(dialog, &QDialog::finished, this, &DialogWatch::done);
        connect(dialog, &QObject::destroyed, this, [this] { Q_EMIT done(QDialog::Rejected); });
    }

Q_SIGNALS:
    void done(int result);
};

} // namespace

QCoro::Task<int> openDialog(QDialog *dialog)
{
    // Unparented and owned by the coroutine frame, so it lives until the await completes.
    auto watch = std::make_unique<DialogWatch>(dialog);
    dialog->open();
    const int result = co_await qCoro(watch.get(), &DialogWatch::done);
    co_return result;
}

} // namespace brisq::platform

#include "DialogAwait.moc"
