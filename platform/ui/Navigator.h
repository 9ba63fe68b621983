#pragma once

#include "platform/ui/ResultSlot.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStackedLayout>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace brisq::ui {

// Builds the page of a named route from the route's argument. The navigator owns the page.
using RouteFactory = std::function<QWidget *(const QVariant &argument)>;

struct RouteOptions {
    bool fade = false; // the page fades in when it is pushed
    qint64 fadeMs = 250;
};

// A stack of pages. The application has one root navigator with named routes; a section of
// the workspace may hold a nested navigator of its own, so what it opens stays inside it.
// Pages are QWidgets; the top one is shown, the others keep their state underneath.
//
//   auto result = co_await Navigator::of(this)->push(QStringLiteral("/client"), id);
//   ...
//   Navigator::of(this)->pop(QVariant(true)); // inside the pushed page
//
// push() resolves with the value given to pop(); a page removed in any other way (replace,
// clear-and-push, pop-to-root, the navigator's destruction) resolves with no value.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    void addRoute(const QString &name, RouteFactory factory, RouteOptions options = {});
    bool hasRoute(const QString &name) const { return m_routes.contains(name); }

    // Unknown names are a programming error: a warning, nothing pushed, no value.
    QCoro::Task<QVariant> push(const QString &name, const QVariant &argument = {});
    QCoro::Task<QVariant> pushPage(QWidget *page, RouteOptions options = {});
    // The top page makes way for the named one (it resolves with no value).
    QCoro::Task<QVariant> replace(const QString &name, const QVariant &argument = {});
    // The top page makes way for the given one, registered under `name`. With a fade, the
    // outgoing page stays painted (inert) under the incoming one until the fade ends.
    QCoro::Task<QVariant> replacePage(const QString &name, QWidget *page,
                                      RouteOptions options = {});
    // Every page goes, then the named one becomes the only page.
    QCoro::Task<QVariant> clearAndPush(const QString &name, const QVariant &argument = {});

    // Removes the top page at once, without asking its leave guard. False at the root.
    bool pop(const QVariant &result = {});
    // What a back button or Escape does: asks the top page's leave guard first.
    QCoro::Task<bool> maybePop(QVariant result = {});
    void popToRoot();

    int depth() const { return int(m_entries.size()); }
    bool canPop() const { return m_entries.size() > 1; }
    QWidget *currentPage() const;
    QString currentRouteName() const;

    // The nearest navigator holding the widget, and the outermost one.
    static Navigator *of(const QWidget *widget);
    static Navigator *rootOf(const QWidget *widget);

Q_SIGNALS:
    void currentChanged();

private:
    struct Entry {
        QString name;
        QPointer<QWidget> page;
        ResultSlot result;
    };
    QCoro::Task<QVariant> pushEntry(const QString &name, QWidget *page, RouteOptions options);
    QWidget *build(const QString &name, const QVariant &argument, RouteOptions *options) const;
    void removeEntry(qsizetype index, const QVariant &result);
    void keepUnderFade(QWidget *page, qint64 fadeMs);
    void showTop();
    static QCoro::Task<QVariant> awaitResult(ResultSlot slot);

    struct Route {
        RouteFactory factory;
        RouteOptions options;
    };
    QHash<QString, Route> m_routes;
    QList<Entry> m_entries;
    QStackedLayout *m_stack;
};

} // namespace brisq::ui
