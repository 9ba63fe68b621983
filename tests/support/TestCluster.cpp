/*
 * Gives the test cluster, opened from a data folder fixed when the tests are compiled.
 */
#include "tests/support/TestCluster.h"

namespace brisq::test {

QString testClusterDir()
{
    return QStringLiteral(BRISQ_TEST_CLUSTER_DIR);
}

server::Cluster testCluster()
{
    return server::Cluster({testClusterDir(), false});
}

} // namespace brisq::test
