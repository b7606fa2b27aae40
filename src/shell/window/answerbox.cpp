// The answer box: what it shows is what is judged, input methods included.
#include "answerbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

namespace anzan {

AnswerBox::AnswerBox(QWidget* parent) : QLineEdit(parent) {}

void AnswerBox::open()
{
    setReadOnly(false);
    clear();
    composing_.clear();
    show();
    setFocus();
}

QString AnswerBox::takeAnswer()
{
    if (!composing_.isEmpty()) {
        // OK takes no focus on a click, so nothing told the input method to
        // finish: the digits show in the box but are not yet its text.
        QGuiApplication::inputMethod()->commit();
        if (!composing_.isEmpty()) {
            // It did not hand them over (or not to this box): take what shows.
            QInputMethodEvent finish;
            finish.setCommitString(composing_);
            QCoreApplication::sendEvent(this, &finish);
        }
    }
    // Read only, the box turns away what the input method still sends: IBus
    // hands over its text again, later, when it is reset.
    setReadOnly(true);
    QGuiApplication::inputMethod()->reset();
    return text();
}

void AnswerBox::putAway()
{
    setReadOnly(true);
    QGuiApplication::inputMethod()->reset();
    composing_.clear();
    hide();
}

void AnswerBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Qt 6's line edit takes input method text even when read only.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
    composing_ = event->preeditString();
}

} // namespace anzan
