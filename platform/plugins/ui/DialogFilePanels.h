#pragma once

#include "platform/plugins/FilePanels.h"

namespace brisq::platform {

// Open and save panels as Qt file dialogs over the active window (the desktop's own dialog
// through the portal where Qt has one).
//
// Test hook: queueAnswer() sets what the next calls answer, in order, without showing a
// panel; each queued answer serves one call (the several-files panel has its own queue).
class DialogFilePanels : public FilePanels {
    Q_OBJECT
public:
    using FilePanels::FilePanels;

    static void queueAnswer(std::optional<QString> answer);
    // What the next several-files panel answers (an empty list: cancelled).
    static void queueFilesAnswer(QStringList answer);
    static void clearAnswers();

    // Where the panels open: the user's Pictures folder for images, else Documents, else the
    // home folder, the first that exists.
    static QString startFolder(bool images);

    QCoro::Task<std::optional<QString>> openFile(QString title, QStringList nameFilters) override;
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                                 QStringList nameFilters) override;
    QCoro::Task<std::optional<QString>> chooseFolder(QString title) override;
    QCoro::Task<QStringList> openFiles(QString title, QStringList nameFilters) override;
};

} // namespace brisq::platform
