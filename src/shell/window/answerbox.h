// The answer box: what it shows is what is judged, input methods included.
#pragma once

#include <QLineEdit>
#include <QString>

class QInputMethodEvent;

namespace anzan {

// The answer box. What it shows is what is judged: text an input method is
// still composing counts once the answer is taken, and nothing an input
// method sends after that reaches the box, in this ask or the next.
class AnswerBox : public QLineEdit {
    Q_OBJECT

public:
    explicit AnswerBox(QWidget* parent);

    // Empty, open to typing and shown, with the focus.
    void open();
    // What the box shows, composing text included. The box keeps it, read
    // only, until it opens again.
    QString takeAnswer();
    // Hidden, with nothing left in the input method. Give the focus away
    // first: a hidden box that keeps it has the input method eat the keys.
    void putAway();

    // What an input method is composing in the box; empty when nothing.
    QString composing() const { return composing_; }

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString composing_;
};

} // namespace anzan
