#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace brisq::platform {

// One file to share: its bytes in memory, or a file on disk (path).
struct SharedFile {
    QString name; // file name offered when saving ("clients.csv")
    QString mimeType;
    QByteArray bytes;
    QString path;
};

struct ShareRequest {
    QString text;
    QList<SharedFile> files;
};

enum class ShareOutcome { Saved, Copied, Dismissed, Failed };

// Hands text and files to the user to keep or pass on. Answers when the user is done.
class ShareSheet : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<ShareOutcome> share(ShareRequest request) = 0;
};

} // namespace brisq::platform
