#pragma once

#include <QtGlobal>

namespace brisq::server::rest {

// How deep `or=`/`and=` groups may nest: `or=(a.eq.1,and(b.eq.2,c.eq.3))` is 2 deep. The
// grammar reads groups recursively, so this bounds its stack as well as the statement.
constexpr int kMaxLogicDepth = 32;

// The query string of one request, in bytes as sent (percent-encoded).
constexpr qsizetype kMaxQueryBytes = 16 * 1024;

// Items of one `select`; each column at most once, `*` at most once.
constexpr int kMaxSelectItems = 100;

// The JSON body of one reply. The database measures it before sending it, so a larger one
// never reaches the gateway's memory: it is refused (413) and a write is undone.
constexpr qint64 kMaxReplyBytes = 8 * 1024 * 1024;

} // namespace brisq::server::rest
