#pragma once

#include <QtGlobal>

namespace brisq::server::rest {

// How deep `or=`/`and=` groups may nest: `or=(a.eq.1,and(b.eq.2,c.eq.3))` is 2 deep. The
// grammar reads groups recursively, so this bounds its stack as well as the statement.
constexpr int kMaxLogicDepth = 32;

// The query string of one request, in bytes as sent (percent-encoded).
constexpr qsizetype kMaxQueryBytes = 16 * 1024;

} // namespace brisq::server::rest
