#pragma once

namespace brisq::server {

// Raises this process's soft limit of open descriptors, at most to the hard limit, so that
// `connections` sockets fit beside what the rest of the program holds (database links, files,
// pipes). Answers how many connections fit: `connections`, or fewer when the hard limit is
// too low (said in the log). A server past its descriptor limit can no longer accept at all.
int fitConnectionsToDescriptorLimit(int connections);

} // namespace brisq::server
