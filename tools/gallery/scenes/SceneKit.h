#pragma once

#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

namespace brisq::gallery {

// A plain page behind the layers: a title and a few lines, so that the scrim shows over
// something.
QWidget *backdropPage(QWidget *window);

// A small block of content for sheets, panels and popups: a title, a paragraph, a button.
QWidget *sampleContent(const QString &title, const QString &text, const QString &button);

// The market of the scene's language (Côte d'Ivoire in French, Costa Rica in Spanish), so a
// scene shows that market's currency.
const shared::MarketConfig &sceneMarket();

// Lays the page over the whole window.
void fillWindow(QWidget *window, QWidget *page);

// Scrolls the nearest scroll area around the widget so that it shows, as a person would to
// reach it; nothing when no area holds it.
void scrollIntoView(QWidget *widget);

// A role read that fails as a refused connection does.
QCoro::Task<std::optional<shared::RoleInfo>> unreadableRole();

} // namespace brisq::gallery
