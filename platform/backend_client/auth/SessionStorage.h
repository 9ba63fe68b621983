#pragma once

#include <QString>

namespace brisq::backend {

// Where the authentication client keeps the signed-in session between runs: text entries by
// key. The client does not own it: whoever sets the client up supplies one (the application
// its preferences) and keeps it alive as long as the client.
class SessionStorage {
public:
    virtual ~SessionStorage() = default;

    // The entry under the key; empty when there is none.
    virtual QString read(const QString &key) const = 0;
    virtual void write(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
};

} // namespace brisq::backend
