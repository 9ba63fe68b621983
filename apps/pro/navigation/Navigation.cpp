#include "apps/pro/navigation/Navigation.h"

#include "shared_lib/utils/ErrorLog.h"

namespace brisq::app::navigation {

namespace {

QCoro::Task<QVariant> nothingOpened()
{
    co_return QVariant();
}

// The block the maker makes; none, logged, when nobody set the maker.
template <typename Made, typename Block>
Made *madeBy(const std::function<Made *(Block)> &maker, Block block, const char *what)
{
    if (!maker) {
        logError(QStringLiteral("Navigation"),
                 QStringLiteral("no maker of the %1 block").arg(QLatin1String(what)));
        return nullptr;
    }
    return maker(std::move(block));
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
    return madeBy(blockMakers().clientSegments, std::move(block), "client segments");
}

blocks::LoyaltyBlock *embed(blocks::Loyalty block)
{
    return madeBy(blockMakers().loyalty, std::move(block), "loyalty");
}

blocks::ReviewCardBlock *embed(blocks::ReviewCard block)
{
    return madeBy(blockMakers().reviewCard, std::move(block), "review card");
}

blocks::ServicesBlock *embed(blocks::Services block)
{
    return madeBy(blockMakers().services, std::move(block), "services");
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
