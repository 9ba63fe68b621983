/*
 * Checks SettingsPreferences, which keeps preferences in a JSON file at the given path. Values
 * written by one instance must come back from a fresh instance on the same file with the same
 * QVariant type and value. The typed getters must not convert text into booleans or numbers. A
 * file that does not parse leaves the instance empty and not healthy, and the next write replaces
 * the file.
 */
#include "platform/plugins/preferences/SettingsPreferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using brisq::platform::SettingsPreferences;

namespace {

// One case holds the key, the value written, and the type the reload must report, so that, for
// example, a string that looks like a number has to stay a string.
struct TypedValue {
    const char *key;
    QVariant value;
    QMetaType::Type storedType; // what a reload must give back
};

} // namespace

TEST(SettingsPreferences, ValuesKeepTheirTypeAcrossARestart)
{
    QTemporaryDir dir;
    // The prefs folder does not exist yet, so the first write is expected to create it.
    const QString path = dir.filePath(QStringLiteral("prefs/preferences.json"));
    const QList<TypedValue> cases{
        {"market_id", QStringLiteral("cr"), QMetaType::QString},
        {"market_confirmed", true, QMetaType::Bool},
        {"coach_tab_seen_2", false, QMetaType::Bool},
        {"count", qint64(42), QMetaType::LongLong},
        {"ratio", 0.75, QMetaType::Double},
        {"numeric_text", QStringLiteral("123"), QMetaType::QString},
        {"true_text", QStringLiteral("true"), QMetaType::QString},
        {"empty_text", QString(), QMetaType::QString},
    };
    {
        // The writing instance is destroyed at the end of this block, before the reload opens the
        // same file.
        SettingsPreferences prefs(path);
        for (const TypedValue &c : cases)
            prefs.setValue(QLatin1String(c.key), c.value);
        prefs.setStringList(QStringLiteral("recent"), {QStringLiteral("a"), QStringLiteral("b")});
        prefs.setString(QStringLiteral("removed"), QStringLiteral("x"));
        // A key that is set and then removed must be absent after the reload.
        prefs.remove(QStringLiteral("removed"));
    }

    SettingsPreferences reloaded(path);
    EXPECT_TRUE(reloaded.isHealthy());
    for (const TypedValue &c : cases) {
        SCOPED_TRACE(c.key);
        const QVariant v = reloaded.value(QLatin1String(c.key));
        // The type is checked separately from the value, so a qint64 that comes back as another
        // numeric type fails here.
        EXPECT_EQ(v.typeId(), c.storedType);
        EXPECT_EQ(v, c.value);
    }
    EXPECT_EQ(reloaded.getString(QStringLiteral("market_id")), QStringLiteral("cr"));
    EXPECT_TRUE(reloaded.getBool(QStringLiteral("market_confirmed")));
    EXPECT_EQ(reloaded.getInt(QStringLiteral("count")), 42);
    EXPECT_DOUBLE_EQ(reloaded.getDouble(QStringLiteral("ratio")), 0.75);
    EXPECT_EQ(reloaded.getStringList(QStringLiteral("recent")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Text is not a boolean or a number, whatever it says.
    EXPECT_FALSE(reloaded.getBool(QStringLiteral("numeric_text"), false));
    EXPECT_FALSE(reloaded.contains(QStringLiteral("removed")));
    // A key that was never written gives an invalid QVariant, not an empty value of some type.
    EXPECT_FALSE(reloaded.value(QStringLiteral("never_set")).isValid());
}

TEST(SettingsPreferences, AnUnreadableFileStartsEmptyAndIsReplacedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Text that is not valid JSON.
        file.write("{ this is not json");
    }
    {
        SettingsPreferences prefs(path);
        EXPECT_FALSE(prefs.isHealthy());
        EXPECT_FALSE(prefs.contains(QStringLiteral("market_id")));
        // This write is expected to replace the broken file with a readable one, as the reload
        // below checks.
        prefs.setString(QStringLiteral("market_id"), QStringLiteral("ci"));
    }
    SettingsPreferences reloaded(path);
    EXPECT_EQ(reloaded.getString(QStringLiteral("market_id")), QStringLiteral("ci"));
}
