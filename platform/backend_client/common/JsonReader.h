#pragma once

#include <QByteArrayView>
#include <QVariant>

#include <optional>

namespace brisq::backend::json {

// Reads one JSON document from UTF-8 bytes in a single pass, straight into the QVariant tree
// QJsonDocument::fromJson(...).toVariant() gives for it: lists, maps (the last of duplicate keys
// wins), QString, qlonglong for every number that is an integer within 64 bits (also "1.0" and
// "1e3"), double otherwise, bool, and null as a QVariant holding std::nullptr_t. Rows of one
// reply share their key strings.
//
// It only takes what is strictly well formed and plainly read the same way by QJsonDocument;
// anything else (malformed, nesting deeper than QJsonDocument allows, numbers that overflow or
// underflow, a byte-order mark, control characters or unknown escapes in strings, invalid UTF-8,
// an empty body) is nullopt, and the caller lets QJsonDocument decide and word the refusal.
std::optional<QVariant> readDirect(QByteArrayView bytes);

} // namespace brisq::backend::json
