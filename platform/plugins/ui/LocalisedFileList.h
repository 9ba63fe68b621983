#pragma once

// The file panel's list in the application's language. Qt's own dialog writes each file's date
// and size in the machine's locale (QLocale::system(): "16 Dec 2026" on an English machine
// under a French or Spanish interface); this proxy writes them in the default locale, which
// the application sets to its language.
#include <QIdentityProxyModel>

namespace brisq::platform {

class LocalisedFileList : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The columns of Qt's file system model whose text this list writes again.
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace brisq::platform
