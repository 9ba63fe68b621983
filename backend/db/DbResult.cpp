#include "backend/db/DbResult.h"

namespace brisq::server {

DbResult DbResult::failure(DbError error)
{
    DbResult result;
    result.m_error = std::move(error);
    return result;
}

DbValue DbResult::value(qsizetype row, qsizetype column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return std::nullopt;
    return m_rows.at(row).at(column);
}

DbValue DbResult::value(qsizetype row, const QString &column) const
{
    return value(row, columnIndex(column));
}

} // namespace brisq::server
