#include "startup.h"

#include <QScreen>

#include "form1.h"
#include "geometry.h"

namespace anzan {

namespace {

// The frame the window manager puts around the client area. It is known only
// once the window has been framed, so a first start sees none and the
// drawing area keeps the full 640 pixels.
QMargins frameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// 20 points at 96 DPI, as the drawing surface renders them, whatever the
// screen's own DPI.
constexpr int kText1PixelSize = 27;

} // namespace

void startUp(Form1& form)
{
    form.setPointer(true);

    for (std::size_t p = 0; p < kSpeakerPictures.size(); ++p)
        form.speakerSheets_[p] = loadPicture(form.picturePath(qtText(kSpeakerPictures[p])));

    form.random_.seedRandom();

    const QScreen* screen = form.screen();
    const QRect screenArea = screen ? screen->availableGeometry()
                                    : QRect(0, 0, kDesignWidth, kSurfaceHeight);
    const WindowLayout layout = layoutWindow(screenArea, frameMargins(form));
    form.surface_ = Surface(layout.drawingArea.width());
    form.resize(layout.drawingArea);
    form.move(layout.windowPos);

    form.setWindowTitle(QStringLiteral("暗算童子(ひゃくさんせんにん)"));
    form.surface_.setBackground(form.picturePath(qtText(kRoomPicture)));

    QFont textFont(qtText(kGameFontName));
    textFont.setPixelSize(kText1PixelSize);
    form.Text1.setText(QString());
    form.Text1.setFont(textFont);
    form.Text1.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Flat: a plain one-pixel frame rather than a sunken one.
    form.Text1.setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid black; padding: 0px; background: white; }"));
    form.Text1.setGeometry(layout.text1);
    form.Text1.setAccessibleName(QStringLiteral("答え"));
    form.Text1.hide();

    form.Command1.setText(QStringLiteral("ＯＫ"));
    // Enter in the answer box must not press OK: only a click answers.
    form.Command1.setAutoDefault(false);
    form.Command1.setDefault(false);
    // A click answers without taking the caret from the box, whose text would
    // otherwise come back highlighted; Tab still reaches the button.
    form.Command1.setFocusPolicy(Qt::TabFocus);
    form.Command1.setGeometry(layout.command1);
    form.Command1.setAccessibleName(QStringLiteral("ＯＫ"));
    form.Command1.hide();

    form.setPointer(false);
    form.show();
}

} // namespace anzan
