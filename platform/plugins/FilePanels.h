#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace brisq::platform {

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

    // The image picker: one image file chosen by the user, scaled down to maxWidth pixels
    // when wider and re-encoded as JPEG at quality (0-100). None when nothing was chosen or
    // the file is not a readable image.
    QCoro::Task<std::optional<QByteArray>> pickImage(QString title, int maxWidth, int quality);
    static std::optional<QByteArray> prepareImage(const QString &path, int maxWidth, int quality);
};

} // namespace brisq::platform
