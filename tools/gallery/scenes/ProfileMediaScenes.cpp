// The profile editor's framing sheet, gallery sheet (with its guided tour) and brand colours
// with their page previews, from pictures drawn for the scene.
#include "apps/pro/screens/profile/BrandColoursSection.h"
#include "apps/pro/screens/profile/GalleryManagerSheet.h"
#include "apps/pro/screens/profile/PhotoFramingSheet.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>

using namespace brisq;
using app::profile::GalleryManagerSheet;
using app::profile::PhotoFramingSheet;

namespace {

// A picture with a dark band and a light disc, stored once in the temporary folder; its link.
QString picture(int index)
{
    static const QList<QColor> tones{QColor(0x9E, 0x53, 0x13), QColor(0x22, 0x50, 0x3F),
                                     QColor(0x2F, 0x48, 0x58), QColor(0xC0, 0x8A, 0x2C)};
    const QString path = QDir::temp().filePath(QStringLiteral("brisq-gallery-picture-%1.png").arg(index));
    if (!QFile::exists(path)) {
        QImage image(640, 440, QImage::Format_RGB32);
        image.fill(tones[index % tones.size()]);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRect(0, 300, 640, 140), QColor(0, 0, 0, 70));
        p.setBrush(QColor(255, 255, 255, 180));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(200 + 60 * index, 180), 90, 90);
        p.end();
        image.save(path);
    }
    return QUrl::fromLocalFile(path).toString();
}

QCoro::Task<QStringList> fourPictures()
{
    co_return QStringList{picture(0), picture(1) + QStringLiteral("#focus=-1.00,0.00"), picture(2),
                          picture(3)};
}

QCoro::Task<QStringList> noPicture()
{
    co_return QStringList();
}

GalleryManagerSheet *showGallery(QWidget *w, GalleryManagerSheet::Source source)
{
    gallery::backdropPage(w);
    auto *sheet = new GalleryManagerSheet(std::move(source));
    (void)ui::Presenter(w).showSheet(sheet);
    return sheet;
}

// The tour's step on the add button, as the help button replays it.
void showGalleryTour(QWidget *w)
{
    GalleryManagerSheet *sheet = showGallery(w, &fourPictures);
    sheet->tour()->replay();
}

} // namespace

BRISQ_GALLERY_SCENE(profileFramingCircle, "profile-framing-circle", 720, 640, [](QWidget *w) {
    gallery::backdropPage(w);
    (void)ui::Presenter(w).showSheet(
        new PhotoFramingSheet(picture(0) + QStringLiteral("#focus=0.50,0.00"), 1.0, true));
});
BRISQ_GALLERY_SCENE(profileFramingWide, "profile-framing-wide", 720, 640, [](QWidget *w) {
    gallery::backdropPage(w);
    (void)ui::Presenter(w).showSheet(new PhotoFramingSheet(picture(1), 16.0 / 11.0, false));
});
BRISQ_GALLERY_SCENE(profileGallerySheet, "profile-gallery-sheet", 900, 800,
                    [](QWidget *w) { showGallery(w, &fourPictures); });
BRISQ_GALLERY_SCENE(profileGalleryEmpty, "profile-gallery-empty", 900, 800,
                    [](QWidget *w) { showGallery(w, &noPicture); });
BRISQ_GALLERY_SCENE(profileGalleryTour, "profile-gallery-tour", 900, 800, &showGalleryTour);

namespace {

// The brand colours' cards open, with a theme applied over the "sable" ambiance and a light
// night accent, as an owner would see them while choosing.
void showBrandColours(QWidget *w)
{
    static shared::ProfileForm form;
    form = shared::ProfileForm();
    form.isOwner = true;
    form.texts[shared::ProfileText::BusinessName] = QStringLiteral("Salon Éclat");
    form.texts[shared::ProfileText::Tagline] = QStringLiteral("Coupes, couleurs et soins");
    form.brandAccentColor = QStringLiteral("#1F7EAD");
    form.brandDarkAccentColor = QStringLiteral("#F2C94C");
    form.brandAmbiance = QStringLiteral("sable");
    form.firstGalleryImage = picture(2);
    auto *scroll = new QScrollArea(w);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *section = new app::profile::BrandColoursSection(form, [] {});
    section->setExpanded(true);
    scroll->setWidget(section);
    scroll->resize(w->size());
    scroll->show();
}

} // namespace

BRISQ_GALLERY_SCENE(profileBrandColours, "profile-brand-colours", 720, 1800, &showBrandColours);
