#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QPushButton;

namespace brisq::app {

class DuruvavActionButton;
class OnboardingPager;
class OnboardingWelcomePage;
class PageDots;

// The seven-page introduction for a new professional (route "/onboarding"): a welcome with
// the professional's first name, five pages that each present an area of the application and
// where to find it, and a closing page. "Passer", and the closing page's button, replace the
// screen with the workspace "/home". It reads the professional's first name and business name
// once and writes nothing.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageCount = 7;

    explicit OnboardingScreen(QWidget *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    bool isLoading() const { return m_loading; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> loadProData();
    void goNext();
    void goPrevious();
    void completeOnboarding();
    void onPageChanged(int index);
    void renderTexts();

    int m_currentIndex = 0;
    QString m_firstName;
    QString m_businessName;
    bool m_loading = true;
    bool m_completing = false;

    OnboardingPager *m_pager = nullptr;
    OnboardingWelcomePage *m_welcome = nullptr;
    QPushButton *m_skipButton = nullptr;
    QWidget *m_footer = nullptr;
    PageDots *m_dots = nullptr;
    DuruvavActionButton *m_nextButton = nullptr;
};

} // namespace brisq::app
