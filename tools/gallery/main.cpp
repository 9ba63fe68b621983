// Renders every gallery scene in light and dark, French and Spanish, to PNG files; screens at
// each of the window sizes people use:
//   brisq-gallery [output folder] [name filter]
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/GalleryStage.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

using namespace brisq;

namespace {

// "login-1440x900-dark-fr.png" for a screen, "kit-marks-light-es.png" for a one-size scene.
QString fileName(const gallery::GalleryScene &scene, QSize size, bool dark, bool french)
{
    QString name = scene.name;
    if (scene.screen)
        name += QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    return name + QStringLiteral("-%1-%2.png")
                      .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                           french ? QStringLiteral("fr") : QStringLiteral("es"));
}

// Lists and menus open in windows of their own (a drop-down's list): drawn over the picture
// where they show, as a person sees them over the window.
void drawOpenPopups(QPixmap &picture, const QWidget *window)
{
    QPainter painter(&picture);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        const QWidget *owner = top->parentWidget();
        if (top == window || !top->isVisible() || top->windowType() != Qt::Popup || !owner ||
            owner->window() != window)
            continue;
        painter.drawPixmap(window->mapFromGlobal(top->mapToGlobal(QPoint(0, 0))), top->grab());
    }
}

bool render(const gallery::GalleryStage &stage, const gallery::GalleryScene &scene, QSize size,
            bool dark, bool french, const QDir &out)
{
    const std::unique_ptr<QWidget> window = stage.show(scene, size, dark, french);
    QPixmap picture = window->grab();
    drawOpenPopups(picture, window.get());
    const QString file = out.filePath(fileName(scene, size, dark, french));
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    QTextStream(stdout) << file << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QDir out(args.value(1, QStringLiteral("gallery")));
    const QString filter = args.value(2);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const gallery::GalleryStage stage;
    if (!stage.error().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(stage.error()));
        return 1;
    }
    bool ok = true;
    for (const auto &scene : gallery::GalleryRegistry::scenes()) {
        if (!filter.isEmpty() && !scene.name.contains(filter))
            continue;
        for (const QSize size : scene.sizes) {
            for (const bool dark : {false, true}) {
                for (const bool french : {true, false})
                    ok = render(stage, scene, size, dark, french, out) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}
