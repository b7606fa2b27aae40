#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "virtualclock.h"
#include "controls.h"
#include "fixtures.h"
#include "form1.h"
#include "random.h"
#include "startup.h"

namespace anzan {
namespace {

void sendKey(QWidget* to, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(testing::writeFixturePictures(picFolder()));
        form.setPictureFolder(picFolder());
    }

    QString picFolder() const { return folder.filePath(QStringLiteral("Pic")); }

    QTemporaryDir folder;
    VirtualClock clock;
    Form1 form{clock};
    GameRandom random;
};

TEST_F(Form1Test, StartUpShowsTheCentredWindowOverTheBackground)
{
    startUp(form, random);

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("暗算童子(ひゃくさんせんにん)"));
    // The offscreen platform frames nothing: the whole 640 is drawing area.
    EXPECT_EQ(form.size(), QSize(640, 480));
    EXPECT_EQ(form.view().surface().width(), 640);
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_EQ(form.pos(), QPoint(screen.left() + (screen.width() - 640) / 2,
                                 screen.top() + (screen.height() - 480) / 2));

    // Each slot holds its own file's sheet, whole: the fixture's children differ.
    for (int p = 0; p < kSpeakerCount; ++p) {
        const QImage& sheet = form.view().speakerSheets().at(static_cast<std::size_t>(p));
        EXPECT_EQ(sheet.size(), QSize(180, 881)) << p;
        EXPECT_EQ(sheet, loadSheetPicture(form.picturePath(qtText(kSpeakerPictures.at(p))))) << p;
    }

    const QImage background = loadPicture(form.picturePath(qtText(kRoomPicture)));
    EXPECT_EQ(form.view().surface().image().pixel(5, 5), background.pixel(5, 5));
    EXPECT_EQ(form.view().surface().image().pixel(600, 470), background.pixel(600, 470));

    // The pointer is back to the arrow, and nothing is left on the override stack.
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Form1Test, WindowIsPlacedForItsFrameOnceTheFrameIsKnown)
{
    startUp(form, random);
    // No frame before the first show: the whole 640 is drawing area.
    EXPECT_EQ(form.size(), QSize(640, 480));
    form.waitMs(0);
    // The offscreen platform frames a shown window with 2 pixels all round.
    ASSERT_EQ(windowFrame(form), QMargins(2, 2, 2, 2));
    EXPECT_EQ(form.size(), QSize(636, 480));
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_EQ(form.frameGeometry(), QRect(screen.left() + (screen.width() - 640) / 2,
                                          screen.top() + (screen.height() - 484) / 2, 640, 484));
    // Centred under 636 pixels: 265.5 becomes 265.
    EXPECT_EQ(testing::text1(form).geometry(), QRect(265, 450, 105, 25));
    EXPECT_EQ(testing::command1(form).geometry(), QRect(375, 450, 41, 25));
    // The surface keeps its width; the window shows its left 636 columns.
    EXPECT_EQ(form.view().surface().width(), 640);

    // Once only: afterwards nothing reacts to a resize or a move.
    form.resize(700, 520);
    form.move(form.pos() + QPoint(7, 9));
    form.waitMs(0);
    EXPECT_EQ(form.size(), QSize(700, 520));
    EXPECT_EQ(testing::text1(form).geometry(), QRect(265, 450, 105, 25));
}

TEST_F(Form1Test, StartUpTakesEverySheetThatShowsItsSpeaker)
{
    // Slot, size; each keeps its height (h comes from it) and the figure's columns.
    const std::vector<std::pair<int, QSize>> sheets = {
        {0, {180, 880}}, {1, {180, 874}}, {2, {180, 1766}}, {3, {400, 881}}, {4, {2048, 1000}}};
    for (const auto& [slot, size] : sheets) {
        QImage sheet(size, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        ASSERT_TRUE(sheet.save(form.picturePath(qtText(kSpeakerPictures[slot])), "JPG"));
    }
    startUp(form, random);
    for (const auto& [slot, size] : sheets)
        EXPECT_EQ(form.view().speakerSheets()[slot].size(), QSize(180, size.height())) << slot;
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Form1Test, StartUpPreparesTheHiddenAnswerBoxAndOkButton)
{
    QLineEdit& box = testing::text1(form);
    QPushButton& ok = testing::command1(form);
    box.setText(QStringLiteral("left over"));
    startUp(form, random);

    EXPECT_TRUE(box.isHidden());
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(box.geometry(), QRect(267, 450, 105, 25));
    EXPECT_EQ(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(box.font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(box.font().pixelSize(), 27);

    EXPECT_TRUE(ok.isHidden());
    EXPECT_EQ(ok.text(), QStringLiteral("ＯＫ"));
    EXPECT_EQ(ok.geometry(), QRect(377, 450, 41, 25));
    EXPECT_FALSE(ok.isDefault());
    EXPECT_FALSE(ok.autoDefault());

    // What a screen reader announces for the two controls.
    for (QWidget* control : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&ok)}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
    }
}

TEST_F(Form1Test, OnlyAClickOnOkAnswersNotEnter)
{
    startUp(form, random);
    QLineEdit& box = testing::text1(form);
    QPushButton& ok = testing::command1(form);
    // First poll: type and press every kind of Enter. Second: nothing, and
    // the ask must still be waiting. Third: click OK.
    int polls = 0;
    clock.onWait = [&](qint64) {
        ++polls;
        if (polls == 1) {
            QTest::keyClicks(&box, QStringLiteral("12"));
            for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
                QTest::keyClick(&box, enter);
                QTest::keyClick(&form, enter);
            }
            ok.setFocus();
            QTest::keyClick(&ok, Qt::Key_Return);
        } else if (polls == 3) {
            QTest::mouseClick(&ok, Qt::LeftButton);
        }
    };
    EXPECT_EQ(form.askForAnswer(QStringLiteral("ask")), QStringLiteral("12"));
    clock.onWait = nullptr;
    EXPECT_EQ(polls, 3);
    // The answer stays in the box, and OK takes no second click.
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_FALSE(ok.isEnabled());
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
}

// What an input method sends while the player composes: `preedit` shows in
// the box, underlined, but is not yet its text; `commit` becomes its text.
void sendInputMethod(QWidget* to, const QString& preedit, const QString& commit = QString())
{
    const QList<QInputMethodEvent::Attribute> caret{
        {QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, QVariant()}};
    QInputMethodEvent event(preedit, caret);
    event.setCommitString(commit);
    QApplication::sendEvent(to, &event);
}

struct Composed {
    const char* name;
    const char* typed;   // plain keys first
    const char* commit;  // then what the input method hands over
    const char* preedit; // and what it is still composing when OK is clicked
    const char* judged;
};

class ComposedAnswer : public Form1Test, public ::testing::WithParamInterface<Composed> {};

// A click on OK judges what the box shows, whether or not the input method
// has handed it over, and what the input method sends afterwards (IBus sends
// its text again when reset) changes nothing.
TEST_P(ComposedAnswer, OkJudgesWhatTheBoxShows)
{
    const Composed& c = GetParam();
    startUp(form, random);
    QLineEdit& box = testing::text1(form);
    QPushButton& ok = testing::command1(form);
    int polls = 0;
    clock.onWait = [&](qint64) {
        if (++polls == 1) {
            QTest::keyClicks(&box, QString::fromUtf8(c.typed));
            sendInputMethod(&box, QString::fromUtf8(c.preedit), QString::fromUtf8(c.commit));
        } else {
            QTest::mouseClick(&ok, Qt::LeftButton);
        }
    };
    const QString judged = QString::fromUtf8(c.judged);
    EXPECT_EQ(form.askForAnswer(QStringLiteral("ask")), judged);
    clock.onWait = nullptr;
    EXPECT_EQ(box.text(), judged);

    sendInputMethod(&box, QString(), QString::fromUtf8(c.preedit));
    sendInputMethod(&box, QStringLiteral("９"));
    EXPECT_EQ(box.text(), judged);
}

INSTANTIATE_TEST_SUITE_P(
    InputMethods, ComposedAnswer,
    ::testing::Values(Composed{"StillComposing", "", "", "１１", "１１"},
                      Composed{"TypedThenComposing", "1", "", "２", "1２"},
                      Composed{"HandedOverThenComposing", "", "－", "７", "－７"},
                      Composed{"HandedOverAlready", "", "１１", "", "１１"}),
    [](const ::testing::TestParamInfo<Composed>& info) { return std::string(info.param.name); });

// Nothing of one ask reaches the next, and once the box hides the window has
// the keys again, where no input method takes them.
TEST_F(Form1Test, EachAskStartsEmptyAndAHiddenBoxGivesBackTheKeys)
{
    startUp(form, random);
    form.activateWindow();
    form.waitMs(10);
    ASSERT_TRUE(form.isActiveWindow());
    QLineEdit& box = testing::text1(form);
    QPushButton& ok = testing::command1(form);

    clock.onWait = [&](qint64) {
        sendInputMethod(&box, QStringLiteral("８１"));
        QTest::mouseClick(&ok, Qt::LeftButton);
    };
    EXPECT_EQ(form.askForAnswer(QStringLiteral("ask")), QStringLiteral("８１"));
    sendInputMethod(&box, QString(), QStringLiteral("８１")); // late, during the verdict

    QString seen = QStringLiteral("not polled");
    bool focused = false;
    clock.onWait = [&](qint64) {
        seen = box.text();
        focused = QApplication::focusWidget() == &box;
        QTest::keyClicks(&box, QStringLiteral("3"));
        QTest::mouseClick(&ok, Qt::LeftButton);
    };
    EXPECT_EQ(form.askForAnswer(QStringLiteral("ask")), QStringLiteral("3"));
    clock.onWait = nullptr;
    EXPECT_EQ(seen, QString());
    EXPECT_TRUE(focused);

    form.hideAnswerBox();
    EXPECT_TRUE(box.isHidden());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_NE(focus, &box);
    EXPECT_NE(focus, &ok);
    ASSERT_NE(QGuiApplication::focusObject(), nullptr);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(QGuiApplication::focusObject(), &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
}

TEST_F(Form1Test, KeyRecordFollowsPressAndReleaseWhereverTheFocusIs)
{
    startUp(form, random);
    QLineEdit& box = testing::text1(form);
    box.show();
    box.setFocus();

    sendKey(&form, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_TRUE(form.isKeyDown(Qt::Key_Up));
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Down));
    // Released while the answer box has the focus.
    sendKey(&box, QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Up));

    // Auto-repeat neither presses nor releases.
    sendKey(&box, QEvent::KeyPress, Qt::Key_Down);
    sendKey(&box, QEvent::KeyRelease, Qt::Key_Down, true);
    EXPECT_TRUE(form.isKeyDown(Qt::Key_Down));
    sendKey(&box, QEvent::KeyPress, Qt::Key_Down, true);
    sendKey(&box, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Down));
    sendKey(&box, QEvent::KeyPress, Qt::Key_Up, true);
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Up));

    // The keypad's Enter counts as Enter.
    sendKey(&form, QEvent::KeyPress, Qt::Key_Enter);
    EXPECT_TRUE(form.isKeyDown(Qt::Key_Return));
    EXPECT_TRUE(form.isKeyDown(Qt::Key_Enter));
    sendKey(&form, QEvent::KeyRelease, Qt::Key_Enter);
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Return));

    // Keys of another window are not this window's.
    QWidget other;
    sendKey(&other, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Up));
}

TEST_F(Form1Test, KeyRecordIsClearedWhenTheWindowLosesFocus)
{
    startUp(form, random);
    form.activateWindow();
    form.waitMs(10);
    ASSERT_TRUE(form.isActiveWindow());
    sendKey(&form, QEvent::KeyPress, Qt::Key_Up);
    sendKey(&form, QEvent::KeyPress, Qt::Key_Return);

    // The release happens in another window, which this one never sees.
    QWidget other;
    other.show();
    other.activateWindow();
    form.waitMs(10);
    ASSERT_FALSE(form.isActiveWindow());
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Up));
    EXPECT_FALSE(form.isKeyDown(Qt::Key_Return));
}

// Stands in for Qt's accessibility bridge while a screen reader listens: it
// takes each key the window system delivers to the window, application-wide
// as the bridge does, and sends a copy on only when told, or keeps it, as a
// reader keeps its own commands.
class ReaderHoldingKeys : public QObject {
public:
    explicit ReaderHoldingKeys(QWindow* window) : window_(window) { qApp->installEventFilter(this); }
    ~ReaderHoldingKeys() override
    {
        qApp->removeEventFilter(this);
        qDeleteAll(held_);
    }
    ReaderHoldingKeys(const ReaderHoldingKeys&) = delete;
    ReaderHoldingKeys& operator=(const ReaderHoldingKeys&) = delete;

    void sendOn()
    {
        for (QKeyEvent* key : held_)
            QCoreApplication::postEvent(window_, key);
        held_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || !event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        held_.push_back(new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                      key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                      key->isAutoRepeat(), key->count()));
        return true;
    }

private:
    QWindow* window_;
    QList<QKeyEvent*> held_;
};

struct KeysOnTheirWay {
    const char* name;
    bool reader;          // a reader holds each key back
    const char* before;   // typed before OK is clicked
    const char* after;    // typed after it
    int sendOnAfterMs;    // after the click; -1: the reader keeps them
    const char* judged;
    qint64 minWaitMs;     // from the click to the answer
    qint64 maxWaitMs;
};

class KeysBeforeOk : public Form1Test, public ::testing::WithParamInterface<KeysOnTheirWay> {};

// OK judges every key typed before the click, however long a screen reader
// holds them, and waits neither for keys typed after it nor, past a bound,
// for keys the reader keeps.
TEST_P(KeysBeforeOk, AreJudgedOnceTheyArrive)
{
    const KeysOnTheirWay& c = GetParam();
    startUp(form, random);
    form.activateWindow();
    form.waitMs(10);
    ASSERT_TRUE(form.isActiveWindow());
    QWindow* window = form.windowHandle();
    ASSERT_NE(window, nullptr);
    std::unique_ptr<ReaderHoldingKeys> reader;
    if (c.reader)
        reader = std::make_unique<ReaderHoldingKeys>(window);
    const auto type = [&](const char* keys) {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(window, *k);
    };

    qint64 clickedAt = -1;
    clock.onWait = [&](qint64 now) {
        if (clickedAt < 0) {
            type(c.before);
            QTest::mouseClick(&testing::command1(form), Qt::LeftButton);
            clickedAt = now;
            type(c.after);
        } else if (reader && c.sendOnAfterMs >= 0 && now - clickedAt >= c.sendOnAfterMs) {
            reader->sendOn();
        }
    };
    EXPECT_EQ(form.askForAnswer(QStringLiteral("ask")), QString::fromUtf8(c.judged));
    clock.onWait = nullptr;
    const qint64 waited = clock.nowMs() - clickedAt;
    EXPECT_GE(waited, c.minWaitMs);
    EXPECT_LE(waited, c.maxWaitMs);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenReader, KeysBeforeOk,
    ::testing::Values(
        KeysOnTheirWay{"NoReader", false, "34", "", -1, "34", 0, 0},
        KeysOnTheirWay{"HeldThenSentOn", true, "12", "", 50, "12", 50, 70},
        KeysOnTheirWay{"KeptByTheReader", true, "7", "", -1, "", KeysInFlight::kGiveUpMs,
                       KeysInFlight::kGiveUpMs + 10},
        KeysOnTheirWay{"TypedAfterTheClick", true, "", "9", -1, "", 0, 0}),
    [](const ::testing::TestParamInfo<KeysOnTheirWay>& info) { return std::string(info.param.name); });

TEST_F(Form1Test, PointerBusyAndBack)
{
    startUp(form, random);
    form.setPointer(true);
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
    form.setPointer(true);
    form.setPointer(false);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Form1Test, WindowShowsTheDrawingAtTopLeftAndGreyAroundItWhenEnlarged)
{
    startUp(form, random);
    form.waitMs(0); // placed in its frame at the first wait, before the player can act
    form.resize(700, 520);
    form.drawBubble(0, 0, QStringLiteral("隅"));
    form.waitMs(10);
    const QImage shown =
        form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(700, 520));
    const QImage& drawn = form.view().surface().image();
    for (const QPoint corner : {QPoint(0, 0), QPoint(4, 3), QPoint(639, 479)}) {
        EXPECT_NE(drawn.pixelColor(corner), qtColour(kBackColour));
        EXPECT_EQ(shown.pixelColor(corner), drawn.pixelColor(corner)) << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(shown.pixelColor(640, 10), qtColour(kBackColour));
    EXPECT_EQ(shown.pixelColor(10, 480), qtColour(kBackColour));
    EXPECT_EQ(shown.pixelColor(699, 519), qtColour(kBackColour));
}

struct BrokenPicture {
    const char* name;
    std::string_view file;
    bool garbage; // true: replaced by bytes that do not decode; false: removed
    int width = 0; // else: replaced by a picture of this size
    int height = 0;
    const char* reason = nullptr; // the start of what the error says
};

class StartUpFailure : public ::testing::TestWithParam<BrokenPicture> {};

TEST_P(StartUpFailure, NamesTheFullPathAndShowsNothing)
{
    QTemporaryDir folder;
    const QString pic = folder.filePath(QStringLiteral("Pic"));
    ASSERT_TRUE(testing::writeFixturePictures(pic));
    const QString broken = pic + QLatin1Char('/') + qtText(GetParam().file);
    QFile::remove(broken);
    if (GetParam().garbage) {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    if (GetParam().width > 0) {
        QImage picture(GetParam().width, GetParam().height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(broken, "JPG"));
    }

    VirtualClock clock;
    Form1 form(clock);
    GameRandom random;
    form.setPictureFolder(pic);
    try {
        startUp(form, random);
        FAIL() << "startUp went on without " << GetParam().file;
    } catch (const PictureError& error) {
        EXPECT_EQ(error.path(), broken);
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(broken)) << error.what();
        if (GetParam().reason) {
            EXPECT_TRUE(error.reason().startsWith(QString::fromUtf8(GetParam().reason)))
                << error.reason().toStdString();
        }
    }
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, StartUpFailure,
    ::testing::Values(BrokenPicture{"FirstSheetMissing", kSpeakerPictures.front(), false},
                      BrokenPicture{"LastSheetUndecodable", kSpeakerPictures.back(), true},
                      BrokenPicture{"BackgroundMissing", kRoomPicture, false},
                      BrokenPicture{"BackgroundUndecodable", kRoomPicture, true},
                      BrokenPicture{"SheetOfOnePixel", kSpeakerPictures[1], false, 1, 1,
                                    "1 x 1 pixels; a speaker sheet"},
                      BrokenPicture{"SheetOfSevenRows", kSpeakerPictures[4], false, 180, 7,
                                    "180 x 7 pixels; a speaker sheet"},
                      BrokenPicture{"SheetNarrowerThanTheFigure", kSpeakerPictures[6], false, 179, 881,
                                    "179 x 881 pixels; a speaker sheet"},
                      BrokenPicture{"SheetWhoseAskBubbleFallsOffTheArea", kSpeakerPictures[8], false, 180, 873,
                                    "180 x 873 pixels; a speaker sheet"},
                      BrokenPicture{"SheetTooLarge", kSpeakerPictures[2], false, 180, 2049,
                                    "180 x 2049 pixels; pictures may be at most 2048 x 2048"},
                      BrokenPicture{"BackgroundTooLarge", kRoomPicture, false, 2049, 480,
                                    "2049 x 480 pixels; pictures may be at most 2048 x 2048"}),
    [](const ::testing::TestParamInfo<BrokenPicture>& info) { return std::string(info.param.name); });

} // namespace
} // namespace anzan
