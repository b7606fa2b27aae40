// Draws a fixed sequence of the game's screens and writes every step as a
// PNG, with an MD5 of its pixels in manifest.txt, so that two builds can be
// compared pixel for pixel:
//   anzan-render-refs <folder>
//   diff <folder-before>/manifest.txt <folder-after>/manifest.txt
// The sequence repeats screens and mixes them, as a game does, so that a
// cache that goes stale shows up as a difference.
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "bubble.h"
#include "caption.h"
#include "scenes.h"
#include "screentexts.h"
#include "stage.h"
#include "surface.h"

using namespace anzan;

namespace {

class Recorder {
public:
    explicit Recorder(const QString& folder) : folder_(folder), manifest_(folder + QStringLiteral("/manifest.txt"))
    {
        QDir().mkpath(folder);
        manifest_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    void shoot(const Surface& surface, const QString& what)
    {
        const QImage& image = surface.image();
        QCryptographicHash hash(QCryptographicHash::Md5);
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
        const QString name = QStringLiteral("%1-%2.png").arg(count_++, 4, 10, QLatin1Char('0')).arg(what);
        image.save(folder_ + QLatin1Char('/') + name);
        manifest_.write(name.toUtf8() + ' ' + hash.result().toHex() + '\n');
    }

    int count() const { return count_; }

private:
    QString folder_;
    QFile manifest_;
    int count_ = 0;
};

void titleFrames(Surface& surface, Recorder& shots, int menuSel, int frames, const QString& tag)
{
    TitleMenu menu;
    menu.menuSel = menuSel;
    for (int i = 0; i < frames; ++i) {
        bench::drawTitle(surface, menu);
        surface.takeDirty();
        shots.shoot(surface, QStringLiteral("%1-title-sel%2-f%3").arg(tag).arg(menuSel).arg(i));
    }
}

void caption(Surface& surface, Recorder& shots, const QString& text, QColor colour, const QString& tag)
{
    int k = 0;
    animateCaption(surface, text, colour, [&](int) { shots.shoot(surface, QStringLiteral("%1-c%2").arg(tag).arg(k++)); });
}

} // namespace

int main(int argc, char** argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: anzan-render-refs <folder>\n", stderr);
        return 2;
    }
    if (!installGameFont())
        std::fputs("anzan-render-refs: warning: no Japanese gothic font\n", stderr);
    Recorder shots(QString::fromLocal8Bit(argv[1]));
    const SpeakerSheets sheets = bench::loadSheets();
    const auto questions = bench::expertQuestions();
    SheetHolder holder;

    Surface surface;
    surface.setBackground(bench::backgroundPath());
    for (int sel = 0; sel < 5; ++sel)
        titleFrames(surface, shots, sel, 21, QStringLiteral("a"));

    // A game: title caption, the stage, an ask, both verdicts, end captions.
    surface.clearSurface();
    caption(surface, shots, QStringLiteral("第９問目"), Qt::red, QStringLiteral("question"));
    surface.clearSurface();
    caption(surface, shots, QStringLiteral("第９問目やりなおし"), Qt::red, QStringLiteral("repeat"));
    surface.clearSurface();
    bench::drawQuestion9Stage(surface, holder, sheets, questions);
    shots.shoot(surface, QStringLiteral("stage9"));
    SlotTable<bool> asked{};
    asked[2] = asked[5] = asked[9] = true;
    surface.clearSurface();
    drawStage(surface, holder, sheets, kQuestionCount, asked, questions);
    shots.shoot(surface, QStringLiteral("stage9-repeat"));
    surface.clearSurface();
    drawStage(surface, holder, sheets, 1, {}, questions);
    shots.shoot(surface, QStringLiteral("stage1"));

    for (int p : {0, 4, 9}) {
        surface.clearSurface();
        loadSpeakerSheet(holder, sheets, p);
        drawSpeaker(surface, holder, kAskFigureX, kAskFigureY);
        drawBubble(surface, kAskBubbleX, askBubbleY(holder.halfHeight), qtText(kAskLine));
        surface.setForeColor(Qt::black);
        surface.setFontSize(9);
        surface.printText({QStringLiteral("あと"), 2LL, QStringLiteral("回失敗できます")});
        shots.shoot(surface, QStringLiteral("ask%1").arg(p));
    }
    surface.setBackground(bench::picturePath(kRightPicture));
    drawSpeaker(surface, holder, kVerdictFigureX, verdictFigureY(holder.halfHeight));
    drawBubble(surface, kVerdictBubbleX, kVerdictBubbleY, QStringLiteral("正解です！"));
    shots.shoot(surface, QStringLiteral("right"));
    surface.setBackground(bench::picturePath(kWrongPicture));
    drawSpeaker(surface, holder, kVerdictFigureX, verdictFigureY(holder.halfHeight));
    drawBubble(surface, kVerdictBubbleX, kVerdictBubbleY, QStringLiteral("違います！"));
    drawBubble(surface, kRevealBubbleX, kRevealBubbleY, QString::fromStdString(questions[4].text));
    shots.shoot(surface, QStringLiteral("wrong"));

    const struct {
        const char* text;
        QColor colour;
    } captions[] = {
        {"Ｇａｍｅ　Ｃｌｅａｒ", Qt::red},
        {"Ｙｏｕ　ａｒｅ　ｇｒａｔｅ！", Qt::white},
        {"Ｔｈａｎｋ　ｙｏｕ　ｆｏｒ　ｐｌａｙｉｎｇ！", QColor(255, 128, 0)},
        {"Ｇａｍｅ　Ｏｖｅｒ", Qt::black},
        {"Your Rank is ...", Qt::black},
        {"問題外", Qt::red},
        {"中級一歩手前", Qt::red},
        {"百算仙人レベル", Qt::blue},
        {"暗", Qt::black},
    };
    int c = 0;
    for (const auto& [text, colour] : captions) {
        surface.clearSurface();
        caption(surface, shots, QString::fromUtf8(text), colour, QStringLiteral("end%1").arg(c++));
    }
    // The same caption twice on one surface, as a caption over its own kind.
    caption(surface, shots, QStringLiteral("暗"), Qt::black, QStringLiteral("again"));

    // Bubbles of every length, some cut off by the edges, over one another.
    surface.setBackground(bench::backgroundPath());
    const QString bubbleTexts[] = {QString(), QStringLiteral("3＋ 5"), QStringLiteral("10の２乗"),
                                   QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二")};
    int b = 0;
    for (const QString& text : bubbleTexts) {
        drawBubble(surface, 13 * b, 40 * b + 3, text);
        drawBubble(surface, 600 - 7 * b, 460 - 3 * b, text);
        drawBubble(surface, -30, 200 + 5 * b, text);
        shots.shoot(surface, QStringLiteral("bubble%1").arg(b++));
    }

    // Text of every kind at uneven pen places, and numbers.
    surface.clearSurface();
    for (double size : {9.0, 10.0, 12.5, 20.0, 43.0, 100.0}) {
        surface.setForeColor(QColor(10, 200, 30));
        surface.setFontSize(size);
        surface.setPenX(3.25 * size);
        surface.printText({QStringLiteral("暗算 Ab"), -12LL, 7LL, QStringLiteral("童子")});
        shots.shoot(surface, QStringLiteral("text%1").arg(size));
    }

    // Back at the title, over a surface that saw all of the above.
    surface.setBackground(bench::backgroundPath());
    titleFrames(surface, shots, 2, 21, QStringLiteral("b"));
    // Something drawn over the title between two frames, as a game's screen would be.
    surface.drawBox(40, 60, 300, 140, Qt::red);
    titleFrames(surface, shots, 3, 3, QStringLiteral("c"));
    // A narrower drawing area, as a framed window gives.
    Surface narrow(632);
    narrow.setBackground(bench::backgroundPath());
    titleFrames(narrow, shots, 4, 21, QStringLiteral("narrow"));

    std::printf("%d pictures written\n", shots.count());
    return 0;
}
