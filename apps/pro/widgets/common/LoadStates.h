#pragma once

#include <QStackedWidget>

#include <functional>

namespace brisq::app {

class AppLoader;
class LoadErrorView;

// What a screen that loads shows, one state at a time: the loader, the error block with its
// retry (full, or compact: the banner form), the page for nothing to show when the screen has
// one, and the content. The loader shows first.
//
//   auto *states = new LoadStates([this] { reload(); }, false, this);
//   states->setEmptyPage(emptyText);
//   ...
//   states->setContent(buildColumn(rows)); // a content set before is deleted
//   states->showContent();
class LoadStates : public QStackedWidget {
    Q_OBJECT
public:
    explicit LoadStates(std::function<void()> onRetry, bool compactError = false,
                        QWidget *parent = nullptr);

    AppLoader *loader() const { return m_loader; }
    LoadErrorView *errorView() const { return m_error; }
    QWidget *emptyPage() const { return m_empty; }
    QWidget *content() const { return m_content; }

    // The page shown when there is nothing to show, taken over (once).
    void setEmptyPage(QWidget *page);
    // The content page, taken over; the one set before leaves the stack and is deleted later
    // (it may hold the button whose click is being handled).
    void setContent(QWidget *page);

    void showLoading();
    void showError();
    void showEmpty();
    void showContent();

    bool showsLoading() const;
    bool showsError() const;
    bool showsEmpty() const;
    bool showsContent() const;

private:
    AppLoader *m_loader;
    LoadErrorView *m_error;
    QWidget *m_empty = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace brisq::app
