/*
 * Shows Qt file dialogs for opening one or several files, saving a file and choosing a folder,
 * each awaited through openDialog without blocking. Each public panel first checks a process-wide
 * queue of prepared answers and returns the next one without opening a window; openFiles reads its
 * own queue of lists, and the other three share one queue. Dialogs start in the folder startFolder
 * picks, depending on whether the request looks like it concerns images, and are deleted once
 * their answer is read.
 */
#include "platform/plugins/ui/DialogFilePanels.h"

#include "platform/plugins/ui/DialogAwait.h"
#include "platform/plugins/ui/LocalisedFileList.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QQueue>
#include <QStandardPaths>

#include <algorithm>

namespace brisq::platform {

namespace {

QQueue<std::optional<QString>> &queuedAnswers()
{
    // Function-local statics shared by every instance, since the queue methods are static; entries
    // stay until they are consumed or clearAnswers() runs.
    static QQueue<std::optional<QString>> answers;
    return answers;
}

QQueue<QStringList> &queuedFileLists()
{
    static QQueue<QStringList> answers;
    return answers;
}

QCoro::Task<std::optional<QString>> run(QFileDialog *dialog)
{
    // The dialog may be destroyed during the await, for instance when its parent window closes, so
    // it is only touched through this guard.
    QPointer<QFileDialog> guard(dialog);
    const int result = co_await openDialog(dialog);
    std::optional<QString> answer;
    // Only an accepted dialog with a selection gives an answer, and only its first selected path;
    // cancelling or destruction gives none.
    if (guard && result == QDialog::Accepted && !guard->selectedFiles().isEmpty())
        answer = guard->selectedFiles().constFirst();
    // The dialog was created with new under a parent that may be null, so it is deleted here
    // rather than left to its parent.
    if (guard)
        guard->deleteLater();
    co_return answer;
}

} // namespace

QString DialogFilePanels::startFolder(bool images)
{
    // The user's own folders, never the program's working folder: Pictures for images, then
    // Documents, then the home folder, whichever exists first.
    QList<QStandardPaths::StandardLocation> places;
    if (images)
        places.append(QStandardPaths::PicturesLocation);
    places.append({QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation});
    // With images false only Documents and Home are tried; a Documents path that is missing on
    // disk is skipped in favour of Home.
    for (const QStandardPaths::StandardLocation place : std::as_const(places)) {
        const QString folder = QStandardPaths::writableLocation(place);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

namespace {

QFileDialog *makeDialog(const QString &title, bool images)
{
    // The active window may be null, in which case the dialog becomes a top-level window.
    auto *dialog = new QFileDialog(QApplication::activeWindow(), title);
    dialog->setDirectory(DialogFilePanels::startFolder(images));
    // Qt's own dialog lists dates and sizes in the application's language (a desktop's dialog
    // keeps its own words and ignores this).
    dialog->setProxyModel(new LocalisedFileList(dialog));
    return dialog;
}

bool namesImages(const QStringList &nameFilters)
{
    // A plain case-sensitive substring test: "Images (*.png *.jpg)" counts, while "*.jpeg" or
    // "*.PNG" alone do not.
    return std::any_of(nameFilters.cbegin(), nameFilters.cend(), [](const QString &filter) {
        return filter.contains(QLatin1String("*.png")) || filter.contains(QLatin1String("*.jpg"));
    });
}

} // namespace

void DialogFilePanels::queueAnswer(std::optional<QString> answer)
{
    queuedAnswers().enqueue(std::move(answer));
}

void DialogFilePanels::queueFilesAnswer(QStringList answer)
{
    queuedFileLists().enqueue(std::move(answer));
}

void DialogFilePanels::clearAnswers()
{
    queuedAnswers().clear();
    queuedFileLists().clear();
}

QCoro::Task<QStringList> DialogFilePanels::openFiles(QString title, QStringList nameFilters)
{
    // A queued list is returned without a dialog, even an empty one, which stands for a cancelled
    // panel.
    if (!queuedFileLists().isEmpty())
        co_return queuedFileLists().dequeue();
    QFileDialog *dialog = makeDialog(title, namesImages(nameFilters));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (!nameFilters.isEmpty())
        dialog->setNameFilters(nameFilters);
    // run() is not used here because every selected file is wanted, not just the first.
    QPointer<QFileDialog> guard(dialog);
    const int result = co_await openDialog(dialog);
    QStringList chosen;
    if (guard && result == QDialog::Accepted)
        chosen = guard->selectedFiles();
    if (guard)
        guard->deleteLater();
    co_return chosen;
}

QCoro::Task<std::optional<QString>> DialogFilePanels::openFile(QString title,
                                                               QStringList nameFilters)
{
    // Each queued answer serves one call; a queued nullopt acts as a cancelled panel.
    if (!queuedAnswers().isEmpty())
        co_return queuedAnswers().dequeue();
    QFileDialog *dialog = makeDialog(title, namesImages(nameFilters));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!nameFilters.isEmpty())
        dialog->setNameFilters(nameFilters);
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> DialogFilePanels::saveFile(QString title, QString suggestedName,
                                                               QStringList nameFilters)
{
    if (!queuedAnswers().isEmpty())
        co_return queuedAnswers().dequeue();
    // "shot.PNG" counts as an image name because this suffix test ignores case, unlike
    // namesImages().
    const bool image = suggestedName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
                       || suggestedName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    QFileDialog *dialog = makeDialog(title, image || namesImages(nameFilters));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!nameFilters.isEmpty())
        dialog->setNameFilters(nameFilters);
    // Puts the suggested name in the name field, inside the start folder.
    dialog->selectFile(suggestedName);
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> DialogFilePanels::chooseFolder(QString title)
{
    if (!queuedAnswers().isEmpty())
        co_return queuedAnswers().dequeue();
    // Folders are asked for to save shared images in.
    QFileDialog *dialog = makeDialog(title, true);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    co_return co_await run(dialog);
}

} // namespace brisq::platform
