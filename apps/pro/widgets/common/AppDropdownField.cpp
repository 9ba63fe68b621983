#include "apps/pro/widgets/common/AppDropdownField.h"

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

class DropdownBox : public QWidget {
public:
    DropdownBox(const AppDropdownField *field, Glyph icon, QWidget *parent)
        : QWidget(parent)
        , m_field(field)
        , m_icon(std::move(icon))
    {
        setFixedHeight(50);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(isEnabled() ? c.surfaceVariant : c.background);
        p.setPen(QPen(m_field->errorText().isEmpty() ? c.border : c.danger, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        if (!m_icon.isNull())
            m_icon.paint(p, QRectF(14, (height() - 17) / 2.0, 17, 17), c.textSecondary);
        paintKitIcon(p, KitIcon::ChevronDown,
                     QRectF(width() - 14 - 16, (height() - 16) / 2.0, 16, 16), c.textSecondary);
    }

private:
    const AppDropdownField *m_field;
    Glyph m_icon;
};

// A combo box whose list stays inside its window: below the box when it fits there, else
// above it, else in the taller of the two spaces, where it scrolls. Qt keeps the list inside
// the screen only, so near the window's bottom it ran off the window.
class WindowBoundComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget *popup = view()->window();
        if (!popup || popup == window())
            return;
        const QRect area(window()->mapToGlobal(QPoint(0, 0)), window()->size());
        const QRect box(mapToGlobal(QPoint(0, 0)), size());
        QRect list = popup->geometry();
        if (area.contains(list))
            return;
        const int below = area.bottom() - box.bottom();
        const int above = box.top() - area.top();
        if (list.height() <= below) {
            list.moveTop(box.bottom() + 1);
        } else if (list.height() <= above) {
            list.moveBottom(box.top() - 1);
        } else if (above > below) {
            list.setTop(area.top());
            list.setBottom(box.top() - 1);
        } else {
            list.setTop(box.bottom() + 1);
            list.setBottom(area.bottom());
        }
        popup->setGeometry(list);
    }
};

} // namespace

AppDropdownField::AppDropdownField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_label = new QLabel(kit::labelText(m_options.label), this);
    m_label->setFont(st::font::fieldLabel.font());
    m_label->setVisible(!m_options.label.isEmpty());
    column->addWidget(m_label);
    if (!m_options.label.isEmpty())
        column->addSpacing(7);

    m_box = new DropdownBox(this, m_options.leadingIcon, this);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(m_options.leadingIcon.isNull() ? 14 : 14 + 17 + 11, 0, 14 + 16, 0);
    m_combo = new WindowBoundComboBox(m_box);
    m_combo->setFont(st::font::fieldText.font());
    m_combo->setAccessibleName(m_options.label);
    m_combo->setPlaceholderText(m_options.hint);
    for (const Entry &entry : m_options.entries)
        m_combo->addItem(entry.text, entry.value);
    const int rowHeight = qMax(1, m_combo->fontMetrics().height() + 12);
    m_combo->setMaxVisibleItems(qMax(1, m_options.menuMaxHeight / rowHeight));
    row->addWidget(m_combo, 1);
    column->addWidget(m_box);
    setFocusProxy(m_combo);

    m_errorLabel = new QLabel(this);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(st::font::fieldMessage.font());
    m_errorLabel->setContentsMargins(0, 6, 0, 0);
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);

    setValue(m_options.value);
    m_box->setEnabled(bool(m_options.onChanged));
    kit::onThemeChanged(this, [this]() { applyStyle(); });
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_combo->itemData(index);
        if (m_options.onChanged)
            m_options.onChanged(value);
        Q_EMIT changed(value);
        recheck();
    });
}

std::optional<QVariant> AppDropdownField::value() const
{
    if (m_combo->currentIndex() < 0)
        return std::nullopt;
    return m_combo->currentData();
}

void AppDropdownField::setValue(const std::optional<QVariant> &value)
{
    m_combo->setCurrentIndex(value ? m_combo->findData(*value) : -1);
    recheck();
}

void AppDropdownField::recheck()
{
    // Once checked, the message follows the choice: fixed, it goes.
    if (m_checked)
        validate();
}

bool AppDropdownField::validate()
{
    m_checked = true;
    m_error = m_options.validator ? m_options.validator(value()) : QString();
    m_errorLabel->setText(m_error);
    m_errorLabel->setVisible(!m_error.isEmpty());
    m_box->update();
    return m_error.isEmpty();
}

void AppDropdownField::applyStyle()
{
    const auto &c = AppThemeColors::of(this);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(c.textDisabled.name()));
    m_errorLabel->setStyleSheet(QStringLiteral("color: %1;").arg(c.danger.name()));
    // The box draws the frame and the caret; the list is a menu with corners 6.
    m_combo->setStyleSheet(
        QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: %1; }"
                       "QComboBox::drop-down { width: 0; border: none; }"
                       "QComboBox::down-arrow { image: none; width: 0; }"
                       "QComboBox QAbstractItemView { background: %2; color: %1; border: 1px solid "
                       "%3; border-radius: 6px; selection-background-color: %4; "
                       "selection-color: %1; }")
            .arg(c.textPrimary.name(), c.surface.name(), c.border.name(), c.surfaceVariant.name()));
    m_box->update();
}

} // namespace brisq::app
