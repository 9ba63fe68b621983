#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace brisq::server::rest {

// What the request builder may name: the tables, views and functions of schema `public`.
// Types are PostgreSQL's own spelling (format_type), used only as cast targets.
struct ColumnInfo {
    QString name;
    QString type;
    // The column's default as the database prints it (pg_get_expr), empty when none. The
    // database's own text, never a request's.
    QString defaultSql = {};
};

struct TableInfo {
    QString name;
    QList<ColumnInfo> columns;
    QStringList primaryKey;

    const ColumnInfo *column(const QString &columnName) const
    {
        for (const ColumnInfo &c : columns)
            if (c.name == columnName)
                return &c;
        return nullptr;
    }
};

struct FunctionArg {
    QString name;
    QString type;
    bool hasDefault = false;
};

// How a function's result becomes JSON: nothing, one value, an array of values, one object,
// an array of objects.
enum class ReturnShape { Void, Scalar, SetOfScalar, Composite, SetOfComposite };

struct FunctionInfo {
    QString name;
    QList<FunctionArg> args; // input arguments, in order
    ReturnShape shape = ReturnShape::Scalar;
    // The columns of each result row (Composite, SetOfComposite), which filters, order and
    // select on the result name.
    QList<ColumnInfo> resultColumns = {};
    bool isVolatile = true; // only the others may be called with GET
    // The database keeps this call's pace in a companion, `private.pace_<name>(jsonb)`, run
    // and committed before the call (RestHandler), so it counts whatever becomes of the call.
    bool paced = false;
};

struct Catalog {
    QHash<QString, TableInfo> tables;
    QHash<QString, QList<FunctionInfo>> functions; // overloads by name

    const TableInfo *table(const QString &name) const
    {
        const auto it = tables.constFind(name);
        return it == tables.cend() ? nullptr : &*it;
    }
};

} // namespace brisq::server::rest
