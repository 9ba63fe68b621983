#include "apps/pro/widgets/common/NavigationGuard.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

namespace brisq::app {

namespace {

NavigationGuard::RoleReader &roleReader()
{
    static NavigationGuard::RoleReader reader;
    return reader;
}

QCoro::Task<std::optional<QString>> readRoleOfApplication()
{
    co_return co_await NavigationGuard::readRoleWith(SupabaseConfig::client());
}

} // namespace

void NavigationGuard::setRoleReader(RoleReader reader)
{
    roleReader() = std::move(reader);
}

QCoro::Task<std::optional<QString>> NavigationGuard::readRoleWith(backend::SupabaseClient &client)
{
    const std::optional<shared::RoleInfo> info =
        co_await shared::ProfessionalService(&client).getCurrentRoleInfo();
    if (!info)
        co_return std::nullopt;
    co_return info->role;
}

QCoro::Task<bool> NavigationGuard::checkIsOwner()
{
    try {
        const RoleReader reader = roleReader() ? roleReader() : RoleReader(readRoleOfApplication);
        const std::optional<QString> role = co_await reader();
        co_return role &&*role == shared::tables::professionals::role::owner;
    } catch (const std::exception &error) {
        logError(QStringLiteral("NavigationGuard.checkIsOwner error"), error);
    } catch (...) {
        logError(QStringLiteral("NavigationGuard.checkIsOwner error"), std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> NavigationGuard::checkOwnerAccessThen(QWidget *context,
                                                        std::function<void()> action)
{
    QPointer<QWidget> alive(context);
    const bool owner = co_await checkIsOwner();
    if (!alive)
        co_return;
    if (owner) {
        if (action)
            action();
    } else {
        showOwnerOnly(alive);
    }
}

QCoro::Task<void> NavigationGuard::checkOwnerAccess(QWidget *context,
                                                    std::function<QWidget *()> makeScreen)
{
    QPointer<QWidget> alive(context);
    // Named: a lambda built inside the co_await statement would lose its captures
    // (docs/coroutines.md).
    std::function<void()> push = [alive, makeScreen]() {
        ui::Navigator *navigator = alive ? ui::Navigator::of(alive) : nullptr;
        if (navigator && makeScreen) [[maybe_unused]]
            auto pushed = navigator->pushPage(makeScreen());
    };
    co_await checkOwnerAccessThen(context, std::move(push));
}

QString NavigationGuard::ownerOnlyMessage()
{
    return widgettext::ownerOnlyAccessText();
}

void NavigationGuard::showOwnerOnly(const QWidget *context)
{
    ui::SnackBar bar;
    bar.text = ownerOnlyMessage();
    bar.background = QColor(0xFF, 0x98, 0x00);
    bar.durationMs = 4000;
    ui::Presenter(context).showSnackBar(bar);
}

} // namespace brisq::app
