#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/widgets/duruvav/DurationText.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "apps/pro/widgets/duruvav/DuruvavAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavContent.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavGhostButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/DuruvavSecondaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavStatCell.h"
#include "apps/pro/widgets/duruvav/DuruvavStrip.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace brisq::app;

// The named buttons are one kit button in their styles; each name still finds only its own.
TEST(KitTest, NamedButtonsAreTheKitButtonInTheirStyle)
{
    QWidget parent;
    struct Case {
        const char *name;
        DuruvavButton *button;
        const st::ButtonStyle *style;
    };
    const Case cases[] = {
        {"action", new DuruvavActionButton(KitIcon::Plus, QStringLiteral("Ajouter"), &parent),
         &st::actionButton},
        {"ghost", new DuruvavGhostButton(KitIcon::Calendar, QStringLiteral("Partager"), &parent),
         &st::ghostButton},
        {"icon", new DuruvavIconButton(KitIcon::Search, QStringLiteral("Rechercher"), &parent),
         &st::iconButton},
        {"secondary", new DuruvavSecondaryButton(KitIcon::Person, QStringLiteral("Créer"), &parent),
         &st::authSecondaryButton},
    };
    for (const Case &c : cases)
        EXPECT_EQ(&c.button->style(), c.style) << c.name;
    EXPECT_EQ(parent.findChildren<DuruvavButton *>().size(), 4);
    EXPECT_EQ(parent.findChildren<DuruvavActionButton *>().size(), 1);
    EXPECT_EQ(parent.findChildren<DuruvavGhostButton *>().size(), 1);
    EXPECT_EQ(parent.findChildren<DuruvavIconButton *>().size(), 1);
    EXPECT_EQ(parent.findChildren<DuruvavSecondaryButton *>().size(), 1);
    EXPECT_EQ(cases[2].button->size(), QSize(32, 32));
    EXPECT_EQ(cases[2].button->accessibleName(), QStringLiteral("Rechercher"));
    EXPECT_EQ(cases[3].button->height(), 54);
}

TEST(KitTest, ShortDurations)
{
    const std::pair<int, const char *> cases[] = {
        {0, ""},        {-5, ""},         {5, "5 min"}, {60, "1 h"},
        {65, "1 h 05"}, {630, "10 h 30"}, {120, "2 h"},
    };
    for (const auto &[minutes, text] : cases)
        EXPECT_EQ(formatDurationShort(minutes), QString::fromUtf8(text)) << minutes;
}

TEST(KitTest, Initials)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "?"},
        {"   \t ", "?"},
        {"awa", "A"},
        {"  Awa   Koné  ", "AK"},
        {"Marie Claire Dupont", "MC"},
        {"élodie ñúñez", "ÉÑ"},
    };
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(DuruvavAvatar::initialsOf(QString::fromUtf8(name)), QString::fromUtf8(initials))
            << name;
    EXPECT_EQ(DuruvavAvatar::pastelOf(QStringLiteral("client-1")),
              DuruvavAvatar::pastelOf(QStringLiteral("client-1")));
}

namespace {

// WCAG's contrast ratio of two opaque colours, from 1 (equal) to 21.
double contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

// The dark theme's surface and border are nearly one colour: there the off knob takes a colour
// that stands out from its track (3:1, as a control's parts need); the light theme keeps its
// surface-coloured knob.
TEST(KitTest, TheOffKnobStandsOutFromItsTrack)
{
    ThemeProvider theme;
    for (const bool dark : {true, false}) { // ends light, as the next tests expect
        theme.setDark(dark);
        theme.finishBlend();
        DuruvavToggle toggle(false, [](bool) {});
        const QImage picture = toggle.grab().toImage();
        const QColor knob = picture.pixelColor(11, 11);
        const QColor track = picture.pixelColor(31, 11);
        EXPECT_EQ(track, AppThemeColors::of().border) << dark;
        if (dark)
            EXPECT_GE(contrast(knob, track), 3.0) << knob.name().toStdString();
        else
            EXPECT_EQ(knob, AppThemeColors::of().surface);
    }
}

TEST(KitTest, ToggleWithoutActionIgnoresTaps)
{
    DuruvavToggle off(false);
    off.show();
    EXPECT_FALSE(off.isEnabled());
    QTest::mouseClick(&off, Qt::LeftButton);
    EXPECT_FALSE(off.value());

    QList<bool> reported;
    DuruvavToggle on(false, [&](bool v) { reported.append(v); });
    on.show();
    QTest::mouseClick(&on, Qt::LeftButton);
    EXPECT_TRUE(on.value());
    EXPECT_EQ(reported, QList<bool>{true});

    DuruvavSwitchRow row({KitIcon::Bell, QStringLiteral("Rappels"), {}, true, {}, false});
    row.show();
    EXPECT_FALSE(row.toggle()->isEnabled());
    QTest::mouseClick(&row, Qt::LeftButton);
    EXPECT_TRUE(row.value());

    QList<bool> rowReports;
    DuruvavSwitchRow live({KitIcon::Bell, QStringLiteral("Rappels"), QStringLiteral("SMS"), false,
                           [&](bool v) { rowReports.append(v); }, true});
    live.resize(300, 60);
    live.show();
    QTest::mouseClick(&live, Qt::LeftButton, {}, QPoint(20, 20)); // anywhere on the row
    EXPECT_TRUE(live.value());
    EXPECT_EQ(rowReports, QList<bool>{true});
}

TEST(KitTest, TextFieldColours)
{
    const auto &c = AppThemeColors::light();
    DuruvavTextField::Options options;
    options.label = QStringLiteral("Nom");
    options.validator = [](const QString &t) {
        return t.isEmpty() ? QStringLiteral("Obligatoire") : QString();
    };
    DuruvavTextField field(options);
    field.show();
    EXPECT_EQ(field.borderColor(), c.border);
    field.editor()->setFocus();
    EXPECT_EQ(field.borderColor(), c.border) << "focus keeps the border";
    EXPECT_FALSE(field.validate());
    EXPECT_EQ(field.borderColor(), c.danger);
    QTest::keyClicks(field.lineEdit(), QStringLiteral("Awa"));
    EXPECT_TRUE(field.validate());
    EXPECT_EQ(field.borderColor(), c.border);

    EXPECT_EQ(field.fillColor(), c.surfaceVariant);
    EXPECT_EQ(field.textColor(), c.textPrimary);
    field.setFieldEnabled(false);
    EXPECT_EQ(field.fillColor(), c.background);
    EXPECT_EQ(field.textColor(), c.textSecondary);
}

// A message under a field follows the text once shown: typed or set right, it goes at once;
// typed wrong again, it comes back; before any check, typing shows nothing.
TEST(KitTest, TextFieldMessageGoesOnceTheTextIsRight)
{
    DuruvavTextField::Options options;
    options.validator = [](const QString &t) {
        return t.trimmed().isEmpty() ? QStringLiteral("Obligatoire") : QString();
    };
    const struct {
        const char *how;
        std::function<void(DuruvavTextField &)> fix;
    } fixes[] = {
        {"typed", [](DuruvavTextField &f) { QTest::keyClicks(f.lineEdit(), QStringLiteral("5000")); }},
        {"set", [](DuruvavTextField &f) { f.setText(QStringLiteral("Awa Koné")); }},
    };
    for (const auto &fix : fixes) {
        SCOPED_TRACE(fix.how);
        DuruvavTextField field(options);
        field.show();
        QTest::keyClicks(field.lineEdit(), QStringLiteral(" "));
        EXPECT_EQ(field.errorText(), QString()) << "no message before a check";
        EXPECT_FALSE(field.validate());
        EXPECT_EQ(field.errorText(), QStringLiteral("Obligatoire"));
        fix.fix(field);
        EXPECT_EQ(field.errorText(), QString());
        EXPECT_EQ(field.borderColor(), AppThemeColors::light().border);
    }
    DuruvavTextField field(options);
    field.show();
    EXPECT_FALSE(field.validate());
    QTest::keyClicks(field.lineEdit(), QStringLiteral("a"));
    EXPECT_EQ(field.errorText(), QString());
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(field.errorText(), QStringLiteral("Obligatoire")) << "wrong again";
}

TEST(KitTest, TextFieldLimitsAndHiddenText)
{
    QStringList changes;
    DuruvavTextField::Options options;
    options.maxLength = 4;
    options.obscure = true;
    options.onChanged = [&](const QString &t) { changes.append(t); };
    DuruvavTextField field(options);
    field.show();
    QTest::keyClicks(field.lineEdit(), QStringLiteral("123456"));
    EXPECT_EQ(field.text(), "1234");
    EXPECT_EQ(changes.last(), "1234");
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);
    ASSERT_NE(field.eyeToggle(), nullptr);
    QTest::mouseClick(field.eyeToggle(), Qt::LeftButton);
    EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Normal);

    DuruvavTextField::Options notes;
    notes.lines = 3;
    notes.maxLength = 5;
    DuruvavTextField multi(notes);
    multi.show();
    multi.editor()->setFocus();
    QTest::keyClicks(multi.editor(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(multi.text(), "abcde");
}

TEST(KitTest, ContentCapsTheReadingWidth)
{
    const std::pair<int, QRect> cases[] = {
        {600, QRect(0, 0, 600, 100)},
        {780, QRect(0, 0, 780, 100)},
        {1000, QRect(110, 0, 780, 100)},
    };
    for (const auto &[width, expected] : cases) {
        auto *child = new QWidget;
        DuruvavContent content(child);
        content.resize(width, 100);
        content.show();
        EXPECT_EQ(child->geometry(), expected) << width;
    }
}

TEST(KitTest, StatCellShrinksItsValueToFit)
{
    DuruvavStatCell::Options options;
    options.label = QStringLiteral("Revenus");
    options.value = QStringLiteral("1 250 000 000");
    options.unit = QStringLiteral("FCFA");
    options.valueSize = 29;
    options.tone = StatTone::Warning;
    DuruvavStatCell cell(options);
    cell.resize(400, 80);
    EXPECT_DOUBLE_EQ(cell.valueScale(), 1.0);
    cell.resize(80, 80);
    EXPECT_LT(cell.valueScale(), 1.0);
    EXPECT_EQ(cell.valueColor(), AppThemeColors::light().warning);
}

// A label wider than its cell takes a second line, broken between words; a word no line can
// hold is elided and the tooltip gives the whole label, as does a rest too long for two lines.
TEST(KitTest, StatCellLabelsWrapOrElideWithTheWholeLabelInTheTooltip)
{
    DuruvavStatCell::Options options;
    options.label = QStringLiteral("3+ recompensas");
    options.value = QStringLiteral("12");
    options.flush = true;
    DuruvavStatCell cell(options);
    cell.show(); // the tooltip follows the size the cell is shown at
    const QFontMetricsF fm(st::statCell.label.font());
    const auto widthFor = [&fm](const QString &text) {
        return qCeil(fm.horizontalAdvance(text)) + 1;
    };
    struct Case {
        const char *name;
        int width;
        QStringList lines;
        bool cut;
    };
    const Case cases[] = {
        {"one line", widthFor("3+ RECOMPENSAS"), {"3+ RECOMPENSAS"}, false},
        {"two lines", widthFor("RECOMPENSAS"), {"3+", "RECOMPENSAS"}, false},
        {"a word too wide",
         widthFor("RECOMP"),
         {"3+", fm.elidedText("RECOMPENSAS", Qt::ElideRight, widthFor("RECOMP"))},
         true},
    };
    for (const Case &c : cases) {
        cell.resize(c.width, cell.heightForWidth(c.width));
        EXPECT_EQ(cell.labelLines(c.width), c.lines) << c.name;
        EXPECT_EQ(cell.labelCut(c.width), c.cut) << c.name;
        EXPECT_EQ(cell.toolTip(), c.cut ? options.label : QString()) << c.name;
    }

    options.label = QStringLiteral("Sin recompensa aún, ni este mes ni el próximo");
    DuruvavStatCell longer(options);
    longer.show();
    const int width = widthFor("SIN RECOMPENSA");
    longer.resize(width, longer.heightForWidth(width));
    ASSERT_EQ(longer.labelLines(width).size(), 2);
    EXPECT_EQ(longer.labelLines(width).first(), "SIN RECOMPENSA");
    EXPECT_TRUE(longer.labelCut(width)) << "the rest does not hold on the second line";
    EXPECT_EQ(longer.toolTip(), options.label);
}

// Widgets that hand colours to their parts (style sheets, fields' fills, shadows) look, after a
// theme switch, exactly as the same widget built in the new theme, both ways.
TEST(KitTest, KitWidgetsFollowAThemeSwitch)
{
    struct Case {
        const char *name;
        std::function<QWidget *()> make;
        std::function<QColor(QWidget *)> held; // a colour not painted by the widget itself
    };
    const Case cases[] = {
        {"sign-in field",
         [] {
             DuruvavField::Options options;
             options.label = QStringLiteral("Courriel");
             options.text = QStringLiteral("awa@exemple.com");
             return new DuruvavField(options);
         },
         {}},
        {"text field",
         [] {
             DuruvavTextField::Options options;
             options.label = QStringLiteral("Nom");
             options.text = QStringLiteral("Awa");
             options.prefixText = QStringLiteral("+225");
             options.validator = [](const QString &) { return QStringLiteral("Obligatoire"); };
             auto *field = new DuruvavTextField(options);
             field->validate();
             return field;
         },
         {}},
        {"desktop header",
         [] {
             DuruvavDesktopHeader::Options options;
             options.eyebrow = QStringLiteral("Aujourd'hui");
             options.title = QStringLiteral("Agenda");
             options.subtitle = QStringLiteral("Trois rendez-vous");
             return new DuruvavDesktopHeader(options);
         },
         {}},
        {"search field",
         [] {
             auto *search = new DuruvavSearchField(QStringLiteral("Rechercher"));
             search->setText(QStringLiteral("Awa"));
             return search;
         },
         {}},
        {"switch row",
         [] {
             return new DuruvavSwitchRow({KitIcon::Bell, QStringLiteral("Rappels"),
                                          QStringLiteral("SMS"), true, [](bool) {}, true});
         },
         {}},
        {"primary button", [] { return new DuruvavPrimaryButton(QStringLiteral("Continuer")); },
         [](QWidget *w) {
             auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(w->graphicsEffect());
             return shadow ? shadow->color() : QColor();
         }},
    };
    const auto picture = [](QWidget *w) {
        w->resize(420, w->sizeHint().height());
        return w->grab().toImage();
    };
    ThemeProvider theme;
    for (const bool toDark : {true, false}) { // ends light, as the next tests expect
        for (const Case &c : cases) {
            theme.setDark(!toDark);
            theme.finishBlend();
            const std::unique_ptr<QWidget> before(c.make());
            const QImage old = picture(before.get());
            theme.setDark(toDark);
            theme.finishBlend();
            const std::unique_ptr<QWidget> fresh(c.make());
            const QImage expected = picture(fresh.get());
            ASSERT_NE(old, expected) << c.name << ": the themes must look different";
            EXPECT_EQ(picture(before.get()), expected) << c.name << " to dark: " << toDark;
            if (c.held) {
                EXPECT_EQ(c.held(before.get()), c.held(fresh.get()))
                    << c.name << " to dark: " << toDark;
            }
        }
    }
}

// Return submits the text and then does what the field's keyboard action says.
TEST(KitTest, TextFieldKeyboardAction)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    QStringList submitted;
    DuruvavTextField::Options first;
    first.keyboardAction = Qt::EnterKeyNext;
    first.onSubmitted = [&](const QString &t) { submitted.append(t); };
    auto *name = new DuruvavTextField(first, &form);
    DuruvavTextField::Options last;
    last.keyboardAction = Qt::EnterKeyDone;
    auto *phone = new DuruvavTextField(last, &form);
    layout->addWidget(name);
    layout->addWidget(phone);
    form.show();
    QApplication::setActiveWindow(&form);

    name->lineEdit()->setFocus();
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Awa"));
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(submitted, QStringList{QStringLiteral("Awa")});
    EXPECT_TRUE(phone->lineEdit()->hasFocus()) << "Next moves on";
    QTest::keyClick(phone->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(phone->lineEdit()->hasFocus()) << "Done lets go";
}
