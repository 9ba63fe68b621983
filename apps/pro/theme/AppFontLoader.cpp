/*
 * Registers each .woff file under the :/fonts resource with Qt's font database on the first call
 * only; later calls return the cached failures.
 */
#include "apps/pro/theme/AppFontLoader.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>

namespace brisq::app {

QStringList loadAppFonts()
{
    static const QStringList failures = [] {
        QStringList failed;
        const QDir dir(QStringLiteral(":/fonts"));
        const QStringList files = dir.entryList({QStringLiteral("*.woff")}, QDir::Files);
        // No font files at all reports the folder path as the one failure.
        if (files.isEmpty())
            failed << dir.path();
        for (const QString &file : files) {
            if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
                failed << file;
        }
        if (!failed.isEmpty())
            qWarning() << "Fonts not loaded:" << failed;
        return failed;
    }();
    return failures;
}

} // namespace brisq::app
