#pragma once

#include <QString>

#include <chrono>
#include <exception>
#include <string>

namespace brisq::backend {

// Every failure of the client is a BackendError; the subclasses tell which layer failed.
// The fields follow the services' error shape: HTTP status (0 when no reply came), a code
// ("23505", "invalid_credentials", "PGRST116"...), the message, details and hint.
// text() joins them into one readable line; what() returns it as UTF-8.
//
//   try { co_await client.from("appointments").insert(row).execute(); }
//   catch (const RestError &e) { if (e.code() == "23505") ... }
//   catch (const BackendError &e) { qWarning() << e.text(); }
class BackendError : public std::exception {
public:
    BackendError(QString message, int status = 0, QString code = {}, QString details = {},
                 QString hint = {});

    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QString &details() const { return m_details; }
    const QString &hint() const { return m_hint; }

    // "message (HTTP 409, code 23505, details ..., hint ...)", empty parts left out.
    QString text() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    int m_status;
    QString m_code;
    QString m_details;
    QString m_hint;
    std::string m_what;
};

// No usable reply: refused or lost connection, unknown host, reply cut off. Transient.
class NetworkError : public BackendError {
public:
    using BackendError::BackendError;
};

// A time limit ran out before the operation completed. Transient.
class TimeoutError : public BackendError {
public:
    explicit TimeoutError(std::chrono::milliseconds limit);
};

// A reply that is not what the protocol promises (malformed JSON, missing fields).
class ProtocolError : public BackendError {
public:
    using BackendError::BackendError;
};

// Authentication service refusals; code is the service's error code.
class AuthError : public BackendError {
public:
    using BackendError::BackendError;
};

// Tables and procedures: code is the database's SQLSTATE or the gateway's own code.
class RestError : public BackendError {
public:
    using BackendError::BackendError;
};

class StorageError : public BackendError {
public:
    using BackendError::BackendError;
};

// An edge function that did not answer with a success status.
class FunctionsError : public BackendError {
public:
    using BackendError::BackendError;
};

class RealtimeError : public BackendError {
public:
    using BackendError::BackendError;
};

// The text of any failure: text() for ours, what() for other exceptions.
QString errorText(const std::exception &error);
QString errorText(const std::exception_ptr &error);

} // namespace brisq::backend
