#include "shared_lib/widgets/ErrorRetryView.h"
#include "shared_lib/widgets/SunLoader.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using brisq::shared::ErrorRetryView;
using brisq::shared::SunLoaderPainter;

TEST(SunLoader, RaysFadeBehindTheBrightestOneAndTheDiscPulses)
{
    const double fading[] = {1.0,   0.842, 0.702, 0.581, 0.477, 0.390,
                             0.319, 0.263, 0.220, 0.190, 0.171, 0.162};
    for (int step = 0; step < 12; ++step) {
        const double t = step / 12.0;
        for (int back = 0; back < 12; ++back) {
            const int ray = (step - back + 12) % 12; // brightest first, then anticlockwise
            EXPECT_NEAR(SunLoaderPainter::rayOpacity(ray, t), fading[back], 0.001)
                << "t=" << step << "/12 ray " << ray;
        }
    }
    // At progress 0: the right ray is brightest, the one above it (330°) next, the one below
    // (30°) faintest.
    EXPECT_NEAR(SunLoaderPainter::rayOpacity(11, 0), 0.84, 0.005);
    EXPECT_NEAR(SunLoaderPainter::rayOpacity(1, 0), 0.16, 0.005);
    EXPECT_NEAR(SunLoaderPainter::discOpacity(0), 0.72, 1e-9);
    EXPECT_NEAR(SunLoaderPainter::discOpacity(0.25), 0.82, 1e-9);
    EXPECT_NEAR(SunLoaderPainter::discOpacity(0.75), 0.62, 1e-9);
}

TEST(SunLoader, PaintsTheSunInsideItsBox)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SunLoaderPainter::paint(painter, image.size(), QColor(0x9E, 0x53, 0x13), 0);
    painter.end();
    // u = 2: the disc (radius 9.2) covers the centre; the right ray runs from x 38.8 to 44.8;
    // nothing reaches the corners.
    EXPECT_GT(qAlpha(image.pixel(24, 24)), 150);
    EXPECT_GT(qAlpha(image.pixel(42, 24)), 200);
    EXPECT_EQ(qAlpha(image.pixel(36, 24)), 0); // between the disc and the rays
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

// The loader is announced as loading, in the language in force (never as a dismiss action).
TEST(SunLoader, IsAnnouncedAsLoading)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::IvoryCoast));
    const brisq::shared::SunLoader french(Qt::black, 48);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::CostaRica));
    const brisq::shared::SunLoader spanish(Qt::black, 48);
    QLocale::setDefault(before);
    EXPECT_EQ(french.accessibleName(), QString::fromUtf8("Chargement…"));
    EXPECT_EQ(spanish.accessibleName(), QString::fromUtf8("Cargando…"));
}

TEST(ErrorRetryView, FullAndCompactForms)
{
    int retries = 0;
    const auto options = [&retries](const QString &title, bool compact) {
        return ErrorRetryView::Options{QStringLiteral("Impossible de charger les données."), title,
                                       QStringLiteral("Réessayer"), [&retries] { ++retries; },
                                       compact};
    };
    ErrorRetryView banner(options(QStringLiteral("Connexion au service perdue"), true));
    EXPECT_EQ(banner.titleLabel(), nullptr); // the compact form never shows a title
    EXPECT_EQ(banner.findChildren<QLabel *>().size(), 1);
    EXPECT_EQ(banner.retryButton()->text(), QStringLiteral("Réessayer"));

    ErrorRetryView untitled(options(QString(), false));
    EXPECT_EQ(untitled.titleLabel(), nullptr);
    ErrorRetryView page(options(QStringLiteral("Connexion au service perdue"), false));
    ASSERT_NE(page.titleLabel(), nullptr);
    EXPECT_EQ(page.titleLabel()->text(), QStringLiteral("Connexion au service perdue"));
    EXPECT_TRUE(page.messageLabel()->text().contains(QStringLiteral("Impossible de charger")));

    QTest::mouseClick(banner.retryButton(), Qt::LeftButton);
    QTest::mouseClick(page.retryButton(), Qt::LeftButton);
    EXPECT_EQ(retries, 2);
}

// The message's lines are the design's line height times the font's size apart (14 × 1.5 on
// the page, 13 × 1.35 in the banner), whatever the font's own line spacing.
TEST(ErrorRetryView, MessageLinesKeepThePitchOfTheFontSize)
{
    const struct {
        bool compact;
        int pitch;
    } cases[] = {{false, 21}, {true, 18}};
    for (const auto &c : cases) {
        const auto height = [&c](const QString &message) {
            ErrorRetryView view(
                ErrorRetryView::Options{message, {}, QStringLiteral("Réessayer"), {}, c.compact});
            return view.messageLabel()->heightForWidth(400);
        };
        const QString line = QStringLiteral("Impossible de charger les données.");
        EXPECT_EQ(height(line + QLatin1Char('\n') + line) - height(line), c.pitch) << c.compact;
    }
}

// A caller may paint its own glyph and give the page its own padding; the compact banner keeps
// its fixed box.
TEST(ErrorRetryView, GivenIconAndPadding)
{
    int painted = 0;
    ErrorRetryView::Options options{QStringLiteral("Aucune donnée."), QString(),
                                    QStringLiteral("Réessayer"), [] {}, false};
    options.icon = [&painted](QPainter &, const QRectF &box, const QColor &) {
        ++painted;
        EXPECT_FALSE(box.isEmpty());
    };
    options.padding = QMargins(4, 5, 6, 7);
    ErrorRetryView page(options);
    EXPECT_EQ(page.layout()->contentsMargins(), QMargins(4, 5, 6, 7));
    page.resize(400, 400);
    page.grab();
    EXPECT_GE(painted, 1) << "the given glyph replaces the exclamation mark";

    ErrorRetryView plain(ErrorRetryView::Options{QStringLiteral("Aucune donnée."), QString(),
                                                 QStringLiteral("Réessayer"), [] {}, false});
    EXPECT_EQ(plain.layout()->contentsMargins(), QMargins(32, 32, 32, 32));
}
