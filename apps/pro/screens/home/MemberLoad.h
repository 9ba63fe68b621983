#pragma once

#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace brisq::app {

// The workspace's read of the signed-in professional (role, owner id, full name). A failed
// read (after its own quick retries) is logged and tried again 5 s × the failures so far
// later, never more than 60 s apart, without limit, until one succeeds. Without a signed-in
// user it stops at once and tries no more.
class MemberLoad : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<QCoro::Task<std::optional<shared::ProMember>>()>;

    // reader: where the member comes from; empty: shared::fetchMember on the process's client.
    explicit MemberLoad(QObject *parent = nullptr, Reader reader = {});

    void start();
    int failures() const { return m_failures; }

    // The wait after the given number of consecutive failures: 5 s each, from 5 s to 60 s.
    static std::chrono::milliseconds retryDelay(int failures);

Q_SIGNALS:
    void loaded(const shared::ProMember &member);
    void noUser();

private:
    QCoro::Task<void> run();

    Reader m_reader;
    int m_failures = 0;
    bool m_running = false;
};

} // namespace brisq::app
