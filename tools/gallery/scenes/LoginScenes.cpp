// The sign-in screen (the expired-session notice, a running sign-in, the reset dialog; compact
// at the narrow size) and the authentication widgets it shares with the sign-up screen.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/screens/login/ForgotPasswordDialog.h"
#include "apps/pro/screens/login/LoginScreen.h"
#include "apps/pro/widgets/duruvav/AuthArt.h"
#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavOrDivider.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSecondaryButton.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace brisq;
using brisq::app::pickText;

namespace {

app::LoginScreen *loginScreen(QWidget *w, bool expired = false)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new app::LoginScreen(expired, w);
    layout->addWidget(screen);
    return screen;
}

void loading(QWidget *w)
{
    app::LoginScreen *screen = loginScreen(w);
    if (auto *submit =
            screen->findChild<app::DuruvavPrimaryButton *>(QStringLiteral("loginSubmit")))
        submit->setLoading(true);
}

void resetDialog(QWidget *w)
{
    loginScreen(w);
    (void)ui::Presenter(w).showDialog(
        new app::ForgotPasswordDialog(QStringLiteral("awa@salon.ci")));
}

// The panel the widgets sit on in the screens.
class PanelPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), app::DuruvavAuthPalette::of(this).panel);
    }
};

void widgets(QWidget *w)
{
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new PanelPage(w);
    outer->addWidget(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(16);

    app::DuruvavField::Options name;
    name.label = pickText(QStringLiteral("Nom du salon"), QStringLiteral("Nombre del salón"));
    name.text = QStringLiteral("Salon Awa");
    column->addWidget(new app::DuruvavField(name, page));

    app::DuruvavField::Options email;
    email.label =
        pickText(QStringLiteral("Email professionnel"), QStringLiteral("Correo profesional"));
    email.hint = QStringLiteral("awa@salon.ci");
    email.kind = app::DuruvavField::InputKind::Email;
    auto *withError = new app::DuruvavField(email, page);
    withError->setText(QStringLiteral("awa@"));
    withError->setErrorText(pickText(QStringLiteral("Adresse email invalide"),
                                     QStringLiteral("Dirección de correo inválida")));
    column->addWidget(withError);

    app::DuruvavField::Options password;
    password.label = pickText(QStringLiteral("Mot de passe"), QStringLiteral("Contraseña"));
    password.text = QStringLiteral("secret12");
    password.obscure = true;
    column->addWidget(new app::DuruvavField(password, page));

    column->addSpacing(6);
    column->addWidget(new app::DuruvavPrimaryButton(
        pickText(QStringLiteral("Se connecter"), QStringLiteral("Iniciar sesión")), {}, page));
    auto *busy = new app::DuruvavPrimaryButton(QString(), {}, page);
    busy->setLoading(true);
    column->addWidget(busy);
    column->addWidget(new app::DuruvavOrDivider(page));
    column->addWidget(new app::DuruvavSecondaryButton(
        app::auth::personAddGlyph(),
        pickText(QStringLiteral("Créer un compte Pro"), QStringLiteral("Crear una cuenta Pro")),
        page));

    // The ink badge is made for pictures: shown on a dark strip.
    auto *strip = new QWidget(page);
    strip->setAutoFillBackground(true);
    QPalette dark = strip->palette();
    dark.setColor(QPalette::Window, QColor(0x52, 0x23, 0x1C));
    strip->setPalette(dark);
    strip->setFixedHeight(56);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(16, 0, 16, 0);
    stripRow->addWidget(new app::DuruvavBadge(app::st::inkBadge, app::auth::filledSunGlyph(),
                                              QStringLiteral("Brisqueval Pro"), strip));
    stripRow->addStretch(1);
    column->addWidget(strip);
    column->addStretch(1);
}

} // namespace

BRISQ_GALLERY_SCREEN(login, "login", [](QWidget *w) { loginScreen(w); });
BRISQ_GALLERY_SCREEN(login_expired, "login-expired", [](QWidget *w) { loginScreen(w, true); });
BRISQ_GALLERY_SCREEN(login_loading, "login-loading", loading);
BRISQ_GALLERY_SCREEN(login_reset, "login-reset", resetDialog);
BRISQ_GALLERY_SCENE(auth_widgets, "auth-widgets", 440, 760, widgets);
