#include "apps/pro/screens/relation/RelationLink.h"

#include "apps/pro/screens/relation/RelationScreen.h"
#include "platform/ui/Navigator.h"

namespace brisq::app::relation {

namespace {

QCoro::Task<void> showRelation(ui::Navigator *navigator)
{
    const ui::RouteOptions options; // named: an aggregate built in the co_await is freed twice
    co_await navigator->pushPage(new RelationScreen, options);
}

} // namespace

void pushRelationScreen(QWidget *from)
{
    ui::Navigator *navigator = ui::Navigator::of(from);
    if (!navigator)
        return;
    [[maybe_unused]] QCoro::Task<void> shown = showRelation(navigator);
}

} // namespace brisq::app::relation
