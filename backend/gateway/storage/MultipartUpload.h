#pragma once

#include "backend/common/Expected.h"
#include "backend/gateway/server/SpooledBody.h"

#include <QByteArray>
#include <QString>

namespace brisq::server::storage {

// Parts of one form: the client library sends two or three (the cache setting, metadata,
// the file); more is not a form we serve.
inline constexpr int kMaxFormParts = 16;
// What a form may add around its file (its other parts, their headers, the delimiters): its
// body may pass the bucket's size limit by this much.
inline constexpr qint64 kMaxFormOverheadBytes = 1024 * 1024;

// The file of a `multipart/form-data` upload (what the client library sends for a Blob or a
// File): the first part with a file name, and the form's `cacheControl` field.
struct MultipartFile {
    SpooledBodyPtr spooled; // the file part's bytes, written to a file beside the upload's
    QString contentType;    // the part's own Content-Type
    QString cacheControl;   // the `cacheControl` field, empty when none
};

// Whether a Content-Type announces a multipart form.
bool isMultipartForm(const QString &contentType);

// Reads the form from the upload's spooled file in chunks, once through (time linear in its
// size whatever its parts), writing the file part to a new file in `folder` as it goes:
// memory stays bounded whatever the upload's size. The reason when the body is not a
// well-formed form with a file, or has more than kMaxFormParts parts.
Expected<MultipartFile, QString> readMultipartUpload(const QString &contentType,
                                                     const SpooledBody &upload,
                                                     const QString &folder);

} // namespace brisq::server::storage
