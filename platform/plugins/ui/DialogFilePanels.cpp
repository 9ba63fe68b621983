#include "platform/plugins/ui/DialogFilePanels.h"

#include "platform/plugins/ui/DialogAwait.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QQueue>
#include <QStandardPaths>

namespace brisq::platform {

namespace {

QQueue<std::optional<QString>> &queuedAnswers()
{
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
    QPointer<QFileDialog> guard(dialog);
    const int result = co_await openDialog(dialog);
    std::optional<QString> answer;
    if (guard && result == QDialog::Accepted && !guard->selectedFiles().isEmpty())
        answer = guard->selectedFiles().constFirst();
    if (guard)
        guard->deleteLater();
    co_return answer;
}

QFileDialog *makeDialog(const QString &title)
{
    auto *dialog = new QFileDialog(QApplication::activeWindow(), title);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return dialog;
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
    if (!queuedFileLists().isEmpty())
        co_return queuedFileLists().dequeue();
    QFileDialog *dialog = makeDialog(title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (!nameFilters.isEmpty())
        dialog->setNameFilters(nameFilters);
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
    if (!queuedAnswers().isEmpty())
        co_return queuedAnswers().dequeue();
    QFileDialog *dialog = makeDialog(title);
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
    QFileDialog *dialog = makeDialog(title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!nameFilters.isEmpty())
        dialog->setNameFilters(nameFilters);
    dialog->selectFile(suggestedName);
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> DialogFilePanels::chooseFolder(QString title)
{
    if (!queuedAnswers().isEmpty())
        co_return queuedAnswers().dequeue();
    QFileDialog *dialog = makeDialog(title);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    co_return co_await run(dialog);
}

} // namespace brisq::platform
