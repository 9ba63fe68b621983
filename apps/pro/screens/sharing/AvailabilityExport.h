#pragma once

// The export of a day's free slots as images: the saved look, the salon photo and the free
// slots read, the slots cut into pages of the look's format, each page drawn off screen at
// three times its size and encoded as PNG, with the line shared beside them.
//
//   const ExportOutcome prepared = co_await prepareAvailabilityExport(context, choice);
//   if (!prepared.problem.isEmpty()) { /* tell the user */ }
//   co_await shareExport(this, prepared.images);
#include "apps/pro/widgets/share_card/PngWriter.h"
#include "apps/pro/widgets/share_card/ShareCardContent.h"
#include "platform/plugins/ShareSheet.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/sharing/AvailabilityShareChoice.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QString>

class QWidget;

namespace brisq::app {

// One page drawn and encoded.
struct RenderedPage {
    QImage image;   // at the export's pixel ratio (device pixel ratio set)
    QByteArray png; // empty when encoding failed
};

// What is shown and shared: the pages that could be drawn, in order, and the line.
struct ExportedImages {
    QString text;
    QList<RenderedPage> pages;

    // The pages as in-memory PNG files ("disponibilites-1.png", ...).
    QList<platform::SharedFile> files() const;
};

// How a preparation ended: the images, or the reason nothing can be shared (for the user).
struct ExportOutcome {
    ExportedImages images;
    QList<ShareCardContent> cards; // what each page shows, in order
    QString problem;
};

// The card of every page: the slots cut by the format of `base.options`, each page with its
// index and the page count, the rest as in `base`.
QList<ShareCardContent> shareCardPages(const QStringList &slots, const ShareCardContent &base);

// One page drawn at the export's ratio and encoded, its rows deflated in at most
// `encodingBands` parts at once.
RenderedPage renderSharePage(const ShareCardContent &page, int encodingBands = kPngMaxBands);
// Every page drawn on the calling thread and worker threads, several pages at once, in page
// order; the caller waits. A page that could not be encoded is logged and left out.
QList<RenderedPage> renderSharePages(const QList<ShareCardContent> &pages);
// The same without blocking the caller's thread.
QCoro::Task<QList<RenderedPage>> renderSharePagesInBackground(QList<ShareCardContent> pages);

// The free slots of the choice on the context's day, as the count and the export both read
// them.
QCoro::Task<shared::AvailableSlotsResult> readShareSlots(shared::AvailabilityShareContext context,
                                                         shared::AvailabilityShareChoice choice);

// Reads the look, the photo (when the look shows it) and the free slots of the choice, then
// draws the pages. A failed read or a day without free slots comes back as a problem.
QCoro::Task<ExportOutcome> prepareAvailabilityExport(shared::AvailabilityShareContext context,
                                                     shared::AvailabilityShareChoice choice);

// Hands the images and their line to the platform's share plug-in. False, with a message to
// the user over the anchor, when there is none or it failed.
QCoro::Task<bool> shareExport(QWidget *anchor, ExportedImages images);

// The salon photo's bytes for the card; empty without a link or when it cannot be read
// (logged).
QCoro::Task<QByteArray> shareLogoBytes(QString photoUrl);

} // namespace brisq::app
