// Every screen of the gallery, at each window size people use, in both languages and both
// themes: no field, button or label is cut or covered, and what a scene names is in view.
#include "tests/tools/gallery/LayoutFaults.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/GalleryStage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace brisq;

namespace {

std::vector<std::string> screenNames()
{
    std::vector<std::string> names;
    for (const gallery::GalleryScene &scene : gallery::GalleryRegistry::scenes()) {
        if (scene.screen)
            names.push_back(scene.name.toStdString());
    }
    return names;
}

const gallery::GalleryScene *sceneNamed(const std::string &name)
{
    for (const gallery::GalleryScene &scene : gallery::GalleryRegistry::scenes()) {
        if (scene.name.toStdString() == name)
            return &scene;
    }
    return nullptr;
}

class GalleryLayoutTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { stage = new gallery::GalleryStage; }
    static void TearDownTestSuite()
    {
        delete stage;
        stage = nullptr;
    }

    static gallery::GalleryStage *stage;
};

gallery::GalleryStage *GalleryLayoutTest::stage = nullptr;

TEST_P(GalleryLayoutTest, NothingIsCutOrCovered)
{
    ASSERT_TRUE(stage->error().isEmpty()) << stage->error().toStdString();
    const gallery::GalleryScene *scene = sceneNamed(GetParam());
    ASSERT_NE(scene, nullptr);
    for (const QSize size : scene->sizes) {
        for (const bool dark : {false, true}) {
            for (const bool french : {true, false}) {
                const std::unique_ptr<QWidget> window = stage->show(*scene, size, dark, french);
                const QStringList faults = test::layoutFaults(window.get()) +
                                           test::outOfView(window.get(), scene->inView);
                EXPECT_TRUE(faults.isEmpty())
                    << scene->name.toStdString() << " at " << size.width() << "×" << size.height()
                    << (dark ? ", dark" : ", light") << (french ? ", French" : ", Spanish")
                    << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryLayoutTest, ::testing::ValuesIn(screenNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The checker itself sees a fixed-height field squeezed by a layout that has too little room,
// as the sign-in card's fields were.
TEST(LayoutFaults, ASqueezedColumnIsSeen)
{
    QWidget window;
    window.resize(200, 200);
    auto *column = new QWidget(&window);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Email"), column);
    auto *field = new QWidget(column);
    field->setFixedHeight(48);
    layout->addWidget(label);
    layout->addWidget(field);
    column->setGeometry(0, 0, 200, 40); // less than label + field
    window.show();
    const QStringList faults = test::layoutFaults(&window);
    EXPECT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.join(QLatin1Char('\n')).contains(QStringLiteral("is cut")))
        << faults.join(QLatin1Char('\n')).toStdString();

    column->setGeometry(0, 0, 200, 120);
    EXPECT_EQ(test::layoutFaults(&window), QStringList());
}

// A button past the window's edge is out of view, even wholly outside where the layout check
// takes it for a pager's page; one inside is in view; a name nothing shows is reported.
TEST(LayoutFaults, AButtonOutsideTheWindowIsOutOfView)
{
    QWidget window;
    window.resize(200, 200);
    auto *button = new QPushButton(QStringLiteral("Ajouter"), &window);
    button->setObjectName(QStringLiteral("add"));
    window.show();
    const QStringList named{QStringLiteral("add")};
    button->setGeometry(150, 185, 80, 30); // over the right and bottom edges
    EXPECT_FALSE(test::outOfView(&window, named).isEmpty());
    button->setGeometry(300, 300, 80, 30);
    EXPECT_EQ(test::layoutFaults(&window), QStringList());
    EXPECT_FALSE(test::outOfView(&window, named).isEmpty());
    button->setGeometry(20, 20, 80, 30);
    EXPECT_EQ(test::outOfView(&window, named), QStringList());
    EXPECT_FALSE(test::outOfView(&window, {QStringLiteral("missing")}).isEmpty());
}

// A button floating over the end of a sentence covers it: the sentence is not whole in view.
// A button under it (stacked before) or beside it covers nothing.
TEST(LayoutFaults, AFloatingButtonOverASentenceCoversIt)
{
    QWidget window;
    window.resize(300, 200);
    auto *sentence = new QLabel(QStringLiteral("Ajoutez votre premier collaborateur."), &window);
    sentence->setObjectName(QStringLiteral("sentence"));
    sentence->setGeometry(10, 150, 280, 20);
    auto *add = new QPushButton(QStringLiteral("Ajouter"), &window);
    add->setGeometry(200, 140, 90, 40);
    window.show();
    const QStringList named{QStringLiteral("sentence")};
    EXPECT_TRUE(test::outOfView(&window, named).join(QLatin1Char('\n')).contains("covered by"))
        << test::outOfView(&window, named).join(QLatin1Char('\n')).toStdString();
    add->lower();
    EXPECT_EQ(test::outOfView(&window, named), QStringList()) << "under it";
    add->raise();
    add->setGeometry(200, 100, 90, 40);
    EXPECT_EQ(test::outOfView(&window, named), QStringList()) << "beside it";
}

} // namespace
