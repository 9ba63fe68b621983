#include "apps/pro/main/StartupMarks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace brisq::app {

namespace {

// Watches every paint of the application for the first one inside the page; the line is
// printed from the event loop, once the frame holding that paint is complete.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget *page, QByteArray what)
        : QObject(page)
        , m_page(page)
        , m_what(std::move(what))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != m_page && !m_page->isAncestorOf(widget))
            return false;
        qApp->removeEventFilter(this);
        const QByteArray line = "brisq-startup " + m_what + "\n";
        QTimer::singleShot(0, this, [this, line] {
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fflush(stdout);
            deleteLater();
        });
        return false;
    }

private:
    QWidget *m_page;
    QByteArray m_what;
};

} // namespace

void markFirstFrame(QWidget *page, const char *what)
{
    static const bool wanted = qEnvironmentVariableIsSet("BRISQ_STARTUP_MARKS");
    static QSet<QByteArray> marked;
    if (!wanted || !page || marked.contains(what))
        return;
    marked.insert(what);
    new FirstFrameWatch(page, what);
}

} // namespace brisq::app
