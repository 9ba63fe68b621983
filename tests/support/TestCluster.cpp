#include "tests/support/TestCluster.h"

namespace brisq::test {

backend::Cluster testCluster()
{
    return backend::Cluster({QStringLiteral(BRISQ_TEST_CLUSTER_DIR), false});
}

} // namespace brisq::test
