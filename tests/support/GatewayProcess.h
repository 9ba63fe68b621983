#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace brisq::test {

// The gateway program `brisqueval-backend` started on this process's test database (attached
// to the run's cluster, on a free port), for tests that speak HTTP to it.
class GatewayProcess {
public:
    struct Options {
        // Sign-up waits for the e-mail confirmation (no session until then).
        bool requireEmailConfirmation = false;
        // Sign-ups and mails per client address (0: no limit), sign-ups from all addresses
        // together, and seconds between two mails to one address. Every test caller is
        // 127.0.0.1 and suites sign up many accounts, so test gateways lift these unless a
        // test sets them; the sign-in failure limit stays the program's.
        int maxSignUps = 0;
        int maxTotalSignUps = 0;
        int maxMails = 0;
        int mailIntervalSeconds = 0;
        // More command-line options (limits set low for a test).
        QStringList extraArguments = {};
    };

    GatewayProcess();
    explicit GatewayProcess(Options options);
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess &) = delete;
    GatewayProcess &operator=(const GatewayProcess &) = delete;

    // The process-wide gateway with default options, started on first use.
    static GatewayProcess &shared();
    // The gateway program this build made.
    static QString gatewayProgram();

    // Starts the program and reads its JSON line. Empty on success, else the reason.
    QString start();
    // SIGTERM, then waits; returns the exit code (-1 when it crashed or did not stop).
    int stop();
    bool isRunning() const;

    QUrl url() const { return m_url; }
    QString anonKey() const { return m_anonKey; }
    // The first line the program printed, as printed.
    QByteArray readyLine() const { return m_readyLine; }
    // Read from the cluster's key file (tests only: these never leave the machine).
    QString serviceRoleKey() const;
    QByteArray jwtSecret() const;
    // Where the program writes its e-mails.
    QString outboxDir() const { return m_outbox.path(); }
    // Where the program keeps stored objects' bytes.
    QString storageDir() const { return m_storage.path(); }

private:
    Options m_options;
    std::unique_ptr<QProcess> m_process;
    QTemporaryDir m_outbox;
    QTemporaryDir m_storage;
    QUrl m_url;
    QString m_anonKey;
    QByteArray m_readyLine;
};

} // namespace brisq::test
