// The deposit screens: the list of open deposits (proofs to check, then unpaid deposits, one
// without a deadline), the same list with nothing open, and the urgent page that replaces the
// workspace with two proofs to decide, one of an appointment that has already started.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/deposits/PendingPrepaymentsScreen.h"
#include "apps/pro/screens/deposits/UrgentPrepaymentScreen.h"
#include "apps/pro/widgets/common/ProofImage.h"
#include "shared_lib/deposits/PendingDepositsFeed.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

using namespace brisq;
using brisq::app::pickText;

namespace {

QString hoursFromNow(double hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(qint64(hours * 3600)).toString(Qt::ISODateWithMs);
}

QVariantMap deposit(const char *id, const char *client, const QString &service, double startHours,
                    QVariant deadlineHours, const char *status, double amount)
{
    QVariantMap row{{"id", id},
                    {"clientName", QString::fromUtf8(client)},
                    {"service", service},
                    {"date", hoursFromNow(startHours)},
                    {"status", "confirmed"},
                    {"prepaymentRequired", true},
                    {"prepaymentStatus", status},
                    {"prepaymentAmount", amount}};
    if (deadlineHours.isValid())
        row.insert("prepaymentDeadline", hoursFromNow(deadlineHours.toDouble()));
    return row;
}

QString braids()
{
    return pickText(QStringLiteral("Tresses africaines"), QStringLiteral("Trenzas africanas"));
}
QString colour()
{
    return pickText(QStringLiteral("Coloration complète"), QStringLiteral("Coloración completa"));
}
QString manicure()
{
    return pickText(QStringLiteral("Pose de gel"), QStringLiteral("Uñas de gel"));
}

void pendingList(QWidget *window, shared::PendingDeposits deposits)
{
    auto *feed = new shared::PendingDepositsFeed(std::move(deposits), nullptr);
    auto *screen = new app::deposits::PendingPrepaymentsScreen(feed, window);
    screen->resize(window->size());
    screen->show();
}

// A receipt-like picture in place of the client's photo.
QImage sampleProof()
{
    QImage image(600, 420, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient wash(0, 0, 600, 420);
    wash.setColorAt(0, QColor(0xE8, 0xE2, 0xD4));
    wash.setColorAt(1, QColor(0xC9, 0xBE, 0xA6));
    p.fillRect(image.rect(), wash);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(170, 40, 260, 340), 8, 8);
    p.setBrush(QColor(0xB8, 0xB0, 0xA0));
    for (int line = 0; line < 8; ++line)
        p.drawRect(QRectF(195, 80 + line * 34, line % 3 == 2 ? 120 : 210, 10));
    return image;
}

// The picture as a local file, so the card's own loading finds the same picture.
QString sampleProofLink(const QImage &proof)
{
    const QString path = QDir::temp().filePath(QStringLiteral("brisq-gallery-proof.png"));
    proof.save(path);
    return QUrl::fromLocalFile(path).toString();
}

void urgentPage(QWidget *window)
{
    const QImage proof = sampleProof();
    const QString link = sampleProofLink(proof);
    QVariantList urgent;
    for (QVariantMap row : {deposit("u1", "Awa Koné", braids(), -2, QVariant(), "submitted", 10000),
                            deposit("u2", "Lucía Vargas", colour(), 5, QVariant(), "submitted", 7500)}) {
        row.insert("prepaymentJustificatifUrl", link);
        urgent.append(row);
    }
    auto *screen = new app::deposits::UrgentPrepaymentScreen(urgent, nullptr, window);
    screen->resize(window->size());
    screen->show();
    for (app::ProofImage *image : screen->findChildren<app::ProofImage *>())
        image->setImage(proof);
}

} // namespace

BRISQ_GALLERY_SCREEN(pendingDeposits, "deposits-pending", [](QWidget *w) {
    pendingList(w, {{deposit("p1", "Awa Koné", braids(), 30, 20, "submitted", 10000),
                     deposit("p2", "Mariam Traoré", colour(), 52, 40, "submitted", 7500)},
                    {deposit("p3", "Lucía Vargas", manicure(), 70, 48, "pending", 5000),
                     deposit("p4", "Kofi Mensah", braids(), 120, QVariant(), "pending", 0)}});
});
BRISQ_GALLERY_SCREEN(pendingDepositsEmpty, "deposits-pending-empty",
                     [](QWidget *w) { pendingList(w, {}); });
BRISQ_GALLERY_SCREEN(urgentDeposits, "deposits-urgent", urgentPage);
