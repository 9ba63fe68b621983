#include "tests/tools/gallery/LayoutFaults.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QWidget>

namespace brisq::test {

namespace {

constexpr int kTolerance = 1; // rounding of fractional layouts

QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    if (text.isEmpty())
        text = widget->accessibleName();
    QString out = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        out += QLatin1Char('#') + widget->objectName();
    if (!text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(text.left(40));
    for (const QWidget *up = widget->parentWidget(); up && !up->isWindow();
         up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) {
            out += QStringLiteral(" in #") + up->objectName();
            break;
        }
    }
    return out;
}

QString box(const QRect &r)
{
    return QStringLiteral("%1×%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Fields, buttons and labels show their content in their size hint's height.
bool showsTextAtHint(const QWidget *widget)
{
    if (qobject_cast<const QAbstractScrollArea *>(widget))
        return false;
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QComboBox *>(widget);
}

bool managesWidget(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() && managesWidget(item->layout(), widget))
            return true;
    }
    return false;
}

bool isLaidOut(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && managesWidget(parent->layout(), widget);
}

bool isScrollViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

void checkRoom(const QWidget *widget, QStringList &faults)
{
    const QSize minimum = widget->minimumSizeHint();
    int needWidth = minimum.width();
    int needHeight = minimum.height();
    if (widget->hasHeightForWidth())
        needHeight = widget->heightForWidth(widget->width());
    else if (showsTextAtHint(widget))
        needHeight = qMax(needHeight, widget->sizeHint().height());
    // A size fixed by the widget itself is what it asked for.
    needWidth = qMin(needWidth, widget->maximumWidth());
    needHeight = qMin(needHeight, widget->maximumHeight());
    if (widget->width() + kTolerance < needWidth || widget->height() + kTolerance < needHeight)
        faults << QStringLiteral("%1 is %2, needs %3×%4")
                      .arg(describe(widget), box(widget->geometry()))
                      .arg(qMax(needWidth, widget->width()))
                      .arg(qMax(needHeight, widget->height()));
}

void checkCut(const QWidget *widget, const QWidget *window, QStringList &faults)
{
    QRect visible = widget->rect(); // in the coordinates of `up`, then of its parent
    for (const QWidget *up = widget; up != window && !isScrollViewport(up->parentWidget());
         up = up->parentWidget()) {
        visible.translate(up->pos());
        visible &= up->parentWidget()->rect();
        if (visible.isEmpty())
            return; // placed outside on purpose (a pager's other pages), not cut
    }
    if (visible.width() + kTolerance < widget->width() ||
        visible.height() + kTolerance < widget->height())
        faults << QStringLiteral("%1 is cut: %2 of its %3×%4 show")
                      .arg(describe(widget), box(visible))
                      .arg(widget->width())
                      .arg(widget->height());
}

void checkOverlaps(const QWidget *parent, QStringList &faults)
{
    if (!parent->layout())
        return;
    QList<const QWidget *> laidOut;
    for (const QObject *child : parent->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisible() &&
            managesWidget(parent->layout(), widget))
            laidOut << widget;
    }
    for (qsizetype i = 0; i < laidOut.size(); ++i) {
        for (qsizetype j = i + 1; j < laidOut.size(); ++j) {
            const QRect both = laidOut[i]->geometry() & laidOut[j]->geometry();
            if (both.width() > kTolerance && both.height() > kTolerance)
                faults << QStringLiteral("%1 and %2 overlap over %3")
                              .arg(describe(laidOut[i]), describe(laidOut[j]), box(both));
        }
    }
}

QRect globalRect(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The part of the widget its ancestors let show, up to its window.
QRect shownRect(const QWidget *widget)
{
    QRect seen = globalRect(widget);
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        seen &= globalRect(up);
        if (up->isWindow())
            break;
    }
    return seen;
}

// Whether `top` is painted over `under`: at their nearest common ancestor, the child holding
// `top` comes later (a raised widget is last).
bool stackedOver(const QWidget *top, const QWidget *under)
{
    for (const QWidget *common = under->parentWidget(); common; common = common->parentWidget()) {
        if (!common->isAncestorOf(top))
            continue;
        const QWidget *underBranch = under;
        while (underBranch->parentWidget() != common)
            underBranch = underBranch->parentWidget();
        const QWidget *topBranch = top;
        while (topBranch->parentWidget() != common)
            topBranch = topBranch->parentWidget();
        const QObjectList &children = common->children();
        return children.indexOf(topBranch) > children.indexOf(underBranch);
    }
    return false;
}

// A button or label of the window painted over part of `widget`: it hides what lies under.
const QWidget *coveringWidget(const QWidget *window, const QWidget *widget, const QRect &seen)
{
    for (const QWidget *other : window->findChildren<QWidget *>()) {
        if (!other->isVisible() || other == widget || other->isAncestorOf(widget) ||
            widget->isAncestorOf(other) || other->window() != widget->window())
            continue;
        if (!qobject_cast<const QAbstractButton *>(other) && !qobject_cast<const QLabel *>(other))
            continue;
        const QRect both = shownRect(other) & seen;
        if (both.width() > kTolerance && both.height() > kTolerance && stackedOver(other, widget))
            return other;
    }
    return nullptr;
}

} // namespace

QStringList outOfView(const QWidget *window, const QStringList &names)
{
    QStringList faults;
    const QRect area = globalRect(window);
    for (const QString &name : names) {
        const QWidget *shown = nullptr;
        for (const QWidget *widget : window->findChildren<QWidget *>(name)) {
            if (widget->isVisible())
                shown = widget;
        }
        if (!shown) {
            faults << QStringLiteral("no widget #%1 shows").arg(name);
            continue;
        }
        const QRect seen = shownRect(shown) & area;
        if (seen.width() + kTolerance < shown->width() ||
            seen.height() + kTolerance < shown->height()) {
            faults << QStringLiteral("%1 is out of view: %2 of its %3×%4 show in the window %5")
                          .arg(describe(shown), box(seen.translated(-area.topLeft())))
                          .arg(shown->width())
                          .arg(shown->height())
                          .arg(box(QRect(QPoint(0, 0), area.size())));
            continue;
        }
        if (const QWidget *over = coveringWidget(window, shown, seen))
            faults << QStringLiteral("%1 is covered by %2 over %3")
                          .arg(describe(shown), describe(over),
                               box((shownRect(over) & seen).translated(-area.topLeft())));
    }
    return faults;
}

QStringList layoutFaults(const QWidget *window)
{
    QStringList faults;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    checkOverlaps(window, faults);
    for (const QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->isWindow())
            continue;
        if (isLaidOut(widget))
            checkRoom(widget, faults);
        checkCut(widget, window, faults);
        checkOverlaps(widget, faults);
    }
    return faults;
}

} // namespace brisq::test
