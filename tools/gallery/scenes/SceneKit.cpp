#include "tools/gallery/scenes/SceneKit.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppTheme.h"
#include "platform/backend_client/common/BackendError.h"

#include <QPushButton>
#include <QScrollArea>

namespace brisq::gallery {

namespace {
QLabel *label(const QString &text, app::TextRole role, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(app::ThemeProvider::instance()->theme().font(role));
    return l;
}
} // namespace

QWidget *backdropPage(QWidget *window)
{
    auto *page = new QWidget(window);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(label(app::pickText(QStringLiteral("Aujourd'hui"), QStringLiteral("Hoy")),
                            app::TextRole::DisplayLarge, page));
    layout->addWidget(label(
        app::pickText(QStringLiteral("3 rendez-vous à venir"), QStringLiteral("3 citas próximas")),
        app::TextRole::BodyLarge, page));
    layout->addStretch(1);
    page->setGeometry(window->rect());
    return page;
}

QWidget *sampleContent(const QString &title, const QString &text, const QString &button)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 8, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(label(title, app::TextRole::TitleLarge, content));
    layout->addWidget(label(text, app::TextRole::BodyMedium, content));
    if (!button.isEmpty())
        layout->addWidget(new QPushButton(button, content));
    return content;
}

const shared::MarketConfig &sceneMarket()
{
    return app::AppLanguage::instance()->l10n().isFrench() ? shared::CoteDIvoireMarket
                                                           : shared::CostaRicaMarket;
}

void fillWindow(QWidget *window, QWidget *page)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

void scrollIntoView(QWidget *widget)
{
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(widget);
            return;
        }
    }
}

QCoro::Task<std::optional<shared::RoleInfo>> unreadableRole()
{
    throw backend::NetworkError(QStringLiteral("Connection refused"));
    co_return std::nullopt;
}

} // namespace brisq::gallery
