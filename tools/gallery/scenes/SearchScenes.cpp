// The global search box with its panel of clients, appointments and services.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/widgets/duruvav/DuruvavGlobalSearch.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/GlobalSearchPanel.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace brisq;
using brisq::app::pickText;
using shared::GlobalSearchHit;
using shared::GlobalSearchKind;

namespace {

GlobalSearchHit hit(GlobalSearchKind kind, const QString &title, const QString &subtitle,
                    std::optional<QDateTime> date = {})
{
    GlobalSearchHit h;
    h.kind = kind;
    h.id = title;
    h.title = title;
    h.subtitle = subtitle;
    h.date = date;
    return h;
}

QList<GlobalSearchHit> sampleHits()
{
    const QDateTime at(QDate(2030, 1, 8), QTime(10, 30));
    return {hit(GlobalSearchKind::Client, QStringLiteral("Maria Fernández"), {}),
            hit(GlobalSearchKind::Client, QStringLiteral("Mariana Solís"), {}),
            hit(GlobalSearchKind::Appointment, QStringLiteral("Maria Fernández"),
                pickText(QStringLiteral("Coupe femme"), QStringLiteral("Corte de dama")), at),
            hit(GlobalSearchKind::Appointment, QStringLiteral("Mariana Solís"),
                pickText(QStringLiteral("Balayage"), QStringLiteral("Balayage")), at.addDays(6)),
            hit(GlobalSearchKind::Service, QStringLiteral("Marine soin"),
                pickText(QStringLiteral("Soins"), QStringLiteral("Tratamientos")))};
}

void searchPanel(QWidget *w, bool results)
{
    auto *column = new QVBoxLayout(w);
    auto *row = new QHBoxLayout;
    row->addStretch();
    app::DuruvavGlobalSearch::Options o;
    auto *search = new app::DuruvavGlobalSearch(o);
    search->field()->setText(QStringLiteral("mar"));
    row->addWidget(search);
    column->addLayout(row);
    column->addStretch();
    auto *panel = new app::GlobalSearchPanel(w);
    // Placed once the layout has given the box its place.
    QTimer::singleShot(0, panel, [panel, search, w, results] {
        if (results) {
            panel->showState(app::GlobalSearchPanel::State::Results, sampleHits());
            panel->setHighlighted(2);
        } else {
            panel->showState(app::GlobalSearchPanel::State::Results, {});
        }
        panel->placeUnder(QRect(search->field()->mapTo(w, QPoint(0, 0)), search->field()->size()));
        panel->show();
        panel->raise();
    });
}

} // namespace

BRISQ_GALLERY_SCENE(global_search, "global-search", 720, 520,
                    [](QWidget *w) { searchPanel(w, true); });
BRISQ_GALLERY_SCENE(global_search_empty, "global-search-empty", 720, 300,
                    [](QWidget *w) { searchPanel(w, false); });
