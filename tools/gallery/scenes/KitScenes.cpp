// The widget kit: Duruvav widgets, desktop widgets, common widgets and the time wheel.
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/FramedAvatar.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavInkPanel.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebar.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarAccount.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarSignOut.h"
#include "apps/pro/widgets/duruvav/DuruvavSkyFab.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTabs.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "apps/pro/widgets/duruvav/SectionRule.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace brisq;
using namespace brisq::app;

namespace {

QString t(const char *fr, const char *es)
{
    return pickText(QString::fromUtf8(fr), QString::fromUtf8(es));
}

QVBoxLayout *page(QWidget *w, int margin = 24)
{
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(16);
    return column;
}

QHBoxLayout *row(QVBoxLayout *column)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(10);
    column->addLayout(r);
    return r;
}

void marks(QWidget *w)
{
    auto *column = page(w);
    column->addWidget(new SectionRule(
        t("Aujourd'hui", "Hoy"),
        new DuruvavBadge(QStringLiteral("3"), &AppThemeColors::onSky, &AppThemeColors::sky, true)));
    auto *badges = row(column);
    badges->addWidget(new DuruvavBadge(t("Confirmé", "Confirmada"), &AppThemeColors::success,
                                       &AppThemeColors::successContainer));
    badges->addWidget(new DuruvavBadge(t("En attente", "Pendiente"), &AppThemeColors::warning,
                                       &AppThemeColors::warningContainer));
    badges->addWidget(new DuruvavBadge(t("Annulé", "Cancelada"), &AppThemeColors::danger,
                                       &AppThemeColors::dangerContainer, true));
    badges->addStretch(1);
    auto *pills = row(column);
    pills->addWidget(new DuruvavPill(t("Tous", "Todos"), true));
    pills->addWidget(new DuruvavPill(t("Coiffure", "Peluquería"), false));
    auto *disabled = new DuruvavPill(t("Ongles", "Uñas"), false);
    disabled->setEnabled(false);
    pills->addWidget(disabled);
    pills->addStretch(1);
    auto *people = row(column);
    const char *names[] = {"Awa Koné", "María Solís", "Jean", "Lucía Mora", "Yao Kouassi", ""};
    for (const char *name : names)
        people->addWidget(new DuruvavAvatar(QString::fromUtf8(name), QString::fromUtf8(name), 40));
    people->addWidget(
        new FramedAvatar(QString(), 20, AppThemeColors::of(w).surfaceVariant,
                         new DuruvavAvatar(QStringLiteral("x"), QStringLiteral("Ama Diallo"), 40)));
    auto *sun = new DuruvavSunMark(40);
    people->addWidget(sun);
    auto *sunrise = new DuruvavSunMark(40);
    sunrise->setDiscGradient(
        {QColor(0xFF, 0xC9, 0x3C), QColor(0xF0, 0x7A, 0x1E), QColor(0xC4, 0x34, 0x1A)},
        {0, 0.45, 1});
    people->addWidget(sunrise);
    people->addStretch(1);
    auto *fabs = row(column);
    fabs->addWidget(new DuruvavSkyFab(KitIcon::Plus));
    fabs->addWidget(new DuruvavSkyFab(KitIcon::Plus, t("Nouveau RDV", "Nueva cita")));
    fabs->addStretch(1);
    column->addStretch(1);
}

void fields(QWidget *w)
{
    auto *column = page(w);
    DuruvavTextField::Options name;
    name.label = t("Nom du client", "Nombre del cliente");
    name.hint = t("Ex. Awa Koné", "Ej. María Solís");
    name.leadingIcon = KitIcon::Person;
    column->addWidget(new DuruvavTextField(name));
    DuruvavTextField::Options price;
    price.label = t("Prix", "Precio");
    price.text = QStringLiteral("15 000");
    price.suffixText = gallery::sceneMarket().currencySymbol.toString();
    price.validator = [](const QString &) {
        return t("Le prix doit être positif", "El precio debe ser positivo");
    };
    auto *priceField = new DuruvavTextField(price);
    priceField->validate();
    column->addWidget(priceField);
    DuruvavTextField::Options password;
    password.label = t("Mot de passe", "Contraseña");
    password.text = QStringLiteral("secret12");
    password.obscure = true;
    column->addWidget(new DuruvavTextField(password));
    DuruvavTextField::Options locked;
    locked.label = t("E-mail", "Correo");
    locked.text = QStringLiteral("awa@salon.ci");
    locked.enabled = false;
    column->addWidget(new DuruvavTextField(locked));
    AppDropdownField::Options staff;
    staff.label = t("Employé", "Empleado");
    staff.entries = {{QStringLiteral("me"), t("Moi", "Yo")},
                     {QStringLiteral("e1"), QStringLiteral("Ama")}};
    staff.value = QStringLiteral("me");
    staff.leadingIcon = KitIcon::People;
    staff.onChanged = [](const QVariant &) {};
    column->addWidget(new AppDropdownField(staff));
    column->addWidget(new DuruvavSwitchRow(
        {KitIcon::Bell, t("Rappels", "Recordatorios"),
         t("La veille du rendez-vous", "El día antes de la cita"), true, [](bool) {}, true}));
    column->addWidget(new DuruvavSwitchRow(
        {KitIcon::Clock, t("Réservation en ligne", "Reserva en línea"), {}, false, {}, false}));
    column->addStretch(1);
}

void figures(QWidget *w)
{
    auto *column = page(w);
    auto cell = [](const QString &label, const QString &value, const QString &unit, StatTone tone,
                   bool highlight, const QString &caption) {
        DuruvavStatCell::Options o;
        o.label = label;
        o.value = value;
        o.unit = unit;
        o.tone = tone;
        o.highlight = highlight;
        o.caption = caption;
        o.valueSize = 29;
        if (!caption.isEmpty())
            o.onInfo = [] {};
        return new DuruvavStatCell(o);
    };
    column->addWidget(new DuruvavStrip({cell(t("Rendez-vous", "Citas"), QStringLiteral("42"), {},
                                             StatTone::Neutral, false, QStringLiteral("+12 %")),
                                        cell(t("Revenus", "Ingresos"), QStringLiteral("630 000"),
                                             gallery::sceneMarket().currencySymbol.toString(),
                                             StatTone::Neutral, false, {}),
                                        cell(t("No-shows", "No presentados"), QStringLiteral("8.5"),
                                             QStringLiteral("%"), StatTone::Warning, true, {})}));
    auto *inside = new QLabel(t("Chiffre du jour", "Cifra del día"));
    inside->setStyleSheet(
        QStringLiteral("color: %1; font-size: 22px;").arg(DuruvavInkPanel::palette().ink.name()));
    auto *panel = new DuruvavInkPanel(inside, QMargins(20, 20, 20, 20));
    panel->setMinimumHeight(140);
    column->addWidget(panel);
    column->addStretch(1);
}

void desktop(QWidget *w)
{
    auto *rowLayout = new QHBoxLayout(w);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    QList<DuruvavNavItem> main = {
        {t("Aujourd'hui", "Hoy"), KitIcon::Today, {}, true, {}, {}, QStringLiteral("Ctrl+1")},
        {t("Agenda", "Agenda"), KitIcon::Calendar, {}, false, {}, {}, QStringLiteral("Ctrl+2")},
        {t("Clients", "Clientes"), KitIcon::People, {}, false, {}, {}, QStringLiteral("Ctrl+3")},
        {t("Activité", "Actividad"), KitIcon::Chart, {}, false, {}, {}, QStringLiteral("Ctrl+4")},
        {t("Fidélité", "Fidelidad"), KitIcon::Star, KitIcon::StarFilled, false, {}, {}, {}},
    };
    QList<DuruvavNavItem> section = {
        {t("Horaires", "Horarios"), KitIcon::Clock, {}, false, {}, {}, {}},
        {t("Disponibilités", "Disponibilidad"), KitIcon::Block, {}, false, {}, {}, {}},
        {t("Équipe", "Equipo"), KitIcon::Team, {}, false, {}, {}, {}},
    };
    auto *footer = new QWidget;
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(0, 0, 0, 0);
    footerColumn->setSpacing(4);
    footerColumn->addWidget(new DuruvavSidebarAccount(QStringLiteral("Awa Koné"),
                                                      t("Propriétaire", "Propietario/a"), false,
                                                      QStringLiteral("Ctrl+5")));
    footerColumn->addWidget(new DuruvavSidebarSignOut(t("DÉCONNEXION", "CERRAR SESIÓN")));
    rowLayout->addWidget(new DuruvavSidebar(QStringLiteral("Brisqueval Pro"), main,
                                            t("Organisation", "Organización"), section, footer));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    DuruvavDesktopHeader::Options header;
    header.eyebrow = t("Mardi 14 mai", "Martes 14 de mayo");
    header.title = t("Bonjour Awa", "Hola María");
    header.subtitle = t("6 rendez-vous aujourd'hui", "6 citas hoy");
    header.unreadCount = 120;
    header.onBell = [] {};
    header.primaryLabel = t("Nouveau RDV", "Nueva cita");
    header.onPrimary = [] {};
    header.actions = {new DuruvavGhostButton(KitIcon::Refresh, t("Actualiser", "Actualizar"))};
    column->addWidget(new DuruvavDesktopHeader(header));
    auto *controls = new QWidget;
    auto *inner = page(controls, 34);
    auto *buttons = row(inner);
    buttons->addWidget(new DuruvavActionButton(KitIcon::Plus, t("Ajouter", "Añadir")));
    buttons->addWidget(new DuruvavGhostButton(KitIcon::Calendar, t("Partager", "Compartir")));
    buttons->addWidget(new DuruvavIconButton(KitIcon::Search, t("Rechercher", "Buscar")));
    buttons->addWidget(new DuruvavSearchField(t("Rechercher un client", "Buscar un cliente")));
    buttons->addStretch(1);
    auto *choices = row(inner);
    choices->addWidget(new DuruvavSegmented({{QStringLiteral("d"), t("Jour", "Día")},
                                             {QStringLiteral("w"), t("Semaine", "Semana")},
                                             {QStringLiteral("m"), t("Mois", "Mes")}},
                                            QStringLiteral("w")));
    choices->addSpacing(24);
    choices->addWidget(new DuruvavTabs({{QStringLiteral("r"), t("Résultats", "Resultados")},
                                        {QStringLiteral("f"), t("Prévisions", "Previsiones")}},
                                       QStringLiteral("r")));
    choices->addStretch(1);
    inner->addStretch(1);
    column->addWidget(controls, 1);
    rowLayout->addWidget(content, 1);
}

void common(QWidget *w)
{
    auto *grid = new QGridLayout(w);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(16);
    grid->addWidget(
        new EmptyState({KitIcon::Inbox, t("Aucun client", "Ningún cliente"),
                        t("Vos clients apparaîtront ici.", "Tus clientes aparecerán aquí."),
                        t("Ajouter", "Añadir"), [] {}, false}),
        0, 0);
    grid->addWidget(new EmptyState({KitIcon::CloudError, {}, {}, {}, [] {}, true}), 0, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new SheetError(
        t("Erreur lors de la sauvegarde : délai dépassé", "Error al guardar: tiempo agotado")));
    right->addWidget(new LoadErrorView([] {}, true));
    right->addWidget(new AppLoader);
    grid->addLayout(right, 1, 0, 1, 2);
}

void timeWheel(QWidget *w)
{
    [[maybe_unused]] auto picked = pickTimeWheel(w, QTime(9, 30));
}

} // namespace

BRISQ_GALLERY_SCENE(kitMarks, "kit-marks", 640, 420, marks);
BRISQ_GALLERY_SCENE(kitFields, "kit-fields", 520, 720, fields);
BRISQ_GALLERY_SCENE(kitFigures, "kit-figures", 640, 360, figures);
BRISQ_GALLERY_SCENE(kitDesktop, "kit-desktop", 1280, 720, desktop);
BRISQ_GALLERY_SCENE(kitCommon, "kit-common", 900, 760, common);
BRISQ_GALLERY_SCENE(kitTimeWheel, "kit-time-wheel", 500, 420, timeWheel);
