/*
 * Checks that FileAnalytics appends each logged event to a JSON Lines file as an object with name,
 * time and parameters, and that logEvent reports failure by returning false. readLines parses the
 * file back into one object per non-empty line, so the assertions see the events in the order they
 * were written. The first test logs one event with mixed parameter types and one with none; the
 * second points the log at a folder, so no write can succeed.
 */
#include "platform/plugins/analytics/FileAnalytics.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using brisq::platform::FileAnalytics;

namespace {

// Returns an empty list if the file cannot be opened. The split on '\n' leaves an empty piece
// after the final newline, which the isEmpty check skips. A line that is not a JSON object parses
// to an empty object rather than being dropped.
QList<QJsonObject> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

} // namespace

TEST(FileAnalytics, AppendsOneJsonLinePerEventWithoutNullParameters)
{
    QTemporaryDir dir;
    // The data subfolder does not exist yet, so the first logEvent is expected to succeed without
    // it being there.
    const QString path = dir.filePath(QStringLiteral("data/analytics.jsonl"));
    FileAnalytics analytics(path);
    const QDateTime when(QDate(2025, 3, 1), QTime(14, 30), Qt::UTC);

    // Both an invalid QVariant and a variant holding nullptr count as null here, and neither key
    // may appear in the written parameters, as the key list below checks.
    ASSERT_TRUE(analytics.logEvent(QStringLiteral("appointment_created"),
                                   {{QStringLiteral("pro_id"), QVariant()},
                                    {QStringLiteral("client_id"), QVariant::fromValue(nullptr)},
                                    {QStringLiteral("count"), 3},
                                    {QStringLiteral("flag"), true},
                                    {QStringLiteral("price"), 12.5},
                                    {QStringLiteral("service"), QStringLiteral("Coupe")},
                                    {QStringLiteral("at"), when}}));
    // No parameter map is passed, so this line carries the default parameters, which are checked
    // below to be empty.
    ASSERT_TRUE(analytics.logEvent(QStringLiteral("unavailability_added")));

    const QList<QJsonObject> lines = readLines(path);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0][QStringLiteral("name")].toString(), QStringLiteral("appointment_created"));
    // The time is the moment of logging, so only its ISO form is checked, not its value.
    EXPECT_TRUE(
        QDateTime::fromString(lines[0][QStringLiteral("time")].toString(), Qt::ISODate).isValid());
    const QJsonObject params = lines[0][QStringLiteral("parameters")].toObject();
    // QJsonObject keeps its keys sorted, so the expected list is alphabetical (at, count, flag,
    // price, service) whatever order the map was given in.
    EXPECT_EQ(params.keys(),
              (QStringList{QStringLiteral("at"), QStringLiteral("count"), QStringLiteral("flag"),
                           QStringLiteral("price"), QStringLiteral("service")}));
    EXPECT_EQ(params[QStringLiteral("count")], QJsonValue(3));
    EXPECT_EQ(params[QStringLiteral("flag")], QJsonValue(true));
    EXPECT_EQ(params[QStringLiteral("price")], QJsonValue(12.5));
    // A UTC date-time is expected back as ISO text with milliseconds and a Z suffix.
    EXPECT_EQ(params[QStringLiteral("at")].toString(), QStringLiteral("2025-03-01T14:30:00.000Z"));
    EXPECT_EQ(lines[1][QStringLiteral("name")].toString(), QStringLiteral("unavailability_added"));
    // toObject() also gives an empty object for a missing key, so this holds whether parameters is
    // written empty or left out.
    EXPECT_TRUE(lines[1][QStringLiteral("parameters")].toObject().isEmpty());
}

TEST(FileAnalytics, ReportsALogItCannotWrite)
{
    QTemporaryDir dir;
    // The log's path is a folder: nothing can be appended to it.
    FileAnalytics analytics(dir.path());
    // The failure shows only as the false result.
    EXPECT_FALSE(analytics.logEvent(QStringLiteral("appointment_created")));
}
