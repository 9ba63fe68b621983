#pragma once

#include "shared_lib/profile/ProfileForm.h"

#include <QSet>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace brisq::app {
class DuruvavPill;
}

namespace brisq::app::profile {

// The salon's categories: a collapsible card with one chip per category of the shared list
// and, for each chosen category with subcategories, a collapsible section of its subcategory
// chips. Each choice changes the form and reports it.
class CategoriesCard : public QWidget {
    Q_OBJECT
public:
    CategoriesCard(shared::ProfileForm &form, std::function<void()> onChanged,
                   QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QString countText() const;
    // The chip of a category or subcategory key now shown; null when it is not shown.
    DuruvavPill *chip(const QString &key) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    void toggle(const QString &key, bool isCategory, bool chosen);
    QWidget *subcategorySection(const QString &category, QWidget *parent);

    shared::ProfileForm &m_form;
    std::function<void()> m_onChanged;
    bool m_expanded = false;
    QSet<QString> m_openSections;
    QLabel *m_count;
    QWidget *m_body;
    QVBoxLayout *m_bodyColumn;
    QHash<QString, DuruvavPill *> m_chips;
};

} // namespace brisq::app::profile
