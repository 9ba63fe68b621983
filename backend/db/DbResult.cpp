/*
 * Keeps a statement's outcome as raw bytes and decodes them to QString only when asked: rows()
 * decodes every value, value() decodes one, and bytes() hands back the stored QByteArray. An
 * out-of-range position, including the -1 that columnIndex gives for an unknown name, yields
 * std::nullopt, just as SQL NULL does.
 */
#include "backend/db/DbResult.h"

namespace brisq::server {

namespace {

DbValue decoded(const DbBytes &bytes)
{
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

} // namespace

DbResult DbResult::failure(DbError error)
{
    DbResult result;
    result.m_error = std::move(error);
    return result;
}

QList<DbRow> DbResult::rows() const
{
    QList<DbRow> out;
    out.reserve(m_rows.size());
    for (const QList<DbBytes> &row : m_rows) {
        DbRow text;
        text.reserve(row.size());
        for (const DbBytes &value : row)
            text.append(decoded(value));
        out.append(std::move(text));
    }
    return out;
}

DbBytes DbResult::bytes(qsizetype row, qsizetype column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return std::nullopt;
    return m_rows.at(row).at(column);
}

DbValue DbResult::value(qsizetype row, qsizetype column) const
{
    return decoded(bytes(row, column));
}

DbValue DbResult::value(qsizetype row, const QString &column) const
{
    return value(row, columnIndex(column));
}

} // namespace brisq::server
