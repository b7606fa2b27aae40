#include "screenparts.h"

#include "caption.h"
#include "form1.h"

namespace anzan {

void showBackdrop(Form1& form, Backdrop backdrop)
{
    QString name;
    switch (backdrop) {
    case Backdrop::Room:
        name = QStringLiteral("背景.jpg");
        break;
    case Backdrop::Right:
        name = QStringLiteral("正解.jpg");
        break;
    case Backdrop::Wrong:
        name = QStringLiteral("失敗.jpg");
        break;
    }
    form.surface.setBackground(form.picturePath(name));
}

void typeCaption(Form1& form, const QString& text, QColor colour)
{
    form.describeScreen(text);
    animateCaption(form.surface, text, colour, form.waiter());
}

} // namespace anzan
