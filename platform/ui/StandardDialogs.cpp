#include "platform/ui/StandardDialogs.h"

#include "platform/ui/Layer.h"
#include "platform/ui/UiTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisq::ui {

namespace {

QString colorName(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

QPushButton *textButton(const QString &label, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(UiTheme::bodyFont(14, 600));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; "
                                         "border: none; padding: 8px 12px; }")
                              .arg(colorName(color)));
    return button;
}

// Title, message and a right-aligned row of buttons; returns the layout for extra fields.
QVBoxLayout *frame(QWidget *content, const QString &title, const QString &message)
{
    const auto &style = UiTheme::style();
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    if (!title.isEmpty()) {
        auto *label = new QLabel(title, content);
        label->setObjectName(QStringLiteral("brisqDialogTitle"));
        label->setWordWrap(true);
        label->setFont(UiTheme::titleFont(22));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colorName(style.onSurface)));
        layout->addWidget(label);
    }
    if (!message.isEmpty()) {
        auto *label = new QLabel(message, content);
        label->setObjectName(QStringLiteral("brisqDialogMessage"));
        label->setWordWrap(true);
        label->setFont(UiTheme::bodyFont(14));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colorName(style.onSurfaceVariant)));
        layout->addWidget(label);
    }
    return layout;
}

QHBoxLayout *buttonRow(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    layout->addSpacing(8);
    layout->addLayout(row);
    return row;
}

void finishLayerOf(QWidget *widget, const QVariant &result)
{
    if (Layer *layer = Layer::of(widget))
        layer->finish(result);
}

} // namespace

QWidget *makeConfirmContent(const ConfirmRequest &request)
{
    const auto &style = UiTheme::style();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("brisqConfirmDialog"));
    auto *row = buttonRow(frame(content, request.title, request.message));
    if (!request.cancelLabel.isEmpty()) {
        auto *cancel = textButton(request.cancelLabel, style.onSurfaceVariant, content);
        cancel->setObjectName(QStringLiteral("brisqDialogCancel"));
        row->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, content,
                         [content]() { finishLayerOf(content, false); });
    }
    auto *confirm =
        textButton(request.confirmLabel, request.destructive ? style.error : style.action, content);
    confirm->setObjectName(QStringLiteral("brisqDialogConfirm"));
    row->addWidget(confirm);
    QObject::connect(confirm, &QPushButton::clicked, content,
                     [content]() { finishLayerOf(content, true); });
    return content;
}

QWidget *makeInputContent(const InputRequest &request)
{
    const auto &style = UiTheme::style();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("brisqInputDialog"));
    auto *layout = frame(content, request.title, request.message);
    auto *field = new QLineEdit(request.initialText, content);
    field->setObjectName(QStringLiteral("brisqDialogField"));
    field->setPlaceholderText(request.placeholder);
    field->setFont(UiTheme::bodyFont(14));
    layout->addWidget(field);
    if (request.maxLength > 0) {
        field->setMaxLength(request.maxLength);
        auto *counter = new QLabel(content);
        counter->setObjectName(QStringLiteral("brisqDialogCounter"));
        counter->setAlignment(Qt::AlignRight);
        counter->setFont(UiTheme::bodyFont(12));
        counter->setStyleSheet(
            QStringLiteral("color: %1;").arg(colorName(style.onSurfaceVariant)));
        const auto count = [counter, field, max = request.maxLength] {
            counter->setText(QStringLiteral("%1/%2").arg(field->text().size()).arg(max));
        };
        count();
        QObject::connect(field, &QLineEdit::textChanged, counter, count);
        layout->addWidget(counter);
    }
    auto *row = buttonRow(layout);
    if (!request.cancelLabel.isEmpty()) {
        auto *cancel = textButton(request.cancelLabel, style.onSurfaceVariant, content);
        cancel->setObjectName(QStringLiteral("brisqDialogCancel"));
        row->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, content,
                         [content]() { finishLayerOf(content, QVariant()); });
    }
    auto *confirm = textButton(request.confirmLabel, style.action, content);
    confirm->setObjectName(QStringLiteral("brisqDialogConfirm"));
    row->addWidget(confirm);
    auto accept = [content, field]() { finishLayerOf(content, field->text()); };
    QObject::connect(confirm, &QPushButton::clicked, content, accept);
    QObject::connect(field, &QLineEdit::returnPressed, content, accept);
    return content;
}

} // namespace brisq::ui
