/*
 * Runs the client export as one coroutine. It fetches the export rows, stops on an empty result or
 * a missing share plug-in, then builds a CSV named after the salon's current day and hands it to
 * the share sheet. Each failure is logged and shown to the user as a snack bar over the anchor.
 * The anchor is guarded, so a widget destroyed during an await simply gets no message.
 */
#include "apps/pro/screens/clients/ClientDirectoryExport.h"

#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/utils/SalonZone.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/ShareSheet.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/clients/ClientDirectoryCsv.h"
#include "shared_lib/clients/ClientDirectoryService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

namespace brisq::app::clients {

namespace {

const QString kCsvMime = QStringLiteral("text/csv");

// Drops the message silently when the anchor was destroyed while the export was awaiting.
void tell(const QPointer<QWidget> &anchor, const QString &text, ui::SnackTone tone)
{
    if (anchor)
        ui::Presenter(anchor).showSnackBar(text, tone);
}

// The same label is passed to salonToday for the file name and to salonZone for the CSV's times.
const QString kZoneLabel = QStringLiteral("Export clients");

platform::ShareRequest csvRequest(QByteArray bytes)
{
    // The request carries a single file; its bytes are moved in and its path is left empty.
    platform::ShareRequest request;
    request.files.append({.name = shared::clientDirectoryFileName(salonToday(kZoneLabel)),
                          .mimeType = kCsvMime,
                          .bytes = std::move(bytes),
                          .path = {}});
    return request;
}

} // namespace

QCoro::Task<bool> exportClientDirectory(QWidget *anchor, QString ownerId)
{
    // The guard is taken before the first co_await, and from then on only the guard is used, never
    // the raw anchor.
    QPointer<QWidget> guard(anchor);
    const QStringList header = exportHeader(currencyMark()); // the language and market of now
    const backend::Outcome<QList<shared::ExportedClient>> rows =
        co_await backend::outcomeOf(shared::ClientDirectoryService().exportRows(ownerId));
    if (!rows.ok()) {
        logError(QStringLiteral("Erreur export clients"), rows.error());
        tell(guard, exportFailedText(), ui::SnackTone::Danger);
        co_return false;
    }
    // An empty base is not an error: it gets a neutral message, nothing is logged, and the result
    // is still false.
    if (rows.value().isEmpty()) {
        tell(guard, nothingToExportText(), ui::SnackTone::Neutral);
        co_return false;
    }
    // The plug-in is looked up only after rows exist, so an empty base never needs a share sheet.
    platform::ShareSheet *sheet = platform::Plugins::get<platform::ShareSheet>();
    if (!sheet) {
        logError(QStringLiteral("Erreur export clients"), QStringLiteral("no share plug-in"));
        tell(guard, shareUnavailableText(), ui::SnackTone::Danger);
        co_return false;
    }
    const platform::ShareRequest request =
        csvRequest(shared::clientDirectoryCsv(header, rows.value(), salonZone(kZoneLabel)));
    const platform::ShareOutcome shared = co_await sheet->share(request);
    // Any outcome other than Failed counts as success, dismissal included, and no message is
    // shown.
    if (shared != platform::ShareOutcome::Failed)
        co_return true;
    logError(QStringLiteral("Erreur export clients"), QStringLiteral("the share failed"));
    tell(guard, exportFailedText(), ui::SnackTone::Danger);
    co_return false;
}

} // namespace brisq::app::clients
