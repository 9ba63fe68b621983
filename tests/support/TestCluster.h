#pragma once

#include "backend/cluster/Cluster.h"

#include <QString>

namespace brisq::test {

// The one cluster CTest starts for a run (fixture "backend_cluster") and the migrated template
// every test database is cloned from.
server::Cluster testCluster();
// That cluster's data folder.
QString testClusterDir();
inline constexpr const char *kTemplateDatabase = "brisq_template";
inline constexpr const char *kTestDatabasePrefix = "brisq_t_";

} // namespace brisq::test
