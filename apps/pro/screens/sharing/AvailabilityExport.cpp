/*
 * Turns a day's free slots into shareable PNG pages and hands them to the platform share sheet.
 * prepareAvailabilityExport reads the saved look, then the salon photo when the look shows a logo,
 * then the slots. It fills one base card, cuts the slot labels into page cards with
 * shareCardPages, and draws them through renderSharePagesInBackground, which runs drawPages on the
 * global thread pool and drops unencoded pages with keptPages on the caller's thread. Each failed
 * step ends with a user text in ExportOutcome::problem instead of images, and shareExport then
 * wraps the kept pages as files and reports the sheet's result with a snack bar.
 */
#include "apps/pro/screens/sharing/AvailabilityExport.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/sharing/ShareSheetTexts.h"
#include "apps/pro/widgets/common/NetworkImage.h"
#include "apps/pro/widgets/share_card/ParallelPages.h"
#include "apps/pro/widgets/share_card/ShareCardImage.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/Plugins.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/sharing/ShareLookService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <memory>
#include <vector>

namespace brisq::app {

namespace text = share_sheet_text;

namespace {

const QString kPngMime = QStringLiteral("image/png");

// The pages that could be encoded, in order; the others logged.
QList<RenderedPage> keptPages(const QList<RenderedPage> &rendered)
{
    QList<RenderedPage> kept;
    for (qsizetype i = 0; i < rendered.size(); ++i) {
        // The logged index counts from 0 over every drawn page, so it names the page's place
        // before any page is dropped.
        if (rendered.at(i).png.isEmpty()) {
            logError(QStringLiteral("Erreur capture page %1").arg(i),
                     QStringLiteral("the page could not be encoded"));
            continue;
        }
        kept.append(rendered.at(i));
    }
    return kept;
}

QString noImageText()
{
    return share_sheet_text::imageNotCreatedText();
}

QString lookUnreadableText()
{
    return share_sheet_text::appearanceNotReadText();
}

} // namespace

QList<platform::SharedFile> ExportedImages::files() const
{
    QList<platform::SharedFile> files;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // File numbers start at 1 and count the kept pages: three kept pages become
        // imageFileName(1), (2) and (3), with no gap where a page was dropped.
        files.append({.name = text::imageFileName(int(i) + 1),
                      .mimeType = kPngMime,
                      .bytes = pages.at(i).png,
                      .path = {}});
    }
    return files;
}

QList<ShareCardContent> shareCardPages(const QStringList &slots, const ShareCardContent &base)
{
    const QList<QStringList> cut =
        shared::sharePages(slots, shared::shareFormatFor(base.options.format));
    QList<ShareCardContent> pages;
    for (qsizetype i = 0; i < cut.size(); ++i) {
        // Each page starts as a full copy of base, so the look, logo, title and labels repeat on
        // every page; only the slot labels, the index and the count differ. Example: a cut into
        // three lists gives pageIndex 0, 1 and 2, each with pageCount 3.
        ShareCardContent page = base;
        page.slotLabels = cut.at(i);
        page.pageIndex = int(i);
        page.pageCount = int(cut.size());
        pages.append(page);
    }
    return pages;
}

RenderedPage renderSharePage(const ShareCardContent &page, int encodingBands)
{
    RenderedPage rendered;
    rendered.image = renderShareCardImage(page);
    // Encoding works on the image just drawn; a failed encoding leaves png empty, and keptPages
    // drops that page later.
    rendered.png = encodePng(rendered.image, encodingBands);
    return rendered;
}

namespace {

// Every page drawn, failures included, in order.
QList<RenderedPage> drawPages(const QList<ShareCardContent> &pages)
{
    // The results come back as a std::vector and are copied into a QList, with page i of the input
    // at place i of the output.
    const std::vector<RenderedPage> rendered = renderPagesInParallel<RenderedPage>(
        pages.size(), [&pages](qsizetype i, int encodingBands) {
            return renderSharePage(pages.at(i), encodingBands);
        });
    return QList<RenderedPage>(rendered.begin(), rendered.end());
}

} // namespace

QList<RenderedPage> renderSharePages(const QList<ShareCardContent> &pages)
{
    // Blocks until every page is drawn, then drops and logs the unencoded ones.
    return keptPages(drawPages(pages));
}

QCoro::Task<QList<RenderedPage>> renderSharePagesInBackground(QList<ShareCardContent> pages)
{
    // The promise lives in a shared_ptr so the pool task, which may run after this coroutine
    // suspends, still owns it. start() runs before the task is queued, so the future is already
    // running when it is awaited.
    auto promise = std::make_shared<QPromise<QList<RenderedPage>>>();
    QFuture<QList<RenderedPage>> drawing = promise->future();
    promise->start();
    // pages is captured by value, so the task works on its own copy while the caller's thread goes
    // on.
    QThreadPool::globalInstance()->start([promise, pages] {
        promise->addResult(drawPages(pages));
        promise->finish();
    });
    co_await drawing;
    co_return keptPages(drawing.result()); // logged here, on the caller's thread
}

QCoro::Task<QByteArray> shareLogoBytes(QString photoUrl)
{
    // Without a link, empty bytes come back with no network read and no log entry.
    if (photoUrl.isEmpty())
        co_return QByteArray();
    const QByteArray bytes = co_await loadNetworkImageBytes(photoUrl);
    if (bytes.isEmpty()) {
        logError(QStringLiteral("Carte de partage : photo du salon illisible"),
                 QStringLiteral("no picture at %1").arg(photoUrl));
    }
    co_return bytes;
}

QCoro::Task<shared::AvailableSlotsResult> readShareSlots(shared::AvailabilityShareContext context,
                                                         shared::AvailabilityShareChoice choice)
{
    const shared::ShareSlotRequest request = shared::shareSlotRequest(context, choice);
    // Midday of the day: only its date counts, and midday exists on every day.
    const QDateTime day(context.day, QTime(12, 0));
    co_return co_await shared::BookingService::instance().readAvailableSlots(
        day, request.staffId, context.role.ownerId, request.slotMinutes);
}

QCoro::Task<ExportOutcome> prepareAvailabilityExport(shared::AvailabilityShareContext context,
                                                     shared::AvailabilityShareChoice choice)
{
    ExportOutcome outcome;
    // The look comes first: without it neither the options nor the photo link are known, so
    // nothing else is read when it fails.
    const backend::Outcome<shared::ShareLook> look = co_await backend::outcomeOf(
        shared::ShareLookService().load(context.role.ownerId));
    if (!look.ok()) {
        logError(QStringLiteral("AvailabilityExport.look"), look.error());
        outcome.problem = lookUnreadableText();
        co_return outcome;
    }
    const QString businessName = look.value().businessName;
    ShareCardContent base;
    // A look without a business name still gets the default name for its options.
    base.options = look.value().optionsOr(businessName.isEmpty() ? text::defaultBusinessName()
                                                                 : businessName);
    // The photo is fetched only when the options show a logo; otherwise base.logo stays empty.
    if (base.options.showLogo)
        base.logo = co_await shareLogoBytes(look.value().photoUrl);

    // The request is built here only for the service label; readShareSlots builds the same one for
    // the read.
    const shared::ShareSlotRequest request = shared::shareSlotRequest(context, choice);
    const shared::AvailableSlotsResult slots = co_await readShareSlots(context, choice);
    // The date label is set before the checks so that the no-slot message can name the day.
    base.dateLabel = text::dayLabel(context.day);
    if (slots.failed) {
        outcome.problem = text::slotsUnreadable();
        co_return outcome;
    }
    if (slots.slots.isEmpty()) {
        outcome.problem = text::noSlotsOn(base.dateLabel);
        co_return outcome;
    }
    QStringList labels;
    for (const shared::AvailableSlot &slot : slots.slots)
        labels.append(slot.label);
    base.providerLabel =
        text::providerLabel(context, choice, look.value().fullName, businessName);
    base.serviceName = text::serviceLabel(request);
    // The title is the options' business name, or the provider label when that name is empty.
    base.title = base.options.businessName.isEmpty() ? base.providerLabel
                                                     : base.options.businessName;
    outcome.cards = shareCardPages(labels, base);
    outcome.images.pages = co_await renderSharePagesInBackground(outcome.cards);
    outcome.images.text = text::shareText(base.dateLabel, base.providerLabel);
    // The cards stay in the outcome even when no page could be encoded; the problem text is what
    // tells the caller not to share.
    if (outcome.images.pages.isEmpty())
        outcome.problem = noImageText();
    co_return outcome;
}

QCoro::Task<bool> shareExport(QWidget *anchor, ExportedImages images)
{
    // The share sheet can stay open for a long time. The guard lets the later messages skip an
    // anchor destroyed meanwhile, while the first check still uses the raw anchor because nothing
    // has been awaited yet.
    QPointer<QWidget> guard(anchor);
    platform::ShareSheet *sheet = platform::Plugins::get<platform::ShareSheet>();
    if (!sheet) {
        logError(QStringLiteral("AvailabilityExport.share"), QStringLiteral("no share plug-in"));
        ui::Presenter(anchor).showSnackBar(common::sharingUnavailableText(), ui::SnackTone::Danger);
        co_return false;
    }
    platform::ShareRequest request;
    request.text = images.text;
    request.files = images.files();
    // Counted before the await for the saved message: two files give imagesSavedText(2).
    const qsizetype count = request.files.size();
    const platform::ShareOutcome shared = co_await sheet->share(request);
    // What was kept is said, as the sheet itself closes without a word.
    if (shared == platform::ShareOutcome::Saved && guard)
        ui::Presenter(guard).showSnackBar(text::imagesSavedText(int(count)),
                                          ui::SnackTone::Success);
    if (shared == platform::ShareOutcome::Copied && guard)
        ui::Presenter(guard).showSnackBar(text::imageCopiedText(), ui::SnackTone::Success);
    // Every outcome other than Failed counts as shared, Saved and Copied included.
    if (shared != platform::ShareOutcome::Failed)
        co_return true;
    logError(QStringLiteral("AvailabilityExport.share"), QStringLiteral("the share failed"));
    if (guard) {
        ui::Presenter(guard).showSnackBar(share_sheet_text::imagesNotSharedText(),
                                          ui::SnackTone::Danger);
    }
    co_return false;
}

} // namespace brisq::app
