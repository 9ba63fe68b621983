#pragma once

#include "apps/pro/onboarding/OnboardingIcons.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace brisq::app {

class DuruvavActionButton;

// One feature page of the introduction: its texts in both languages.
struct OnboardingFeature {
    OnboardingIcon icon;
    QString titleFr, titleEs;
    QString descriptionFr, descriptionEs;
    QString whereFr, whereEs; // where to find the feature in the application
};

// Pages 1 to 5, in order: services, hours, agenda, dashboard, loyalty.
const QList<OnboardingFeature> &onboardingFeatures();

// The welcome title in the language in force: with the first name when it is known.
QString onboardingWelcomeTitle(const QString &firstName);

// The shared frame of a page: a centred column (at most 520 wide) of a picture, an optional
// line above the title, the title and the description, re-rendered on a language change.
class OnboardingPage : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &, const QRectF &)>;

protected:
    OnboardingPage(int pictureSize, bool roundPicture, Painter picture, QWidget *parent);

    QVBoxLayout *column() const { return m_column; }
    QLabel *title() const { return m_title; }
    QLabel *description() const { return m_description; }
    void setDescription(const QString &text);

private:
    QVBoxLayout *m_column;
    QLabel *m_title;
    QLabel *m_description;
};

// Page 0: the welcome, with the business name in a pill above the title when it is known.
class OnboardingWelcomePage : public OnboardingPage {
    Q_OBJECT
public:
    explicit OnboardingWelcomePage(QWidget *parent = nullptr);
    void setNames(const QString &firstName, const QString &businessName);

private:
    void render();

    QString m_firstName;
    QString m_businessName;
    QLabel *m_businessPill;
};

// Pages 1 to 5: a feature and where to find it.
class OnboardingFeaturePage : public OnboardingPage {
    Q_OBJECT
public:
    explicit OnboardingFeaturePage(const OnboardingFeature &feature, QWidget *parent = nullptr);

private:
    OnboardingFeature m_feature;
    QLabel *m_where;
};

// Page 6: everything is ready, and the way into the workspace.
class OnboardingLastPage : public OnboardingPage {
    Q_OBJECT
public:
    explicit OnboardingLastPage(QWidget *parent = nullptr);

Q_SIGNALS:
    void completeRequested();

private:
    DuruvavActionButton *m_enter;
};

} // namespace brisq::app
