// The professional's sign-up: the form's top, its end with a failed sign-up's error box, and
// the e-mail confirmation notice.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/AuthErrorL10n.h"
#include "apps/pro/screens/signup/SignupConfirmationView.h"
#include "apps/pro/screens/signup/SignupScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace brisq;

namespace {

app::SignupScreen *signupIn(QWidget *w)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new app::SignupScreen;
    layout->addWidget(screen);
    return screen;
}

// The end of the form after a refused sign-up: categories chosen, terms ticked, the error
// box showing what the authentication holder would carry.
void withError(QWidget *w)
{
    app::SignupScreen *screen = signupIn(w);
    const QStringList chosen{QStringLiteral("Coiffure"), QStringLiteral("Barbier"),
                             QStringLiteral("Onglerie")};
    for (auto *pill : screen->findChildren<app::DuruvavPill *>()) {
        if (chosen.contains(pill->text()))
            pill->click();
    }
    screen->findChild<QCheckBox *>(QStringLiteral("signupTerms"))->setChecked(true);
    auto *error = screen->findChild<QLabel *>(QStringLiteral("signupError"));
    error->setText(app::AuthErrorL10n::authError(app::AppLocalizationsX::l10n(),
                                                 QStringLiteral("email_exists")));
    error->show();
    QTimer::singleShot(0, screen, [screen]() {
        QScrollBar *bar =
            screen->findChild<QScrollArea *>(QStringLiteral("signupScroll"))->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
}

void confirmation(QWidget *w)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new app::SignupConfirmationView(QStringLiteral("awa.kone@salon.ci"), {}));
}

} // namespace

BRISQ_GALLERY_SCREEN(signup_form, "signup-form", [](QWidget *w) { signupIn(w); });
BRISQ_GALLERY_SCREEN(signup_error, "signup-error", withError);
BRISQ_GALLERY_SCREEN(signup_confirmation, "signup-confirmation", confirmation);
