#include "apps/pro/navigation/Navigation.h"

#include "shared_lib/utils/ErrorLog.h"

namespace brisq::app::navigation {

namespace {

QCoro::Task<QVariant> nothingOpened()
{
    co_return QVariant();
}

} // namespace

QCoro::Task<QVariant> Destinations::open(QWidget *from,
                                         const to::Destination &destination) const
{
    const AnyOpener &opener = m_openers[destination.index()];
    if (!opener) {
        logError(QStringLiteral("Navigation"),
                 QStringLiteral("no opener defined for destination kind %1")
                     .arg(destination.index()));
        return nothingOpened();
    }
    return opener(from, destination);
}

Destinations &destinations()
{
    static Destinations process;
    return process;
}

QCoro::Task<QVariant> open(QWidget *from, to::Destination destination)
{
    return destinations().open(from, destination);
}

BlockMakers &blockMakers()
{
    static BlockMakers process;
    return process;
}

blocks::ClientSegmentsBlock *embed(blocks::ClientSegments block)
{
    if (!blockMakers().clientSegments) {
        logError(QStringLiteral("Navigation"), QStringLiteral("no maker of the client segments block"));
        return nullptr;
    }
    return blockMakers().clientSegments(std::move(block));
}

blocks::LoyaltyBlock *embed(blocks::Loyalty block)
{
    if (!blockMakers().loyalty) {
        logError(QStringLiteral("Navigation"), QStringLiteral("no maker of the loyalty block"));
        return nullptr;
    }
    return blockMakers().loyalty(std::move(block));
}

bool canOpen(const to::Destination &destination)
{
    return destinations().defines(destination);
}

void show(QWidget *from, to::Destination destination)
{
    [[maybe_unused]] QCoro::Task<QVariant> shown = destinations().open(from, destination);
}

} // namespace brisq::app::navigation
