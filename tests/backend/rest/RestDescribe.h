#pragma once

// Compact text forms of parsed requests, so tables of cases can state what they expect.
#include "backend/gateway/rest/RestRequest.h"

namespace brisq::server::rest::test {

// `op(field,value)`, `in(field,[a|b])`, `is(field,null)`, `or(...)`, `and(...)`; a JSON path
// is written `col->key->>key`.
QString describe(const Condition &condition);
QString describe(const std::vector<Condition> &conditions); // joined with " & "

} // namespace brisq::server::rest::test
