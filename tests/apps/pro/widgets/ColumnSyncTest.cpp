/*
 * Tests syncColumn, which brings an existing QVBoxLayout to a new list of widgets, spacings and
 * stretches. Each case builds the starting column directly on the layout, records each widget's
 * layout item, and runs syncColumn with the target list. It then checks the resulting order and
 * which widgets show. It also checks that widgets which stay keep their own layout item, and that
 * removed ones are hidden at once but only deleted once deferred deletes run.
 */
#include "apps/pro/widgets/common/ColumnSync.h"

#include "tests/support/CaseNames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace brisq::app;

namespace {

// A column written as words: a letter is a widget of that name, "_" 8 pixels of space, "="
// 16 pixels, "~" a stretch.
struct SyncCase {
    const char *name;
    const char *before;
    const char *after;
    const char *keptInPlace; // widgets whose layout item must not have been touched
};

class ColumnSyncTest : public ::testing::TestWithParam<SyncCase> {
protected:
    QWidget host;
    QVBoxLayout *column = new QVBoxLayout(&host);
    // QPointer entries turn null once their widget is deleted, which is how the test sees
    // removals.
    QMap<QString, QPointer<QWidget>> widgets;

    // Returns the same widget for a name on every call while it exists, so the before and after
    // words refer to one object.
    QWidget *widgetNamed(const QString &name)
    {
        if (!widgets.value(name)) {
            auto *widget = new QWidget;
            widget->setObjectName(name);
            widgets.insert(name, widget);
        }
        return widgets.value(name);
    }

    QList<ColumnEntry> entriesOf(const QString &words)
    {
        QList<ColumnEntry> entries;
        for (const QString &word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == QLatin1String("_"))
                entries << ColumnEntry::spacing(8);
            else if (word == QLatin1String("="))
                entries << ColumnEntry::spacing(16);
            else if (word == QLatin1String("~"))
                entries << ColumnEntry::fill();
            else
                entries << ColumnEntry::of(widgetNamed(word));
        }
        return entries;
    }

    // Builds the starting column straight on the layout, without syncColumn, so only the sync
    // under test changes it.
    void build(const QString &words)
    {
        for (const ColumnEntry &entry : entriesOf(words)) {
            if (entry.widget)
                column->addWidget(entry.widget);
            else if (entry.stretch)
                column->addStretch();
            else
                column->addSpacing(entry.space);
        }
    }

    // The reverse of entriesOf: an expanding spacer reads as "~", one 8 pixels high as "_", and
    // any other as "=".
    QString described() const
    {
        QStringList words;
        for (int i = 0; i < column->count(); ++i) {
            QLayoutItem *item = column->itemAt(i);
            if (item->widget())
                words << item->widget()->objectName();
            else if (item->spacerItem()->expandingDirections() != Qt::Orientations())
                words << QStringLiteral("~");
            else
                words << (item->spacerItem()->sizeHint().height() == 8 ? QStringLiteral("_")
                                                                       : QStringLiteral("="));
        }
        return words.join(QLatin1Char(' '));
    }

    // Returns the widget's layout item itself, so a removed and re-added item shows as a different
    // pointer.
    QLayoutItem *itemOf(const QString &name) const
    {
        const int at = column->indexOf(widgets.value(name));
        return at < 0 ? nullptr : column->itemAt(at);
    }
};

TEST_P(ColumnSyncTest, KeepsTheWidgetsThatStayAndTouchesOnlyWhatDiffers)
{
    const SyncCase &c = GetParam();
    build(QString::fromLatin1(c.before));
    host.show();
    QMap<QString, QLayoutItem *> itemsBefore;
    for (const QString &name : widgets.keys())
        itemsBefore.insert(name, itemOf(name));
    // Copied before the sync so that removed widgets can still be checked after it.
    const QMap<QString, QPointer<QWidget>> widgetsBefore = widgets;

    syncColumn(column, entriesOf(QString::fromLatin1(c.after)));

    EXPECT_EQ(described(), QString::fromLatin1(c.after));
    // Padding with spaces lets the contains() below match a whole name only.
    const QString after = QStringLiteral(" %1 ").arg(QString::fromLatin1(c.after));
    for (const auto &[name, widget] : widgetsBefore.asKeyValueRange()) {
        const bool stays = after.contains(QStringLiteral(" %1 ").arg(name));
        ASSERT_FALSE(widget.isNull()) << name.toStdString();
        EXPECT_EQ(widget->parentWidget(), &host) << name.toStdString();
        // Removed widgets remain children of the host but are hidden immediately, before they are
        // deleted.
        EXPECT_EQ(widget->isHidden(), !stays) << name.toStdString() << ": gone from sight at once";
    }
    for (const QString &name : QString::fromLatin1(c.keptInPlace).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_EQ(itemOf(name), itemsBefore.value(name)) << name.toStdString() << " was moved";

    // Runs the pending deleteLater calls: removed widgets must be gone now, and kept ones must
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &[name, widget] : widgetsBefore.asKeyValueRange()) {
        const bool stays = after.contains(QStringLiteral(" %1 ").arg(name));
        EXPECT_EQ(widgets.value(name).isNull(), !stays) << name.toStdString();
    }
}

// Each case gives the starting column, the target column, and the widgets whose layout items must
// be the same objects afterwards.
INSTANTIATE_TEST_SUITE_P(
    Changes, ColumnSyncTest,
    ::testing::Values(SyncCase{"NothingChanges", "_ a b ~", "_ a b ~", "a b"},
                      SyncCase{"InsertOnTop", "_ a b c ~", "_ d a b c ~", "a b c"},
                      SyncCase{"RemoveFromTheMiddle", "_ a b c ~", "_ a c ~", "a c"},
                      SyncCase{"RemoveASectionWithItsSpace", "_ h a _ k b ~", "_ k b ~", "k b"},
                      SyncCase{"NewSectionInTheMiddle", "_ h a b ~", "_ h a _ k b ~", "h a b"},
                      SyncCase{"MoveUp", "_ a b c ~", "_ c a b ~", "a b"},
                      SyncCase{"SpaceResized", "_ a ~", "= a ~", "a"},
                      SyncCase{"Emptied", "_ a b ~", "", ""},
                      SyncCase{"FromEmpty", "", "_ a ~", ""}),
    brisq::test::byName);

} // namespace
