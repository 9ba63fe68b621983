#pragma once

// Every text the chat view shows; the application fills them in the user's language.
#include <QString>

namespace brisq::shared {

struct ChatStrings {
    QString inputHint;        // hint of the text field
    QString sendLabel;        // tooltip of the send button
    QString attachPhoto;      // tooltip of the photo button
    QString photoLabel;       // accessible name of a photo bubble
    QString archivedNotice;   // instead of the composer, for good
    QString closedNotice;     // instead of the composer while the chat is closed
    QString rateLimited;      // a message limit refused the message
    QString photoLimit;       // a photo limit refused the photo
    QString reportTitle;      // report dialog title and its confirm button
    QString reportReasonHint; // hint of the reason field
    QString reportSent;
    QString sendFailed; // any other send or report failure
    QString cancelLabel;
    QString emptyThread;       // no message yet, and the user may write
    QString emptyClosedThread; // no message yet, and the chat takes none (closed or archived)
    QString loadingThread;     // until the thread's first rows have come
    QString threadFailed;      // the thread could not be read
    QString retryLabel;
};

} // namespace brisq::shared
