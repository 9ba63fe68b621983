/*
 * Lets the user pan a picture inside a fixed frame and returns the chosen focus. show builds the
 * sheet, hands it to the presenter and awaits the value its layer finishes with. Save finishes
 * with the frame's alignment packed in a QPointF, and Cancel finishes with no value. show turns an
 * invalid QVariant into nullopt and a point back into an ImageAlignment, while Centre resets the
 * frame's alignment without closing the sheet.
 */
#include "apps/pro/screens/profile/PhotoFramingSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/SheetHead.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/FocusedImage.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointF>
#include <QVBoxLayout>

namespace brisq::app::profile {

QCoro::Task<std::optional<shared::ImageAlignment>>
PhotoFramingSheet::show(QWidget *context, QString link, double aspectRatio, bool circle)
{
    // Created without a parent and handed to the presenter; the buttons below reach its layer
    // through Layer::of(this), and do nothing if no layer is found.
    auto *sheet = new PhotoFramingSheet(link, aspectRatio, circle);
    const QVariant chosen = co_await ui::Presenter(context).showSheet(sheet);
    // An invalid variant means the layer finished without a value, which is what Cancel's finish()
    // does.
    if (!chosen.isValid())
        co_return std::nullopt;
    // Save packs the alignment's x and y into a QPointF, and this unpacks them in the same order.
    const QPointF point = chosen.toPointF();
    co_return shared::ImageAlignment{point.x(), point.y()};
}

PhotoFramingSheet::PhotoFramingSheet(const QString &link, double aspectRatio, bool circle,
                                     QWidget *parent)
    : QWidget(parent)
    , m_frame(new FocusedImage(circle ? FocusedImage::Shape::Circle : FocusedImage::Shape::Rounded,
                               this))
    , m_centre(new DuruvavButton(st::ghostButton, KitIcon::None, profile::centreLabel(), this))
    , m_cancel(new DuruvavButton(st::ghostButton, KitIcon::None, common::cancelLabel(), this))
    , m_save(new DuruvavButton(st::actionButton, KitIcon::Check, common::saveLabel(), this))
{
    const st::ProfileMediaStyle &style = st::profileMedia;
    setObjectName(QStringLiteral("photoFramingSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.sheetPadding);
    column->setSpacing(style.sheetGap);

    QBoxLayout *head = sheetHead(profile::adjustFramingTitle(), st::font::cardTitle,
                                 profile::framingHint(), m_centre, this);
    column->addLayout(head);

    // A circle frame gets two thirds of the style width (360 gives 240). The height is the width
    // divided by the ratio, so 360 at the default 16/11 gives qRound(247.5) = 248. A ratio of zero
    // or below falls back to 1, a square.
    const int width = circle ? style.framingWidth * 2 / 3 : style.framingWidth;
    m_frame->setObjectName(QStringLiteral("framingFrame"));
    m_frame->setFixedSize(width, qRound(width / (aspectRatio > 0 ? aspectRatio : 1.0)));
    m_frame->setPanning(true);
    m_frame->setCursor(Qt::OpenHandCursor);
    m_frame->setLink(link);
    column->addWidget(m_frame, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(style.sheetGap);
    m_cancel->setFullWidth(true);
    m_save->setFullWidth(true);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);

    // Passes a default-constructed alignment to the frame; the sheet stays open.
    connect(m_centre, &QAbstractButton::clicked, this, [this] { m_frame->setAlignment({}); });
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    });
    // Reads the alignment at click time, so the value returned is wherever the user last panned or
    // centred it.
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish(QPointF(m_frame->alignment().x, m_frame->alignment().y));
    });
}

} // namespace brisq::app::profile
