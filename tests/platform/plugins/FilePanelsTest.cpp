#include "platform/plugins/ui/DialogFilePanels.h"

#include "tests/support/Async.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using brisq::platform::DialogFilePanels;
using brisq::test::await;

TEST(DialogFilePanels, ThePickedImageIsScaledDownAndReencoded)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    QImage source(2000, 1000, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    ASSERT_TRUE(source.save(png));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(QImage(400, 300, QImage::Format_RGB32).save(small));
    const QString notAnImage = dir.filePath(QStringLiteral("notes.png"));
    QFile(notAnImage).open(QIODevice::WriteOnly);

    DialogFilePanels panels;
    const struct {
        std::optional<QString> answer;
        std::optional<QSize> expected; // none: nothing picked
    } cases[] = {
        {png, QSize(1280, 640)},
        {small, QSize(400, 300)}, // never enlarged
        {std::nullopt, std::nullopt},
        {notAnImage, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("(cancelled)")).toStdString());
        DialogFilePanels::queueAnswer(c.answer);
        const std::optional<QByteArray> bytes =
            await(panels.pickImage(QStringLiteral("Photo"), 1280, 80));
        ASSERT_EQ(bytes.has_value(), c.expected.has_value());
        if (!bytes)
            continue;
        const QImage picked = QImage::fromData(*bytes, "JPEG");
        ASSERT_FALSE(picked.isNull());
        EXPECT_EQ(picked.size(), *c.expected);
    }
}

TEST(DialogFilePanels, QueuedAnswersServeOneCallEach)
{
    DialogFilePanels panels;
    DialogFilePanels::queueAnswer(QStringLiteral("/tmp/a.csv"));
    DialogFilePanels::queueAnswer(std::nullopt);
    EXPECT_EQ(await(panels.saveFile(QStringLiteral("Exporter"), QStringLiteral("a.csv"), {})),
              QStringLiteral("/tmp/a.csv"));
    EXPECT_EQ(await(panels.chooseFolder(QStringLiteral("Dossier"))), std::nullopt);
    DialogFilePanels::clearAnswers();
}

// The panels open in the user's own folders, never the program's working folder: Pictures
// for images, else Documents, else the home folder.
TEST(DialogFilePanels, StartInTheUsersPicturesOrDocuments)
{
    QTemporaryDir home;
    const QByteArray keptHome = qgetenv("HOME");
    const QByteArray keptConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    const QString documents = home.filePath(QStringLiteral("Documents"));

    EXPECT_EQ(DialogFilePanels::startFolder(true), home.path()) << "neither exists";
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(DialogFilePanels::startFolder(true), documents);
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(DialogFilePanels::startFolder(true), pictures);
    EXPECT_EQ(DialogFilePanels::startFolder(false), documents);

    qputenv("HOME", keptHome);
    if (keptConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", keptConfig);
}
