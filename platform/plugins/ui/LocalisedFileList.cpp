#include "platform/plugins/ui/LocalisedFileList.h"

#include <QFileSystemModel>
#include <QLocale>

namespace brisq::platform {

QVariant LocalisedFileList::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == dateColumn) {
        const QDateTime modified = files->lastModified(source);
        return modified.isValid() ? QLocale().toString(modified, QLocale::ShortFormat)
                                  : QString();
    }
    // A folder has no size to show, as in Qt's own list.
    if (index.column() == sizeColumn && !files->isDir(source))
        return QLocale().formattedDataSize(files->size(source));
    return QIdentityProxyModel::data(index, role);
}

} // namespace brisq::platform
