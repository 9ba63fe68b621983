#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace brisq::backend {

// A backend project: its address and its anonymous key (a public key, meant to ship with
// the program; what it may do is decided by the project's access rules).
struct ProjectConfig {
    QUrl url;
    QString anonKey;
};

// The project named by the build (CMake cache variables BRISQ_SUPABASE_URL and
// BRISQ_SUPABASE_ANON_KEY), or by the environment variables of the same names when both are
// set (for development). None when neither names one: the program then runs against the
// local backend it starts itself.
//
//   if (auto project = buildProject()) connectTo(project->url, project->anonKey);
std::optional<ProjectConfig> buildProject();

} // namespace brisq::backend
