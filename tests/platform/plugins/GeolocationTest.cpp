/*
 * Checks QtGeolocation through the SourceFactory it is built with. The factory makes the position
 * source, and a factory that returns null means there is no location service. nmeaSource builds a
 * factory around a QNmeaPositionInfoSource that reads a fixed buffer, so positions are known in
 * advance and no hardware is needed.
 */
#include "platform/plugins/geolocation/QtGeolocation.h"

#include "tests/support/Async.h"

#include <QBuffer>
#include <QNmeaPositionInfoSource>

#include <gtest/gtest.h>

using namespace brisq::platform;
using namespace std::chrono_literals;

namespace {

// A position source that replays NMEA sentences (none: it never has a fix).
QtGeolocation::SourceFactory nmeaSource(QByteArray sentences)
{
    // The buffer is a child of the source, and the source a child of the given parent, so both are
    // freed with that parent. An empty buffer uses real-time mode, which waits for data that never
    // comes, so no fix is produced. Otherwise, simulation mode replays the sentences.
    return [sentences](QObject *parent) -> QGeoPositionInfoSource * {
        auto *source = new QNmeaPositionInfoSource(sentences.isEmpty()
                                                       ? QNmeaPositionInfoSource::RealTimeMode
                                                       : QNmeaPositionInfoSource::SimulationMode,
                                                   parent);
        auto *device = new QBuffer(source);
        device->setData(sentences);
        device->open(QIODevice::ReadOnly);
        source->setDevice(device);
        return source;
    };
}

} // namespace

TEST(QtGeolocation, WithoutALocationServiceThereIsNoPosition)
{
    QtGeolocation geo([](QObject *) { return nullptr; });
    EXPECT_FALSE(geo.isServiceEnabled());
    EXPECT_EQ(geo.checkPermission(), LocationPermission::Denied);
    const PositionResult result = brisq::test::await(geo.currentPosition());
    EXPECT_FALSE(result.position);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(QtGeolocation, AnswersThePositionOfTheSource)
{
    QtGeolocation geo(
        nmeaSource("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"));
    ASSERT_TRUE(geo.isServiceEnabled());
    // With a working source, permission is expected to be while-in-use.
    EXPECT_EQ(geo.checkPermission(), LocationPermission::WhileInUse);
    const PositionResult result = brisq::test::await(geo.currentPosition());
    ASSERT_TRUE(result.position) << result.error.toStdString();
    // The sentence gives 4807.038 N, that is 48 degrees and 7.038 minutes; 7.038 / 60 = 0.1173,
    // giving 48.1173. Likewise, 01131.000 E gives 11 + 31 / 60 = 11.5167.
    EXPECT_NEAR(result.position->latitude, 48.1173, 1e-4);
    EXPECT_NEAR(result.position->longitude, 11.5167, 1e-4);
}

TEST(QtGeolocation, GivesUpWithAClearFailureAfterTheTimeLimit)
{
    QtGeolocation geo(nmeaSource({}));
    // With no fix coming, the 100 ms limit must end the wait with an error text mentioning no
    // position.
    const PositionResult result = brisq::test::await(geo.currentPosition(100ms));
    EXPECT_FALSE(result.position);
    EXPECT_TRUE(result.error.contains(QStringLiteral("no position"))) << result.error.toStdString();
}
