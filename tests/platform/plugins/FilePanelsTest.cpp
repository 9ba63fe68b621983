/*
 * Checks DialogFilePanels, whose pickImage, saveFile and chooseFolder return QCoro tasks that
 * await drives to completion. Answers placed with the static queueAnswer are consumed one per call
 * instead of showing a dialog. With the queue empty, a real QFileDialog opens, which the last test
 * finds among the top-level widgets and drives. startFolder picks the folder a panel opens in from
 * the user's standard locations, and the real dialog's file list is expected to format dates and
 * sizes with the application's default locale.
 */
#include "platform/plugins/ui/DialogFilePanels.h"

#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using brisq::platform::DialogFilePanels;
using brisq::test::await;

TEST(DialogFilePanels, ThePickedImageIsScaledDownAndReencoded)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    // At 2000 by 1000 with a limit of 1280, the image should come back as 1280 by 640: 1280 / 2000
    // = 0.64, and 1000 × 0.64 = 640, keeping the 2:1 shape.
    QImage source(2000, 1000, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    ASSERT_TRUE(source.save(png));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(QImage(400, 300, QImage::Format_RGB32).save(small));
    const QString notAnImage = dir.filePath(QStringLiteral("notes.png"));
    // An empty file with an image name cannot be decoded, so picking it is expected to give
    // nothing, just like a cancel.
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
        // The queue is static, so the answer is shared by every DialogFilePanels and is taken by
        // the very next call.
        DialogFilePanels::queueAnswer(c.answer);
        const std::optional<QByteArray> bytes =
            await(panels.pickImage(QStringLiteral("Photo"), 1280, 80));
        ASSERT_EQ(bytes.has_value(), c.expected.has_value());
        if (!bytes)
            continue;
        // The bytes are decoded as JPEG whatever the source format was, so a failure here means
        // they were not re-encoded.
        const QImage picked = QImage::fromData(*bytes, "JPEG");
        ASSERT_FALSE(picked.isNull());
        EXPECT_EQ(picked.size(), *c.expected);
    }
}

TEST(DialogFilePanels, QueuedAnswersServeOneCallEach)
{
    DialogFilePanels panels;
    // Answers are served first in, first out, whatever kind of panel asks: the path goes to
    // saveFile, and the empty answer goes to chooseFolder as a cancel.
    DialogFilePanels::queueAnswer(QStringLiteral("/tmp/a.csv"));
    DialogFilePanels::queueAnswer(std::nullopt);
    EXPECT_EQ(await(panels.saveFile(QStringLiteral("Exporter"), QStringLiteral("a.csv"), {})),
              QStringLiteral("/tmp/a.csv"));
    EXPECT_EQ(await(panels.chooseFolder(QStringLiteral("Dossier"))), std::nullopt);
    // Clears the static queue so that no leftover answer reaches a later test.
    DialogFilePanels::clearAnswers();
}

// The panels open in the user's own folders, never the program's working folder: Pictures
// for images, else Documents, else the home folder.
TEST(DialogFilePanels, StartInTheUsersPicturesOrDocuments)
{
    QTemporaryDir home;
    // Both variables are saved so they can be restored at the end, since they affect every later
    // lookup of standard folders.
    const QByteArray keptHome = qgetenv("HOME");
    const QByteArray keptConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // Pointing the config folder inside the temporary home keeps the machine's own folder settings
    // out of the lookup, so only the folders created here decide the result.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    const QString documents = home.filePath(QStringLiteral("Documents"));

    // With neither Pictures nor Documents present, the answer is the home folder.
    EXPECT_EQ(DialogFilePanels::startFolder(true), home.path()) << "neither exists";
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(DialogFilePanels::startFolder(true), documents);
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(DialogFilePanels::startFolder(true), pictures);
    // Without the image preference, Pictures is skipped even though it exists.
    EXPECT_EQ(DialogFilePanels::startFolder(false), documents);

    qputenv("HOME", keptHome);
    // An empty saved value is treated as unset, so the variable is removed rather than set to
    // empty.
    if (keptConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", keptConfig);
}

// Qt's own panel lists each file's date and size in the application's language (the default
// locale the application sets), not in the machine's: "16/12/2026", never "16 Dec 2026".
TEST(DialogFilePanels, TheListSpeaksTheApplicationsLanguage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds 3000 bytes, so its size column can be compared with the French formatting
        // of 3000.
        file.write(QByteArray(3000, 'x'));
        const QDateTime modified(QDate(2026, 12, 16), QTime(17, 12));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const QLocale kept;
    const QLocale french(QLocale::French, QLocale::IvoryCoast);
    // This changes the default locale for the whole process, so it is restored at the end.
    QLocale::setDefault(french);

    DialogFilePanels panels;
    // The task is kept unawaited so the dialog stays open while the test inspects it.
    QCoro::Task<std::optional<QString>> asking =
        panels.saveFile(QStringLiteral("Enregistrer"), QStringLiteral("copie.png"), {});
    QFileDialog *dialog = nullptr;
    // The dialog appears asynchronously, so this polls the top-level widgets until a visible
    // QFileDialog is found.
    ASSERT_TRUE(brisq::test::waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QFileDialog *>(top); found && found->isVisible())
                dialog = found;
        }
        return dialog != nullptr;
    }, 5000));
    dialog->setDirectory(dir.path());
    QAbstractProxyModel *list = dialog->proxyModel();
    ASSERT_NE(list, nullptr);
    auto *files = qobject_cast<QFileSystemModel *>(list->sourceModel());
    ASSERT_NE(files, nullptr);
    QModelIndex row;
    // The file system model fills in the background, so this waits until the file has a row and a
    // known modification time.
    ASSERT_TRUE(brisq::test::waitUntil([&] {
        row = list->mapFromSource(files->index(path));
        return row.isValid() && files->lastModified(files->index(path)).isValid();
    }, 5000));
    const QDateTime modified = files->lastModified(files->index(path));
    // In QFileSystemModel, column 3 is the modification date and column 1 is the size.
    EXPECT_EQ(row.siblingAtColumn(3).data().toString(),
              french.toString(modified, QLocale::ShortFormat));
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), french.formattedDataSize(3000));
    EXPECT_FALSE(row.siblingAtColumn(3).data().toString().contains(QStringLiteral("Dec")));

    // Rejecting the dialog ends the pending task with no path, as a cancel does.
    dialog->reject();
    EXPECT_EQ(await(std::move(asking)), std::nullopt);
    QLocale::setDefault(kept);
}
