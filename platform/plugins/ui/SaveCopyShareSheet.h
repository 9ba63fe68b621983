#pragma once

#include "platform/plugins/ShareSheet.h"

#include <QPointer>

namespace brisq::platform {

class FilePanels;

// Sharing on this platform, which has no share sheet: a small dialog that saves the files (or
// the text, when there is no file) to a place the user chooses, or copies the text, or the
// one image when a single image is shared, to the clipboard.
//
// Saving several files asks for a folder and writes each under its own name (directories in
// the names are ignored; an existing file is never overwritten: a number is added instead).
class SaveCopyShareSheet : public ShareSheet {
    Q_OBJECT
public:
    // filePanels: the panels that ask where to save; none for the registered ones (or plain
    // dialogs when none is registered). Not owned.
    explicit SaveCopyShareSheet(FilePanels *filePanels = nullptr, QObject *parent = nullptr);

    QCoro::Task<ShareOutcome> share(ShareRequest request) override;

    // Object names of the dialog's buttons, for tests.
    static const char *const saveButtonName;
    static const char *const copyButtonName;
    static const char *const closeButtonName;

private:
    QCoro::Task<ShareOutcome> save(ShareRequest request);
    FilePanels *filePanels();

    QPointer<FilePanels> m_filePanels;
    FilePanels *m_ownPanels = nullptr;
};

} // namespace brisq::platform
