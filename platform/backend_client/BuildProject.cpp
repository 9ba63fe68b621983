#include "platform/backend_client/BuildProject.h"

#ifndef BRISQ_SUPABASE_URL
#define BRISQ_SUPABASE_URL ""
#endif
#ifndef BRISQ_SUPABASE_ANON_KEY
#define BRISQ_SUPABASE_ANON_KEY ""
#endif

namespace brisq::backend {

std::optional<ProjectConfig> buildProject()
{
    // The environment (development) wins over the build when it names both.
    const QString envUrl = qEnvironmentVariable("BRISQ_SUPABASE_URL").trimmed();
    const QString envKey = qEnvironmentVariable("BRISQ_SUPABASE_ANON_KEY").trimmed();
    if (!envUrl.isEmpty() && !envKey.isEmpty())
        return ProjectConfig{QUrl(envUrl), envKey};
    const QString url = QStringLiteral(BRISQ_SUPABASE_URL).trimmed();
    const QString key = QStringLiteral(BRISQ_SUPABASE_ANON_KEY).trimmed();
    if (url.isEmpty() || key.isEmpty())
        return std::nullopt;
    return ProjectConfig{QUrl(url), key};
}

} // namespace brisq::backend
