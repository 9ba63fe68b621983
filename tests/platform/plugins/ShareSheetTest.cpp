#include "platform/plugins/DesktopTexts.h"
#include "platform/plugins/ShareChoice.h"
#include "platform/plugins/ui/DialogFilePanels.h"
#include "platform/plugins/ui/SaveCopyShareSheet.h"

#include "tests/support/Async.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq::platform;

namespace {

QByteArray pngBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShareDialog : public ::testing::Test {
protected:
    ~ShareDialog() override { DialogFilePanels::clearAnswers(); }

    // Opens the share dialog, presses one of its buttons, and answers the outcome.
    ShareOutcome shareAndPress(ShareRequest request, const char *button, bool expectEnabled = true)
    {
        QCoro::Task<ShareOutcome> task = sheet.share(std::move(request));
        QDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                dialog = d;
        }
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return ShareOutcome::Failed;
        auto *pressed = dialog->findChild<QPushButton *>(QLatin1String(button));
        EXPECT_NE(pressed, nullptr);
        EXPECT_EQ(pressed->isEnabled(), expectEnabled);
        if (!expectEnabled) {
            dialog->reject();
        } else {
            QTest::mouseClick(pressed, Qt::LeftButton);
        }
        return brisq::test::await(std::move(task));
    }

    DialogFilePanels panels;
    SaveCopyShareSheet sheet{&panels};
    QTemporaryDir dir;
};

} // namespace

TEST_F(ShareDialog, CopiesTextOrASingleImage)
{
    EXPECT_EQ(shareAndPress({QStringLiteral("https://brisqueval.example/pro/42"), {}},
                            SaveCopyShareSheet::copyButtonName),
              ShareOutcome::Copied);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("https://brisqueval.example/pro/42"));

    SharedFile image{QStringLiteral("slots.png"), QStringLiteral("image/png"), pngBytes(), {}};
    EXPECT_EQ(shareAndPress({QStringLiteral("Disponibilités du 3 mars"), {image}},
                            SaveCopyShareSheet::copyButtonName),
              ShareOutcome::Copied);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(20, 10));

    // Two images and no text: nothing that a clipboard holds at once.
    EXPECT_EQ(shareAndPress({{}, {image, image}}, SaveCopyShareSheet::copyButtonName, false),
              ShareOutcome::Dismissed);
}

TEST_F(ShareDialog, SavesSeveralFilesIntoAFolderWithoutOverwritingOrEscapingIt)
{
    const QDir folder(dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    {
        QFile existing(folder.filePath(QStringLiteral("slots-1.png")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
    }
    DialogFilePanels::queueAnswer(folder.path());
    const SharedFile first{
        QStringLiteral("slots-1.png"), QStringLiteral("image/png"), pngBytes(), {}};
    const SharedFile second{
        QStringLiteral("../../evil.csv"), QStringLiteral("text/csv"), QByteArrayLiteral("a;b"), {}};

    EXPECT_EQ(shareAndPress({QStringLiteral("caption"), {first, second}},
                            SaveCopyShareSheet::saveButtonName),
              ShareOutcome::Saved);
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("slots-1.png"))), QByteArray("keep me"));
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("slots-1 (2).png"))), pngBytes());
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("evil.csv"))), QByteArray("a;b"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.csv"))));
}

TEST_F(ShareDialog, SavesOneFileOrTheTextWhereTheUserChooses)
{
    const QString source = dir.filePath(QStringLiteral("clients.csv"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF\"Nom\"");
    }
    const QString csvTarget = dir.filePath(QStringLiteral("export.csv"));
    DialogFilePanels::queueAnswer(csvTarget);
    EXPECT_EQ(
        shareAndPress(
            {{},
             {SharedFile{QStringLiteral("clients.csv"), QStringLiteral("text/csv"), {}, source}}},
            SaveCopyShareSheet::saveButtonName),
        ShareOutcome::Saved);
    EXPECT_EQ(contents(csvTarget), contents(source));

    const QString textTarget = dir.filePath(QStringLiteral("link.txt"));
    DialogFilePanels::queueAnswer(textTarget);
    EXPECT_EQ(shareAndPress({QStringLiteral("https://brisqueval.example/pro/42"), {}},
                            SaveCopyShareSheet::saveButtonName),
              ShareOutcome::Saved);
    EXPECT_EQ(contents(textTarget), QByteArray("https://brisqueval.example/pro/42"));

    // Cancelling the panel, or closing the dialog, saves nothing.
    DialogFilePanels::queueAnswer(std::nullopt);
    EXPECT_EQ(shareAndPress({QStringLiteral("x"), {}}, SaveCopyShareSheet::saveButtonName),
              ShareOutcome::Dismissed);
    EXPECT_EQ(shareAndPress({QStringLiteral("x"), {}}, SaveCopyShareSheet::closeButtonName),
              ShareOutcome::Dismissed);
}

// An application that registers its own dialog is asked with the texts and what can be done,
// and its answer is carried out; one with nowhere to show it leaves the plain dialog.
TEST_F(ShareDialog, AsksTheApplicationsPresenterWhenOneIsRegistered)
{
    QList<ShareChoiceRequest> asked;
    std::optional<ShareChoice> answer = ShareChoice::Copy;
    setShareChoicePresenter(
        [&](ShareChoiceRequest request) -> QCoro::Task<std::optional<ShareChoice>> {
            asked.append(request);
            co_return answer;
        });
    const SharedFile image{QStringLiteral("slots.png"), QStringLiteral("image/png"), pngBytes(), {}};

    EXPECT_EQ(brisq::test::await(sheet.share({QStringLiteral("Disponibilités"), {image}})),
              ShareOutcome::Copied);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, desktopText("Partager", "Compartir"));
    EXPECT_EQ(asked[0].closeLabel, desktopText("Fermer", "Cerrar"));
    EXPECT_EQ(asked[0].preview, QStringLiteral("Disponibilités\n• slots.png"));
    EXPECT_TRUE(asked[0].canSave);
    EXPECT_TRUE(asked[0].canCopy);

    // Copy offered where nothing can be copied: nothing is done.
    EXPECT_EQ(brisq::test::await(sheet.share({{}, {image, image}})), ShareOutcome::Dismissed);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_FALSE(asked[1].canCopy);

    answer = std::nullopt;
    EXPECT_EQ(shareAndPress({QStringLiteral("x"), {}}, SaveCopyShareSheet::closeButtonName),
              ShareOutcome::Dismissed);
    EXPECT_EQ(asked.size(), 3);
    setShareChoicePresenter({});
}
