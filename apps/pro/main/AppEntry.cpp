#include "apps/pro/main/AppEntry.h"

#include "platform/backend_client/BuildProject.h"
#include "platform/local_backend/LocalBackendLauncher.h"
#include "shared_lib/backend/SupabaseConfig.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>

namespace brisq::app {

namespace {

// Until the start-up sequence takes this over (inside its own time limit).
constexpr std::chrono::seconds kLocalBackendLimit{30};

// Starts the local backend and hands its address to the backend configuration. The launcher
// belongs to the application object: the backend is left (and stopped when this was its last
// user) when the program ends.
QCoro::Task<void> startLocalBackend(QPointer<QLabel> status)
{
    auto *launcher = new platform::LocalBackendLauncher({}, QCoreApplication::instance());
    QString line;
    try {
        const backend::ProjectConfig project = co_await launcher->start(kLocalBackendLimit);
        SupabaseConfig::setProject(project);
        line = QStringLiteral("Local backend ready at %1").arg(project.url.toString());
    } catch (const std::exception &error) {
        line = QStringLiteral("Local backend failed: %1").arg(QString::fromUtf8(error.what()));
    }
    if (status)
        status->setText(line);
}

} // namespace

void appMain(QWidget *content, platform::PluginRegistry &registry)
{
    Q_UNUSED(registry);
    auto *layout = new QVBoxLayout(content);
    auto *placeholder = new QLabel(QStringLiteral("Brisqueval Pro"), content);
    placeholder->setObjectName(QStringLiteral("placeholderPage"));
    placeholder->setAlignment(Qt::AlignCenter);
    layout->addWidget(placeholder);

    auto *status = new QLabel(content);
    status->setObjectName(QStringLiteral("backendStatus"));
    status->setAlignment(Qt::AlignCenter);
    status->setWordWrap(true);
    layout->addWidget(status);
    if (const auto hosted = backend::buildProject()) {
        status->setText(QStringLiteral("Hosted backend at %1").arg(hosted->url.toString()));
        return;
    }
    status->setText(QStringLiteral("Local backend starting…"));
    startLocalBackend(status);
}

} // namespace brisq::app
