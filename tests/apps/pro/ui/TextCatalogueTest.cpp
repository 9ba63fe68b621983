// The text catalogue: every text it lists reads in French and in Spanish, never empty, and the
// two languages differ unless the text is listed as the same in both.
#include "apps/pro/l10n/TextCatalogue.h"
#include "apps/pro/l10n/AppLanguage.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace brisq;
using app::InBothLanguages;

namespace {

// Leaves the process-wide language as the catalogue test found it.
struct CatalogueLanguageRestorer {
    ~CatalogueLanguageRestorer()
    {
        app::AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    }
};

QString inMarketLanguage(const char *marketId, QString (*text)())
{
    app::AppLanguage::instance()->setMarketId(QString::fromLatin1(marketId));
    return text();
}

} // namespace

TEST(TextCatalogue, EveryTextReadsInBothLanguages)
{
    const CatalogueLanguageRestorer restore;
    QSet<QString> families;
    for (const app::CatalogueFamily &family : app::textCatalogue()) {
        EXPECT_FALSE(family.texts.empty()) << family.name;
        EXPECT_FALSE(families.contains(QString::fromLatin1(family.name))) << family.name;
        families.insert(QString::fromLatin1(family.name));
        QSet<QString> names;
        for (const app::CatalogueText &entry : family.texts) {
            const QString where = QStringLiteral("%1.%2").arg(family.name, entry.name);
            EXPECT_FALSE(names.contains(QString::fromLatin1(entry.name))) << where.toStdString();
            names.insert(QString::fromLatin1(entry.name));
            const QString french = inMarketLanguage("ci", entry.text);
            const QString spanish = inMarketLanguage("cr", entry.text);
            EXPECT_FALSE(french.trimmed().isEmpty()) << where.toStdString();
            EXPECT_FALSE(spanish.trimmed().isEmpty()) << where.toStdString();
            if (entry.inBoth == InBothLanguages::Same)
                EXPECT_EQ(french, spanish) << where.toStdString() << " is listed as the same";
            else
                EXPECT_NE(french, spanish) << where.toStdString() << " reads the same in both";
        }
    }
    EXPECT_TRUE(families.contains(QStringLiteral("common")));
}
