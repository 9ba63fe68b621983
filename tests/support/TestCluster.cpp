#include "tests/support/TestCluster.h"

namespace brisq::test {

server::Cluster testCluster()
{
    return server::Cluster({QStringLiteral(BRISQ_TEST_CLUSTER_DIR), false});
}

} // namespace brisq::test
