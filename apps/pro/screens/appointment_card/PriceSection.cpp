#include "apps/pro/screens/appointment_card/PriceSection.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "apps/pro/screens/appointment_card/MoneyRules.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/BookingService.h"

namespace brisq::app {

namespace {
const st::CardActionsStyle &actionStyle = st::cardActions;

QColor successEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.success, st::cardActions.boxBorderOpacity);
}
QColor warningEdge(const AppThemeColors &c)
{
    return kit::withAlpha(c.warning, st::cardActions.boxBorderOpacity);
}

QString sectionTitle()
{
    return pickText(QStringLiteral("Prix de la prestation"), QStringLiteral("Precio del servicio"));
}

QString savedText(double price)
{
    return pickText(QStringLiteral("Prix enregistré : "), QStringLiteral("Precio guardado: ")) +
           AppLocalizationsX::formatAmount(price);
}

QString hintOf(const shared::AppointmentDetails &d)
{
    if (d.servicePriceMin && d.servicePriceMax)
        return AppLocalizationsX::formatAmount(*d.servicePriceMin) + QStringLiteral(" – ") +
               AppLocalizationsX::formatAmount(*d.servicePriceMax);
    if (d.servicePriceMin)
        return pickText(QStringLiteral("À partir de "), QStringLiteral("A partir de ")) +
               AppLocalizationsX::formatAmount(*d.servicePriceMin);
    return pickText(QStringLiteral("Entrer le prix réel (%1)"),
                    QStringLiteral("Ingresar el precio real (%1)"))
        .arg(currencyMark());
}

} // namespace

PriceSection::PriceSection(AppointmentCard *card)
    : LiveCardSection(card)
{
    setObjectName(QStringLiteral("priceSection"));
    auto *pendingBox =
        new CardBox(&AppThemeColors::warningContainer, KitColor(&warningEdge),
                    actionStyle.boxRadius, actionStyle.boxPadding, actionStyle.boxSpacing);
    pendingBox->column()->addLayout(
        iconLine(KitIcon::Clock, &AppThemeColors::warning,
                 cardText(pickText(QStringLiteral("Prix non encore défini"),
                                   QStringLiteral("Precio aún no definido")),
                          actionStyle.strong, &AppThemeColors::warning)));
    DuruvavTextField::Options field;
    field.label = pickText(QStringLiteral("Prix réel (%1)"), QStringLiteral("Precio real (%1)"))
                      .arg(currencyMark());
    field.inputHints = Qt::ImhFormattedNumbersOnly;
    m_field = new DuruvavTextField(field);
    m_field->setObjectName(QStringLiteral("priceSectionField"));
    pendingBox->column()->addWidget(m_field);
    m_save = new DuruvavButton(
        actionStyle.raised, KitIcon::Check,
        pickText(QStringLiteral("Enregistrer le prix"), QStringLiteral("Guardar precio")));
    m_save->setObjectName(QStringLiteral("priceSectionSave"));
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = savePendingPrice(); });
    pendingBox->column()->addWidget(m_save);
    m_pending = cardSection(sectionTitle(), pendingBox);

    auto *fixedBox =
        new CardBox(&AppThemeColors::successContainer, KitColor(&successEdge),
                    actionStyle.boxRadius, actionStyle.boxPadding, actionStyle.boxSpacing);
    m_fixedText = cardText(QString(), actionStyle.strong, &AppThemeColors::success);
    m_fixedText->setObjectName(QStringLiteral("priceSectionFixed"));
    fixedBox->column()->addLayout(iconLine(KitIcon::Check, &AppThemeColors::success, m_fixedText));
    m_fixed = cardSection(sectionTitle(), fixedBox);

    body()->addWidget(m_pending);
    body()->addWidget(m_fixed);
    follow();
}

void PriceSection::render()
{
    if (!card())
        return;
    const shared::AppointmentDetails d = card()->details();
    const bool permitted = card()->permitted();
    m_pending->setVisible(permitted && d.pricePending);
    m_fixed->setVisible(permitted && !d.pricePending);
    m_fixedText->setText(savedText(d.price));
    m_field->setHint(hintOf(d));
    m_save->setEnabled(!m_saving);
}

QCoro::Task<void> PriceSection::savePendingPrice()
{
    QPointer<PriceSection> self(this);
    QPointer<AppointmentCard> owner = card();
    if (!owner || m_saving)
        co_return;
    const shared::AppointmentDetails d = owner->details();
    const CheckedPrice price =
        checkPendingPrice(m_field->text(), d.servicePriceMin, d.servicePriceMax);
    switch (price.check) {
    case PriceCheck::Invalid:
        showCardSnack(this, pickText(QStringLiteral("Entrez un prix valide"),
                                     QStringLiteral("Ingresa un precio válido")));
        co_return;
    case PriceCheck::BelowMinimum:
        showCardSnack(this, pickText(QStringLiteral("Le prix ne peut pas être inférieur au "
                                                    "minimum : "),
                                     QStringLiteral("El precio no puede ser menor al mínimo: ")) +
                                AppLocalizationsX::formatAmount(*d.servicePriceMin));
        co_return;
    case PriceCheck::AboveMaximum:
        showCardSnack(this, pickText(QStringLiteral("Le prix ne peut pas dépasser le maximum : "),
                                     QStringLiteral("El precio no puede superar el máximo: ")) +
                                AppLocalizationsX::formatAmount(*d.servicePriceMax));
        co_return;
    case PriceCheck::Accepted:
        break;
    }
    const QString amount = AppLocalizationsX::formatAmount(price.value);
    ui::ConfirmRequest request;
    request.title =
        pickText(QStringLiteral("Confirmer le prix"), QStringLiteral("Confirmar el precio"));
    request.message =
        pickText(QStringLiteral("Vous êtes sur le point de fixer le prix de ce rendez-vous à %1. "
                                "Ce prix est définitif et ne pourra plus être modifié — seule une "
                                "remise restera possible."),
                 QStringLiteral("Estás a punto de fijar el precio de esta cita en %1. Este precio "
                                "es definitivo y no podrá modificarse — solo quedará disponible "
                                "aplicar un descuento."))
            .arg(amount);
    request.confirmLabel =
        pickText(QStringLiteral("Fixer définitivement"), QStringLiteral("Fijar definitivamente"));
    request.cancelLabel = common::cancelLabel();
    const bool sure = co_await ui::Presenter(this).confirm(request);
    if (!sure || !self || !owner)
        co_return;

    m_saving = true;
    render();
    const backend::Outcome<void> saved = co_await backend::outcomeOf(
        owner->services().booking->updateAppointmentPrice(d.id, price.value));
    if (!self)
        co_return;
    m_saving = false;
    render();
    if (saved.ok())
        showCardSnack(this, savedText(price.value), ui::SnackTone::Success);
    else
        showCardFailure(this, saved.error(), QStringLiteral("AppointmentCard.savePendingPrice"));
}

} // namespace brisq::app
