#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace brisq::server::rest {

// An error in PostgREST's shape: {"code", "details", "hint", "message"} with its HTTP status.
// `details` and `hint` are JSON null when absent.
struct RestError {
    int status = 400;
    QString code;
    QString message;
    std::optional<QString> details;
    std::optional<QString> hint;

    QByteArray toJson() const;

    // A malformed query string or header (PGRST100, 400).
    static RestError parse(const QString &message, const QString &details = {});
    // A body that is not the JSON the request needs (PGRST102, 400).
    static RestError body(const QString &message);
};

} // namespace brisq::server::rest
