#include "tests/support/GatewayProcess.h"

#include "tests/support/ExitHooks.h"
#include "tests/support/TestCluster.h"
#include "tests/support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/prctl.h>

namespace brisq::test {

namespace {

QJsonObject clusterKeys()
{
    QFile file(testClusterDir() + QStringLiteral("/keys.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

GatewayProcess::GatewayProcess()
    : GatewayProcess(Options{})
{
}

GatewayProcess::GatewayProcess(Options options)
    : m_options(std::move(options))
{
}

GatewayProcess::~GatewayProcess()
{
    stop();
}

GatewayProcess &GatewayProcess::shared()
{
    static GatewayProcess *gateway = [] {
        auto *made = new GatewayProcess;
        if (const QString error = made->start(); !error.isEmpty())
            ADD_FAILURE() << "gateway: " << error.toStdString();
        atTestExit([made] { delete made; });
        return made;
    }();
    return *gateway;
}

QString GatewayProcess::gatewayProgram()
{
    return QStringLiteral(BRISQ_GATEWAY_PROGRAM);
}

QString GatewayProcess::start()
{
    if (isRunning())
        return {};
    TestDatabase &database = TestDatabase::instance();
    if (!m_outbox.isValid() || !m_storage.isValid())
        return QStringLiteral("no temporary folder for the outbox or the storage");
    QStringList arguments{QStringLiteral("--data"),    testClusterDir(),
                          QStringLiteral("--attach"),  database.name(),
                          QStringLiteral("--port"),    QStringLiteral("0"),
                          QStringLiteral("--outbox"),  m_outbox.path(),
                          QStringLiteral("--storage"), m_storage.path(),
                          QStringLiteral("--max-sign-ups"), QString::number(m_options.maxSignUps),
                          QStringLiteral("--max-total-sign-ups"),
                          QString::number(m_options.maxTotalSignUps),
                          QStringLiteral("--max-mails"), QString::number(m_options.maxMails),
                          QStringLiteral("--mail-interval"),
                          QString::number(m_options.mailIntervalSeconds)};
    if (m_options.requireEmailConfirmation)
        arguments << QStringLiteral("--require-email-confirmation");
    arguments << m_options.extraArguments;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its gateway holding CTest's output open (CTest would
    // wait for it and report a timeout instead of the crash).
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start(gatewayProgram(), arguments);
    if (!m_process->waitForStarted(10000))
        return QStringLiteral("cannot start the gateway: %1").arg(m_process->errorString());
    QDeadlineTimer deadline(15000);
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired())
            return QStringLiteral("the gateway printed no ready line");
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    m_readyLine = m_process->readLine().trimmed();
    const QJsonObject ready = QJsonDocument::fromJson(m_readyLine).object();
    m_url = QUrl(ready.value(QLatin1String("url")).toString());
    m_anonKey = ready.value(QLatin1String("anon_key")).toString();
    if (!m_url.isValid() || m_anonKey.isEmpty())
        return QStringLiteral("unexpected ready line: %1").arg(QString::fromUtf8(m_readyLine));
    return {};
}

bool GatewayProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

int GatewayProcess::stop()
{
    if (!m_process)
        return -1;
    if (m_process->state() == QProcess::Running) {
        ::kill(pid_t(m_process->processId()), SIGTERM);
        if (!m_process->waitForFinished(15000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
            m_process.reset();
            return -1;
        }
    }
    const int code = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    m_process.reset();
    return code;
}

QString GatewayProcess::serviceRoleKey() const
{
    return clusterKeys().value(QLatin1String("service_role_key")).toString();
}

QByteArray GatewayProcess::jwtSecret() const
{
    return clusterKeys().value(QLatin1String("jwt_secret")).toString().toUtf8();
}

} // namespace brisq::test
