#include "platform/plugins/geolocation/QtGeolocation.h"

#include <QCoroSignal>
#include <QGeoPositionInfoSource>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace brisq::platform {

namespace {

// One position request: finishes once, with the first of a position, an error or the time
// limit.
class PositionRequest : public QObject {
    Q_OBJECT
public:
    PositionRequest(QGeoPositionInfoSource *source, std::chrono::milliseconds limit)
    {
        connect(source, &QGeoPositionInfoSource::positionUpdated, this,
                [this](const QGeoPositionInfo &info) {
                    const QGeoCoordinate c = info.coordinate();
                    if (!c.isValid())
                        return;
                    GeoPosition p{c.latitude(), c.longitude(), -1, info.timestamp()};
                    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
                        p.accuracyMeters = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
                    finish({p, {}});
                });
        connect(source, &QGeoPositionInfoSource::errorOccurred, this,
                [this](QGeoPositionInfoSource::Error error) {
                    switch (error) {
                    case QGeoPositionInfoSource::AccessError:
                        finish({std::nullopt, QStringLiteral("location access denied")});
                        break;
                    case QGeoPositionInfoSource::UpdateTimeoutError:
                        finish({std::nullopt, timeoutText()});
                        break;
                    case QGeoPositionInfoSource::ClosedError:
                        finish({std::nullopt, QStringLiteral("location source closed")});
                        break;
                    case QGeoPositionInfoSource::UnknownSourceError:
                        finish({std::nullopt, QStringLiteral("location source failed")});
                        break;
                    case QGeoPositionInfoSource::NoError:
                        break;
                    }
                });
        // Started from the event loop, once the caller awaits finished(): a source may
        // answer from within requestUpdate(). Some sources never answer a timed-out request:
        // the guard makes sure we do.
        m_limit = limit;
        QTimer::singleShot(0, this, [this, source = QPointer(source)] {
            QTimer::singleShot(m_limit, this, [this] { finish({std::nullopt, timeoutText()}); });
            if (source)
                source->requestUpdate(int(m_limit.count()));
        });
    }

Q_SIGNALS:
    void finished(const brisq::platform::PositionResult &result);

private:
    QString timeoutText() const
    {
        return QStringLiteral("no position within %1 ms").arg(m_limit.count());
    }
    void finish(const PositionResult &result)
    {
        if (m_done)
            return;
        m_done = true;
        Q_EMIT finished(result);
    }

    std::chrono::milliseconds m_limit{};
    bool m_done = false;
};

} // namespace

QtGeolocation::QtGeolocation(QObject *parent)
    : QtGeolocation([](QObject *p) { return QGeoPositionInfoSource::createDefaultSource(p); },
                    parent)
{
}

QtGeolocation::QtGeolocation(SourceFactory factory, QObject *parent)
    : Geolocation(parent)
    , m_factory(std::move(factory))
{
}

QGeoPositionInfoSource *QtGeolocation::source()
{
    if (!m_sourceTried) {
        m_sourceTried = true;
        m_source = m_factory ? m_factory(this) : nullptr;
    }
    return m_source;
}

bool QtGeolocation::isServiceEnabled()
{
    QGeoPositionInfoSource *s = source();
    return s && s->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
}

LocationPermission QtGeolocation::checkPermission()
{
    QGeoPositionInfoSource *s = source();
    if (!s || s->error() == QGeoPositionInfoSource::AccessError)
        return LocationPermission::Denied;
    return LocationPermission::WhileInUse;
}

QCoro::Task<LocationPermission> QtGeolocation::requestPermission()
{
    co_return checkPermission();
}

QCoro::Task<PositionResult> QtGeolocation::currentPosition(std::chrono::milliseconds timeLimit)
{
    if (!isServiceEnabled())
        co_return PositionResult{std::nullopt, QStringLiteral("location service unavailable")};
    auto *request = new PositionRequest(source(), timeLimit);
    std::unique_ptr<PositionRequest> owner(request);
    const PositionResult result = co_await qCoro(request, &PositionRequest::finished);
    co_return result;
}

bool QtGeolocation::openLocationSettings()
{
    // GNOME has a location page; other desktops have no common one.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {QStringLiteral("location")});
}

} // namespace brisq::platform

#include "QtGeolocation.moc"
