/*
 * Builds the introduction's pages. A shared base page stacks a picture tile, a title and a
 * rich-text description in a centred column of capped width, and the welcome, feature and last
 * pages add their own widgets to that column. Texts come in French and Spanish pairs chosen
 * through pickText and are refreshed from language-change callbacks. Colours come from the theme
 * at paint time or through theme callbacks. The feature pages take their texts from the static
 * list in onboardingFeatures, and the last page turns a button click into completeRequested.
 */
#include "apps/pro/onboarding/OnboardingPages.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/onboarding/OnboardingTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/common/LabelText.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSunMark.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The column is at most this wide, so long descriptions wrap instead of spanning a wide window.
constexpr int kColumnWidth = 520;

// The page's picture: a disc or a rounded tile in the accent wash.
class PictureTile : public QWidget {
public:
    // The tile keeps a fixed square size; its picture is drawn by the given painter over the wash.
    PictureTile(int size, bool round, OnboardingPage::Painter picture, QWidget *parent)
        : QWidget(parent)
        , m_round(round)
        , m_picture(std::move(picture))
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.accentWash);
        const QRectF box(rect());
        // Half the width turns the square into a disc; otherwise the corners get a fixed 26-pixel
        // radius.
        const double radius = m_round ? box.width() / 2 : 26;
        p.drawRoundedRect(box, radius, radius);
        // The painter gets the whole tile box and runs after the wash, so the picture sits on top.
        m_picture(p, box);
    }

private:
    bool m_round;
    OnboardingPage::Painter m_picture;
};

// Returns a painter that centres an iconSize square in whatever box it is given: in a 96 box, a 44
// icon starts 26 in from each side.
OnboardingPage::Painter iconPicture(OnboardingIcon icon, double iconSize)
{
    return [icon, iconSize](QPainter &p, const QRectF &box) {
        const QRectF iconBox(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2,
                             iconSize, iconSize);
        paintOnboardingIcon(p, icon, iconBox, AppThemeColors::of().accent);
    };
}

// The where-to-find chip: a bordered pill with a small pointer and the text.
class WhereChip : public QWidget {
public:
    WhereChip(QLabel *text, QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        // The left margin of 36 is 14 of inset, the 14-wide pointer painted in paintEvent and an 8
        // gap, so the text starts just after the pointer.
        row->setContentsMargins(14 + 14 + 8, 8, 16, 8);
        row->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c.border, 1));
        p.setBrush(c.surface);
        // Inset by half a pixel so the 1-pixel border falls on whole pixels; a radius of half the
        // height rounds the ends into a pill.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The pointer is painted in a 14-pixel square at x = 14, vertically centred, inside the
        // space left by the layout's left margin.
        paintOnboardingIcon(p, OnboardingIcon::Where, QRectF(14, box.center().y() - 7, 14, 14),
                            c.accent);
    }
};

} // namespace

const QList<OnboardingFeature> &onboardingFeatures()
{
    // Built once on the first call and shared afterwards. Each entry holds the icon, then French
    // and Spanish pairs of the title, the description and the where-to-find text.
    static const QList<OnboardingFeature> features{
        {OnboardingIcon::Services, QStringLiteral("Ajoutez vos services"),
         QStringLiteral("Agrega tus servicios"),
         QStringLiteral("Créez chaque prestation avec son nom, sa durée et son prix. Vos clients "
                        "verront exactement ce que vous proposez avant de réserver."),
         QStringLiteral("Crea cada servicio con su nombre, duración y precio. Tus clientes verán "
                        "exactamente lo que ofreces antes de reservar."),
         QStringLiteral("Profil  →  Services"), QStringLiteral("Perfil  →  Servicios")},
        {OnboardingIcon::Hours, QStringLiteral("Configurez vos horaires"),
         QStringLiteral("Configura tus horarios"),
         QStringLiteral("Définissez vos jours et plages horaires d'ouverture. Vous pouvez aussi "
                        "bloquer des indisponibilités ponctuelles (congés, absences)."),
         QStringLiteral("Define tus días y horarios de atención. También puedes bloquear "
                        "indisponibilidades puntuales (vacaciones, ausencias)."),
         QStringLiteral("Profil  →  Disponibilités"),
         QStringLiteral("Perfil  →  Disponibilidades")},
        {OnboardingIcon::Agenda, QStringLiteral("Gérez votre agenda"),
         QStringLiteral("Gestiona tu agenda"),
         QStringLiteral("Consultez tous vos rendez-vous par jour. Appuyez sur le bouton  +  pour "
                        "en ajouter manuellement, ou modifiez un RDV existant en le "
                        "sélectionnant."),
         QStringLiteral("Consulta todas tus citas por día. Pulsa el botón  +  para agregarlas "
                        "manualmente, o toca una cita existente para editarla."),
         QStringLiteral("Onglet Agenda"), QStringLiteral("Pestaña Agenda")},
        {OnboardingIcon::Dashboard, QStringLiteral("Votre tableau de bord"),
         QStringLiteral("Tu panel de control"),
         QStringLiteral("Suivez votre chiffre d'affaires, vos rendez-vous, votre panier moyen et "
                        "votre taux d'occupation, avec graphiques des derniers jours, meilleurs "
                        "clients et répartition de vos avis. Filtrez par jour, semaine, mois ou "
                        "année."),
         QStringLiteral("Sigue tus ingresos, citas, ticket medio y tasa de ocupación, con "
                        "gráficos de los últimos días, mejores clientes y desglose de tus "
                        "reseñas. Filtra por día, semana, mes o año."),
         QStringLiteral("Onglet Accueil"), QStringLiteral("Pestaña Inicio")},
        {OnboardingIcon::Loyalty, QStringLiteral("Fidélisez vos clients"),
         QStringLiteral("Fideliza a tus clientes"),
         QStringLiteral("Consultez l'historique de chaque client, lisez leurs avis et activez "
                        "votre programme de fidélité pour les inciter à revenir. Repérez depuis "
                        "l'accueil vos meilleurs clients et ceux à relancer."),
         QStringLiteral("Consulta el historial de cada cliente, lee sus reseñas y activa tu "
                        "programa de fidelidad para que vuelvan. Detecta desde el inicio a tus "
                        "mejores clientes y a los que conviene reactivar."),
         QStringLiteral("Profil  →  Fidélité & Avis"),
         QStringLiteral("Perfil  →  Fidelidad & Reseñas")},
    };
    return features;
}

QString onboardingWelcomeTitle(const QString &firstName)
{
    const QString name = firstName.trimmed();
    // A blank or whitespace-only name falls back to the common welcome text; a name such as "
    // Alex " is trimmed first and gives "Bienvenue, Alex !" in French.
    if (name.isEmpty())
        return common::welcomeText();
    return pickText(QStringLiteral("Bienvenue, ") + name + QStringLiteral(" !"),
                    QStringLiteral("¡Bienvenido/a, ") + name + QStringLiteral("!"));
}

OnboardingPage::OnboardingPage(int pictureSize, bool roundPicture, Painter picture, QWidget *parent)
    : QWidget(parent)
{
    // The content widget gets its parent when the row holding it is added to the page's layout;
    // the tile and labels are created as its children.
    auto *content = new QWidget;
    content->setMaximumWidth(kColumnWidth);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Column order is 0 picture, 1 spacing 32, 2 title, 3 spacing 14, 4 description; subclasses
    // insert by these positions.
    m_column->addWidget(new PictureTile(pictureSize, roundPicture, std::move(picture), content), 0,
                        Qt::AlignHCenter);
    m_column->addSpacing(32);
    m_title = new QLabel(content);
    m_title->setObjectName(QStringLiteral("onboardingTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(st::font::displayTitle.font());
    m_column->addWidget(m_title);
    m_column->addSpacing(14);
    m_description = new QLabel(content);
    m_description->setObjectName(QStringLiteral("onboardingDescription"));
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    m_description->setTextFormat(Qt::RichText);
    // Presses on the text reach the pager, so a drag may start anywhere on the page.
    m_description->setTextInteractionFlags(Qt::NoTextInteraction);
    m_description->setFont(st::font::bodyLarge.font());
    m_column->addWidget(m_description);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(32, 0, 32, 0);
    row->addStretch(1);
    // Stretch factors 1:100:1 give the content nearly all the width, up to its 520 maximum, and
    // the side stretches share what is left so the column stays centred.
    row->addWidget(content, 100);
    row->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretches above and below centre the column vertically.
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);

    // Title and description colours are bound to theme roles rather than set once.
    setThemedTextColor(m_title, &AppThemeColors::textPrimary);
    setThemedTextColor(m_description, &AppThemeColors::textSecondary);
}

void OnboardingPage::setDescription(const QString &text)
{
    // The text is wrapped into paragraph HTML built with the label's own font, which is why the
    // label is in rich-text mode.
    m_description->setText(paragraphHtml(text, m_description->font(), 1.58));
}

OnboardingWelcomePage::OnboardingWelcomePage(QWidget *parent)
    : OnboardingPage(
          116, true,
          [](QPainter &p, const QRectF &box) {
              const auto &c = AppThemeColors::of();
              // A 52-pixel sun centred in the 116-pixel round tile.
              const QRectF sun(box.center().x() - 26, box.center().y() - 26, 52, 52);
              DuruvavSunMark::paint(p, sun, c.gold, {c.gold, c.sky}, {});
          },
          parent)
{
    setObjectName(QStringLiteral("onboardingWelcomePage"));
    m_businessPill = new QLabel(this);
    m_businessPill->setObjectName(QStringLiteral("onboardingBusinessName"));
    m_businessPill->setFont(st::font::smallStrong.font());
    // Hidden until setNames gives a non-empty business name.
    m_businessPill->setVisible(false);
    // Above the title: after the picture and its spacing.
    column()->insertWidget(2, m_businessPill, 0, Qt::AlignHCenter);
    column()->insertSpacing(3, 12);
    // The pill's colours live in a style sheet, so they are rewritten on each theme change.
    kit::onThemeChanged(this, [this]() {
        const auto &c = AppThemeColors::of(this);
        m_businessPill->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px "
                                                     "solid %3; border-radius: 12px; padding: "
                                                     "4px 14px;")
                                          .arg(c.accent.name(), c.surface.name(), c.border.name()));
    });
    AppLocalizationsX::onLanguageChanged(this, [this]() { render(); });
}

void OnboardingWelcomePage::setNames(const QString &firstName, const QString &businessName)
{
    m_firstName = firstName;
    // Only the business name is trimmed here; the first name is trimmed by onboardingWelcomeTitle.
    m_businessName = businessName.trimmed();
    render();
}

void OnboardingWelcomePage::render()
{
    // Rebuilds every text from the stored names, so a language change and a name change give the
    // same result.
    title()->setText(onboardingWelcomeTitle(m_firstName));
    setDescription(onboardingtext::spaceReadyTourText());
    m_businessPill->setText(m_businessName);
    m_businessPill->setVisible(!m_businessName.isEmpty());
}

OnboardingFeaturePage::OnboardingFeaturePage(const OnboardingFeature &feature, QWidget *parent)
    : OnboardingPage(96, false, iconPicture(feature.icon, 44), parent)
    , m_feature(feature)
{
    setObjectName(QStringLiteral("onboardingFeaturePage"));
    // Created without a parent; adding it to the chip's layout makes the chip its parent.
    m_where = new QLabel;
    m_where->setObjectName(QStringLiteral("onboardingWhere"));
    m_where->setFont(st::font::note.font());
    column()->addSpacing(24);
    column()->addWidget(new WhereChip(m_where, this), 0, Qt::AlignHCenter);
    setThemedTextColor(m_where, &AppThemeColors::textPrimary);
    // The title, description and where-to-find text are picked again on each language change.
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        title()->setText(pickText(m_feature.titleFr, m_feature.titleEs));
        setDescription(pickText(m_feature.descriptionFr, m_feature.descriptionEs));
        m_where->setText(pickText(m_feature.whereFr, m_feature.whereEs));
    });
}

OnboardingLastPage::OnboardingLastPage(QWidget *parent)
    : OnboardingPage(96, false, iconPicture(OnboardingIcon::Ready, 50), parent)
{
    setObjectName(QStringLiteral("onboardingLastPage"));
    // Created with no icon and no text; the label is set from the language callback.
    m_enter = new DuruvavActionButton({}, QString(), this);
    m_enter->setObjectName(QStringLiteral("onboardingEnterButton"));
    m_enter->setFullWidth(true);
    m_enter->setFixedHeight(54);
    column()->addSpacing(36);
    column()->addWidget(m_enter);
    // A click is forwarded as completeRequested; the page itself does not act on it.
    connect(m_enter, &DuruvavActionButton::clicked, this, &OnboardingLastPage::completeRequested);
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        title()->setText(onboardingtext::allReadyTitle());
        setDescription(onboardingtext::startWithServicesText());
        const QString label = onboardingtext::openMySpaceLabel();
        m_enter->setText(label);
        // The accessible name follows the visible label, so both switch language together.
        m_enter->setAccessibleName(label);
    });
}

} // namespace brisq::app
