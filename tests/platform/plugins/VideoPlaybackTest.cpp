#include "platform/plugins/ui/MultimediaVideoPlayback.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace brisq::platform;

TEST(MultimediaVideoPlayback, AVideoThatCannotPlayFailsQuietly)
{
    QTemporaryDir dir;
    QWidget host;
    MultimediaVideoPlayback playback;
    VideoView *view = playback.createView(
        QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.mp4"))), &host);
    ASSERT_NE(view, nullptr);
    QSignalSpy failed(view, &VideoView::failed);
    ASSERT_TRUE(failed.wait(30000));
    EXPECT_TRUE(view->hasFailed());
    EXPECT_FALSE(view->isReady());
    EXPECT_EQ(failed.size(), 1);
}
