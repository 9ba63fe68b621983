#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace brisq::app {

DuruvavSearchField::DuruvavSearchField(const QString &hint, int width, QWidget *parent,
                                       const st::SearchFieldStyle &style)
    : QWidget(parent)
    , m_style(&style)
    , m_input(new DuruvavSearchInput(this))
    , m_clear(new QToolButton(this))
{
    setFixedWidth(width > 0 ? width : style.width);
    setFocusProxy(m_input);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(style.paddingLeft + style.iconSize + style.iconGap, style.paddingV,
                            style.paddingRight, style.paddingV);
    row->setSpacing(style.clearGap);
    m_input->setPlaceholderText(hint);
    m_input->setAccessibleName(hint);
    m_input->setFont(style.text.font());
    row->addWidget(m_input, 1);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setAutoRaise(true);
    m_clear->setFixedSize(style.clearSize, style.clearSize);
    m_clear->setIconSize(QSize(style.clearIconSize, style.clearIconSize));
    m_clear->setFocusPolicy(Qt::TabFocus);
    m_clear->hide();
    row->addWidget(m_clear);
    m_input->installEventFilter(this);
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        m_clear->setAccessibleName(widgettext::clearLabel());
        m_clear->setToolTip(m_clear->accessibleName());
    });
    kit::onThemeChanged(this, [this]() { applyStyle(); });
    connect(m_input, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
    connect(m_input, &QLineEdit::textEdited, this, &DuruvavSearchField::changed);
    connect(m_clear, &QToolButton::clicked, this, [this]() {
        if (m_input->text().isEmpty())
            return;
        m_input->clear();
        Q_EMIT changed(QString());
    });
}

void DuruvavSearchField::applyStyle()
{
    const auto &c = AppThemeColors::of(this);
    m_input->setStyleSheet(
        QStringLiteral(
            "QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
            .arg(c.textPrimary.name()));
    m_clear->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_clear->setIcon(Glyph(KitIcon::Close).toIcon(c.textSecondary, m_style->clearIconSize));
    update();
}

bool DuruvavSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void DuruvavSearchField::paintEvent(QPaintEvent *)
{
    const st::SearchFieldStyle &s = *m_style;
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_input->hasFocus() ? c.textSecondary : c.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s.radius, s.radius);
    paintKitIcon(p, KitIcon::Search,
                 QRectF(s.paddingLeft, (height() - s.iconSize) / 2.0, s.iconSize, s.iconSize),
                 c.textSecondary);
}

} // namespace brisq::app
