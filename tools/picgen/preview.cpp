/*
 * Composes review pictures from decoded sheets and backgrounds, using the game's own drawing
 * functions where it can. A screen starts in screenOn, and the helpers then change that image in
 * place, so the order of calls is the order of stacking. contactSheet hands its image back for the
 * caller to save, while writePreviews saves its own files and reports whether all of them were
 * written.
 */
#include "preview.h"

#include "bubble.h"
#include "caption.h"
#include "levels.h"
#include "screentexts.h"
#include "sheet.h"
#include "stage.h"
#include "surface.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <iterator>

namespace anzan::picgen {
namespace {

// Fixed character cells, as the game prints them: top-left of the cell at
// the pen, black unless told otherwise.
void printAt(QImage &screen, int x, int y, const QString &text, double points, QColor colour)
{
    QPainter p(&screen);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(points);
    p.setFont(font);
    p.setPen(colour);
    // drawText wants the baseline, so the font's ascent is added to make y the top of the text.
    // The metrics are taken for this image, since its resolution decides how many pixels a point
    // size gives.
    p.drawText(x, y + QFontMetrics(font, &screen).ascent(), text);
}

// The game's own bubble and caption, drawn on a surface over the screen.
template <typename Draw>
void drawAsTheGame(QImage &screen, const Draw &draw)
{
    // The screen goes in as the surface's background and is replaced by the result, so later
    // drawing lies over earlier.
    Surface surface(screen.width());
    surface.setBackground(screen);
    draw(surface);
    screen = surface.image();
}

void bubble(QImage &screen, int x, int y, const QString &text)
{
    drawAsTheGame(screen, [&](Surface &surface) { drawBubble(surface, x, y, text); });
}

void caption(QImage &screen, const QString &text, QColor colour)
{
    // The callback does nothing with the int it is given; the screen keeps only what the surface
    // holds once animateCaption returns.
    drawAsTheGame(screen, [&](Surface &surface) { animateCaption(surface, text, colour, [](int) {}); });
}

QImage screenOn(const QImage &background)
{
    QImage screen(kDesignWidth, kSurfaceHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled first; whatever the background does not
    // cover keeps the back colour.
    screen.fill(qtColour(kBackColour));
    QPainter(&screen).drawImage(0, 0, background);
    return screen;
}

void answerBox(QImage &screen)
{
    QPainter p(&screen);
    p.fillRect(QRect(267, 450, 105, 25), Qt::white);
    p.setPen(Qt::black);
    // drawRect with a one pixel pen covers one pixel more than its size each way, so 104 x 24
    // frames the 105 x 25 fill exactly.
    p.drawRect(QRect(267, 450, 104, 24));
    p.fillRect(QRect(377, 450, 41, 25), QColor(225, 225, 225));
    p.drawRect(QRect(377, 450, 40, 24));
    // printAt opens its own painter, and an image takes only one at a time.
    p.end();
    printAt(screen, 386, 454, QStringLiteral("ＯＫ"), 9, Qt::black);
}

} // namespace

QImage contactSheet(const std::vector<QImage> &sheets, const std::vector<QImage> &backgrounds)
{
    const int gap = 10;
    const int nameRow = 30;
    const int width = 3 * kDesignWidth + 4 * gap;
    const int height = kFigureHeight + nameRow + kSurfaceHeight + 3 * gap;
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(QColor(128, 128, 128));
    for (size_t i = 0; i < sheets.size(); ++i) {
        const int x = gap + int(i) * (kSheetWidth + 12);
        drawFigure(out, sheets[i], x, gap);
        // Each child over the name the game says aloud.
        if (i < kSpeakerNames.size())
            printAt(out, x + 10, gap + kFigureHeight + 4, qtText(kSpeakerNames[i]), 14, Qt::white);
    }
    // Opened only after the loop, because printAt puts its own painter on out.
    QPainter p(&out);
    for (size_t i = 0; i < backgrounds.size(); ++i)
        p.drawImage(gap + int(i) * (kDesignWidth + gap), kFigureHeight + nameRow + 2 * gap,
                    backgrounds[i]);
    return out;
}

bool writePreviews(const QString &dir, const std::vector<QImage> &sheets,
                   const std::vector<QImage> &backgrounds)
{
    QDir().mkpath(dir);
    // at throws if fewer than three backgrounds come in; their order is that of the screens array
    // in main.
    const QImage &classroom = backgrounds.at(0);
    const QImage &right = backgrounds.at(1);
    const QImage &wrong = backgrounds.at(2);
    bool ok = true;
    auto save = [&](const QImage &img, const char *name) {
        // The call to img.save stands left of &&, so later files are still tried after one fails,
        // and ok stays false from then on.
        ok = img.save(QDir(dir).filePath(QString::fromLatin1(name))) && ok;
    };

    {
        QImage s = screenOn(classroom);
        printAt(s, 50, 10,
                QStringLiteral("　　　　ひゃく　　　　　　　さ　ん　　　　　　　せ　ん　　　　　　　に　ん"), 10,
                Qt::black);
        QFont small(QStringLiteral("IPAGothic"));
        small.setPointSizeF(10);
        printAt(s, 50, 10 + QFontMetrics(small, &s).lineSpacing(), QStringLiteral("暗算童子"), 100,
                Qt::black);
        QStringList entries;
        for (const Level &level : kLevels)
            entries.append(qtText(level.name));
        entries.append(QStringLiteral("終　了"));
        for (int row = 0; row < entries.size(); ++row)
            printAt(s, 270, 250 + 30 * row, entries[row], 20, Qt::black);
        QPainter p(&s);
        p.setBrush(QColor(255, 128, 0));
        p.setPen(QColor(255, 128, 0));
        // Row 0 starts at y 250 and rows are 30 apart, so 265 is the middle of the first row and
        // the ellipses flank that entry.
        p.drawEllipse(QPointF(240, 265), 10, 5);
        p.drawEllipse(QPointF(380, 265), 10, 5);
        p.end();
        save(s, "title.png");
    }
    {
        QImage s = screenOn(classroom);
        caption(s, QStringLiteral("第　9　問"), Qt::red);
        save(s, "question-title.png");
        QImage r = screenOn(classroom);
        caption(r, QStringLiteral("第　3　問 やりなおし"), Qt::red);
        save(r, "repeat-title.png");
    }
    {
        const char *texts[] = {"3＋ 5", "9－ 4", "6× 7", "8÷ 2", "7の２乗",
                               "12＋ 9", "10の２乗", "4× 8", "2－ 9", "63÷ 9"};
        // The loop below reads texts up to kSpeakerCount, so a changed count stops the build
        // instead of running past the array.
        static_assert(std::size(texts) == kSpeakerCount);
        SpeakerSheets held;
        SlotTable<Question> questions{};
        for (int i = 0; i < kSpeakerCount; ++i) {
            held[i] = sheets.at(i);
            questions[i].text = texts[i];
        }
        // The stage of question n as the game draws it.
        const auto stage = [&](int n) {
            QImage screen = screenOn(classroom);
            drawAsTheGame(screen, [&](Surface &surface) {
                SheetHolder holder;
                drawStage(surface, holder, held, n, {}, questions);
            });
            return screen;
        };
        save(stage(kQuestionCount), "stage9.png");
        save(stage(2), "stage2.png");
    }
    for (int i = 0; i < kSpeakerCount; ++i) {
        const int h = kFigureHeight;
        QImage ask = screenOn(classroom);
        drawFigure(ask, sheets.at(i), kAskFigureX, kAskFigureY);
        bubble(ask, kAskBubbleX, askBubbleY(h), qtText(kAskLine));
        printAt(ask, 0, 0, QStringLiteral("失敗　あと 2 回までＯＫ"), 20, Qt::black);
        answerBox(ask);
        QImage yes = screenOn(right);
        drawFigure(yes, sheets.at(i), kVerdictFigureX, verdictFigureY(h));
        bubble(yes, kVerdictBubbleX, kVerdictBubbleY, QStringLiteral("正解です！"));
        answerBox(yes);
        QImage no = screenOn(wrong);
        drawFigure(no, sheets.at(i), kVerdictFigureX, verdictFigureY(h));
        // Sample text, the same for each child: it quotes texts[0] from the block above and does
        // not look up the child's own question.
        bubble(no, kRevealBubbleX, kRevealBubbleY, QStringLiteral("私の問題は3＋ 5です"));
        answerBox(no);
        // Three screens side by side per child.
        QImage row(3 * kDesignWidth, kSurfaceHeight, QImage::Format_RGB32);
        QPainter p(&row);
        p.drawImage(0, 0, ask);
        p.drawImage(kDesignWidth, 0, yes);
        p.drawImage(2 * kDesignWidth, 0, no);
        p.end();
        // The temporary byte array lives until save returns, so the pointer stays valid. i = 0
        // gives child1.png.
        save(row, QStringLiteral("child%1.png").arg(i + 1).toLatin1().constData());
    }
    {
        // Each caption needs a fresh screen, as caption draws into the image it is given and a
        // second one would land on the first.
        QImage s = screenOn(right);
        caption(s, QStringLiteral("Ｇａｍｅ　Ｃｌｅａｒ"), Qt::black);
        save(s, "clear.png");
        QImage t = screenOn(right);
        caption(t, QStringLiteral("Ｔｈａｎｋ　ｙｏｕ　ｆｏｒ　ｐｌａｙｉｎｇ！"), Qt::black);
        save(t, "thanks.png");
        QImage o = screenOn(wrong);
        caption(o, QStringLiteral("Ｇａｍｅ　Ｏｖｅｒ"), Qt::white);
        save(o, "over.png");
        QImage r = screenOn(wrong);
        caption(r, QStringLiteral("Your Rank is ..."), Qt::white);
        save(r, "rank.png");
    }
    return ok;
}

} // namespace anzan::picgen
