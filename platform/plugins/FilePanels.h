#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace brisq::platform {

// One picture the user chose: its file name and its prepared bytes (none when the file could
// not be read as an image).
struct PickedImage {
    QString name;
    std::optional<QByteArray> bytes;
};

// Open and save panels. Each call answers the chosen path, or none when the user cancels.
// nameFilters use Qt's form: "Images (*.png *.jpg)".
class FilePanels : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<std::optional<QString>> openFile(QString title,
                                                         QStringList nameFilters) = 0;
    virtual QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                                         QStringList nameFilters) = 0;
    virtual QCoro::Task<std::optional<QString>> chooseFolder(QString title) = 0;
    // Several files at once; empty when the user cancels. Panels that choose one file at a
    // time answer with that one.
    virtual QCoro::Task<QStringList> openFiles(QString title, QStringList nameFilters);

    // The image picker: one image file chosen by the user, scaled down to maxWidth pixels
    // when wider and re-encoded as JPEG at quality (0-100). None when nothing was chosen or
    // the file is not a readable image.
    QCoro::Task<std::optional<QByteArray>> pickImage(QString title, int maxWidth, int quality);
    // Several images, each scaled down to fit maxSize and re-encoded as JPEG at quality, in the
    // order chosen; empty when nothing was chosen.
    QCoro::Task<QList<PickedImage>> pickImages(QString title, QSize maxSize, int quality);
    // maxHeight 0: only the width is bounded.
    static std::optional<QByteArray> prepareImage(const QString &path, int maxWidth, int quality,
                                                  int maxHeight = 0);
};

} // namespace brisq::platform
