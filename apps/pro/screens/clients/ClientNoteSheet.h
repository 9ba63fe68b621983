#pragma once

// The sheet of one internal note: the title (new or existing note), who sees it, a multi-line
// field and the two buttons. The confirm button closes the sheet with the field's text; cancel
// (or the scrim) closes it with nothing.
//
//   const QVariant text = co_await Presenter(this).showSheet(new ClientNoteSheet(existing));
#include <QString>
#include <QWidget>

#include <optional>

namespace brisq::app {
class DuruvavTextField;
}

namespace brisq::app::clients {

class ClientNoteSheet : public QWidget {
    Q_OBJECT
public:
    // existingText: the note's text when editing one; none for a new note.
    explicit ClientNoteSheet(std::optional<QString> existingText, QWidget *parent = nullptr);

    DuruvavTextField *field() const { return m_field; }
    void confirm();

private:
    DuruvavTextField *m_field;
};

} // namespace brisq::app::clients
