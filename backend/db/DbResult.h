#pragma once

#include "backend/db/DbError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brisq::server {

// One value of a result: std::nullopt is SQL NULL, otherwise PostgreSQL's text form.
using DbValue = std::optional<QString>;
using DbRow = QList<DbValue>;
// The same as the server sent it (UTF-8), for values that go on as bytes (JSON bodies).
using DbBytes = std::optional<QByteArray>;

// A value of at least kRoomyValueBytes is stored with kValueHeadroom free bytes before its
// first one, so that a short prefix (a reply's HTTP head) put before the only copy with
// QByteArray::prepend fills that room instead of copying the value again.
inline constexpr qsizetype kRoomyValueBytes = 16 * 1024;
inline constexpr qsizetype kValueHeadroom = 1024;

// The outcome of one statement: either an error, or the column names and rows (text form),
// plus the number of rows a command touched. Values are kept as the server's bytes and
// decoded only when asked for as text.
class DbResult {
public:
    DbResult() = default;
    static DbResult failure(DbError error);

    bool ok() const { return !m_error.isError(); }
    const DbError &error() const { return m_error; }

    const QStringList &columns() const { return m_columns; }
    // Every row decoded to text.
    QList<DbRow> rows() const;
    qsizetype rowCount() const { return m_rows.size(); }
    // Rows inserted, updated or deleted by the command (0 for other statements).
    qint64 affectedRows() const { return m_affected; }
    // PostgreSQL's command tag ("INSERT 0 1", "COMMIT", "ROLLBACK"...).
    const QString &commandTag() const { return m_commandTag; }

    // The column's index, or -1.
    qsizetype columnIndex(const QString &name) const { return m_columns.indexOf(name); }
    // The value at (row, column); std::nullopt for NULL or when out of range.
    DbValue value(qsizetype row, qsizetype column) const;
    DbValue value(qsizetype row, const QString &column) const;
    // The value at (row, column) undecoded (shared, not copied).
    DbBytes bytes(qsizetype row, qsizetype column) const;
    // The first row's first column, or std::nullopt.
    DbValue scalar() const { return value(0, 0); }

private:
    friend class DbConnection;
    DbError m_error;
    QStringList m_columns;
    QList<QList<DbBytes>> m_rows;
    qint64 m_affected = 0;
    QString m_commandTag;
};

} // namespace brisq::server
