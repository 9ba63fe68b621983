#include "platform/plugins/crash/LocalCrashReporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <exception>
#include <execinfo.h>

namespace brisq::platform {

namespace {

std::atomic<LocalCrashReporter *> g_handlerOwner{nullptr};
QtMessageHandler g_previousMessageHandler = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
thread_local bool t_reporting = false; // a report that itself logs must not recurse

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LocalCrashReporter *owner = g_handlerOwner.load();
    if (owner && !t_reporting && (type == QtCriticalMsg || type == QtFatalMsg)) {
        t_reporting = true;
        const QString reason =
            type == QtFatalMsg ? QStringLiteral("qFatal") : QStringLiteral("qCritical");
        const QString where =
            context.file
                ? QStringLiteral(" (%1:%2)").arg(QString::fromUtf8(context.file)).arg(context.line)
                : QString();
        owner->recordError(reason, message + where, LocalCrashReporter::captureStack(), true);
        t_reporting = false;
    }
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

QString currentExceptionText()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return QStringLiteral("std::terminate without an active exception");
    try {
        std::rethrow_exception(current);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

[[noreturn]] void terminateHandler()
{
    if (LocalCrashReporter *owner = g_handlerOwner.load(); owner && !t_reporting) {
        t_reporting = true;
        owner->recordError(QStringLiteral("Uncaught exception"), currentExceptionText(),
                           LocalCrashReporter::captureStack(), true);
    }
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

} // namespace

LocalCrashReporter::LocalCrashReporter(const QString &folder, QObject *parent)
    : CrashReporter(parent)
    , m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
}

LocalCrashReporter::~LocalCrashReporter()
{
    uninstallErrorHandlers();
}

QString LocalCrashReporter::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/crash-reports");
}

void LocalCrashReporter::recordError(const QString &reason, const QString &error,
                                     const QString &stack, bool fatal)
{
    if (!m_enabled)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonObject report{
        {QStringLiteral("time"), now.toString(Qt::ISODateWithMs)},
        {QStringLiteral("fatal"), fatal},
        {QStringLiteral("reason"), reason},
        {QStringLiteral("error"), error},
        {QStringLiteral("stack"), stack},
        {QStringLiteral("application"), QCoreApplication::applicationName()},
        {QStringLiteral("version"), QCoreApplication::applicationVersion()},
        {QStringLiteral("system"), QSysInfo::prettyProductName()},
    };
    const QString name = QStringLiteral("%1-%2-%3.json")
                             .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")),
                                  fatal ? QStringLiteral("fatal") : QStringLiteral("nonfatal"),
                                  QUuid::createUuid().toString(QUuid::Id128).left(12));
    // A report must never fail its caller: problems are printed to stderr directly, because a
    // qWarning here could come back through the message handler.
    if (!QDir().mkpath(m_folder)) {
        fprintf(stderr, "crash report: cannot create %s\n", qPrintable(m_folder));
        return;
    }
    QSaveFile file(m_folder + QLatin1Char('/') + name);
    const QByteArray data = QJsonDocument(report).toJson(QJsonDocument::Indented);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        fprintf(stderr, "crash report: cannot write %s\n", qPrintable(file.fileName()));
}

void LocalCrashReporter::installErrorHandlers()
{
    LocalCrashReporter *previousOwner = g_handlerOwner.exchange(this);
    if (previousOwner)
        return; // the handlers are in place already; they now report here
    g_previousMessageHandler = qInstallMessageHandler(messageHandler);
    g_previousTerminate = std::set_terminate(terminateHandler);
}

void LocalCrashReporter::uninstallErrorHandlers()
{
    LocalCrashReporter *expected = this;
    if (!g_handlerOwner.compare_exchange_strong(expected, nullptr))
        return;
    qInstallMessageHandler(g_previousMessageHandler);
    std::set_terminate(g_previousTerminate);
    g_previousMessageHandler = nullptr;
    g_previousTerminate = nullptr;
}

QString LocalCrashReporter::captureStack()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return {};
    QStringList lines;
    for (int i = 1; i < count; ++i) // frame 0 is this function
        lines.append(QString::fromLocal8Bit(symbols[i]));
    free(symbols);
    return lines.join(QLatin1Char('\n'));
}

} // namespace brisq::platform
