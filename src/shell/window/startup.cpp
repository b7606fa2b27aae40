// Start-up: the pictures decoded in a batch, the window placed and its parts set up, all handed to the window at once.
#include "startup.h"

#include <QScreen>

#include <utility>
#include <vector>

#include "form1.h"
#include "picturebatch.h"
#include "screenreadertexts.h"
#include "screentexts.h"

namespace anzan {

namespace {

// 20 points at 96 DPI, as the drawing surface renders them, whatever the
// screen's own DPI.
constexpr int kText1PixelSize = 27;

// Starts decoding the pictures start-up reads from `folder`, in the order
// its steps take them: the speaker sheets, then the room.
std::unique_ptr<PictureBatch> startLoadingPictures(const QString& folder)
{
    std::vector<PictureBatch::Picture> pictures;
    for (std::string_view name : kSpeakerPictures)
        pictures.push_back({folder + QLatin1Char('/') + qtText(name), loadSheetPicture});
    // Only the top-left of a large background ever shows.
    pictures.push_back({folder + QLatin1Char('/') + qtText(kRoomPicture), [](const QString& path) {
                            return loadPicture(path, QRect(0, 0, kDesignWidth, kSurfaceHeight));
                        }});
    return std::make_unique<PictureBatch>(std::move(pictures));
}

} // namespace

QMargins windowFrame(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

WindowLayout placeWindow(Form1& form, const QMargins& frame)
{
    const QScreen* screen = form.screen();
    const QRect screenArea = screen ? screen->availableGeometry()
                                    : QRect(0, 0, kDesignWidth, kSurfaceHeight);
    const WindowLayout layout = layoutWindow(screenArea, frame);
    form.resize(layout.drawingArea);
    form.move(layout.windowPos);
    form.answerBox().setGeometry(layout.text1);
    form.okButton().setGeometry(layout.command1);
    return layout;
}

void startUp(Form1& form)
{
    form.setPointer(true);

    // Decoded while the window and its parts are set up.
    std::unique_ptr<PictureBatch> pictures = startLoadingPictures(form.pictureFolder());

    // Before the first show there is no frame on X11: the window is placed
    // again once the window manager has framed it (Form1::waitMs). The
    // surface keeps the width it gets here; a frame learned later only
    // narrows the window's view of it.
    StartUpParts parts;
    const QMargins frame = windowFrame(form);
    const WindowLayout layout = placeWindow(form, frame);
    parts.surfaceWidth = layout.drawingArea.width();
    parts.placeAgainOnceFramed = frame.isNull();

    form.setWindowTitle(qtText(kWindowTitle));
    QFont textFont(qtText(kGameFontName));
    textFont.setPixelSize(kText1PixelSize);
    AnswerBox& box = form.answerBox();
    box.setText(QString());
    box.setFont(textFont);
    box.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Flat: a plain one-pixel frame rather than a sunken one.
    box.setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid black; padding: 0px; background: white; }"));
    box.setAccessibleName(qtText(kAnswerBoxName));
    box.hide();

    QPushButton& ok = form.okButton();
    ok.setText(qtText(kOkButton));
    // Enter in the answer box must not press OK: only a click answers.
    ok.setAutoDefault(false);
    ok.setDefault(false);
    // A click answers without taking the caret from the box, whose text would
    // otherwise come back highlighted; Tab still reaches the button.
    ok.setFocusPolicy(Qt::TabFocus);
    ok.setAccessibleName(qtText(kOkButton));
    ok.hide();

    // Taken last, for the decoding to have the longest start: in the order
    // of the steps, so the first picture that fails in that order is the one
    // reported, and nothing is shown then.
    for (std::size_t p = 0; p < kSpeakerPictures.size(); ++p)
        parts.speakerSheets.at(p) = pictures->take(p);
    parts.room = pictures->take(kSpeakerPictures.size());
    form.takeStartUp(std::move(parts));

    form.setPointer(false);
    form.show();
}

} // namespace anzan
