#include "preview.h"

#include "sheet.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace anzan::picgen {
namespace {

// Fixed character cells, as the game prints them: top-left of the cell at
// the pen, black unless told otherwise.
void printAt(QImage &screen, int x, int y, const QString &text, double points, QColor colour,
             double pitch = 0)
{
    QPainter p(&screen);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(points);
    p.setFont(font);
    p.setPen(colour);
    const QFontMetrics fm(font, &screen);
    if (pitch <= 0) {
        p.drawText(x, y + fm.ascent(), text);
        return;
    }
    for (int i = 0; i < text.size(); ++i)
        p.drawText(QPointF(x + pitch * i, y + fm.ascent()), text.mid(i, 1));
}

void pixel(QImage &img, int x, int y, QRgb c)
{
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
        reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
}

void box(QImage &img, int x1, int y1, int x2, int y2, QRgb c)
{
    for (int x = x1; x <= x2; ++x) {
        pixel(img, x, y1, c);
        pixel(img, x, y2, c);
    }
    for (int y = y1; y <= y2; ++y) {
        pixel(img, x1, y, c);
        pixel(img, x2, y, c);
    }
}

// The game's speech bubble: triple outline, a white screen over the inside
// that lets the picture through at one pixel in four, one cell per character.
void bubble(QImage &screen, int x, int y, const QString &text)
{
    const int b = std::min<int>(text.size(), 20);
    const QRgb black = 0xff000000u, white = 0xffffffffu;
    box(screen, x + 4, y + 3, x + 30 * b + 27, y + 36, black);
    box(screen, x + 5, y + 4, x + 30 * b + 26, y + 35, white);
    box(screen, x + 6, y + 5, x + 30 * b + 25, y + 34, black);
    for (int j = 7; j <= 30 * b + 24; j += 2) {
        for (int r = 6; r < 34; ++r)
            pixel(screen, x + j, y + r, white);
        if (j < 36)
            for (int col = 7; col < 30 * b + 24; ++col)
                pixel(screen, x + col, y + j, white);
    }
    for (int i = 0; i < b; ++i)
        printAt(screen, x + 20 + 30 * i, y + 5, text.mid(i, 1), 20, Qt::black);
}

void caption(QImage &screen, const QString &text, QColor colour)
{
    const int size = std::min<int>(480 / text.size(), 150);
    printAt(screen, 20, int(100 + (150 - size) / 2.0), text, size, colour, size * 1.2);
}

struct Slot {
    int fx, fy, bx, by;
};
constexpr Slot kSlots[10] = {{200, 0, 200, 150},   {20, 0, 20, 120},   {380, 0, 380, 150},
                             {0, 140, 0, 280},     {320, 160, 320, 300}, {160, 120, 160, 240},
                             {460, 140, 460, 260}, {40, 300, 40, 420},  {410, 300, 410, 420},
                             {220, 270, 220, 390}};

QImage screenOn(const QImage &background)
{
    QImage screen(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    screen.fill(QColor(192, 192, 192));
    QPainter(&screen).drawImage(0, 0, background);
    return screen;
}

void answerBox(QImage &screen)
{
    QPainter p(&screen);
    p.fillRect(QRect(267, 450, 105, 25), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(QRect(267, 450, 104, 24));
    p.fillRect(QRect(377, 450, 41, 25), QColor(225, 225, 225));
    p.drawRect(QRect(377, 450, 40, 24));
    p.end();
    printAt(screen, 386, 454, QStringLiteral("ＯＫ"), 9, Qt::black);
}

} // namespace

QImage contactSheet(const std::vector<QImage> &sheets, const std::vector<QImage> &backgrounds)
{
    const int gap = 10;
    const int width = 3 * kScreenWidth + 4 * gap;
    const int height = kFigureHeight + kScreenHeight + 3 * gap;
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(QColor(128, 128, 128));
    for (size_t i = 0; i < sheets.size(); ++i)
        drawMasked(out, sheets[i], gap + int(i) * (kSheetWidth + 12), gap);
    QPainter p(&out);
    for (size_t i = 0; i < backgrounds.size(); ++i)
        p.drawImage(gap + int(i) * (kScreenWidth + gap), kFigureHeight + 2 * gap, backgrounds[i]);
    return out;
}

bool writePreviews(const QString &dir, const std::vector<QImage> &sheets,
                   const std::vector<QImage> &backgrounds)
{
    QDir().mkpath(dir);
    const QImage &classroom = backgrounds.at(0);
    const QImage &right = backgrounds.at(1);
    const QImage &wrong = backgrounds.at(2);
    bool ok = true;
    auto save = [&](const QImage &img, const char *name) {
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
        const char *entries[] = {"初　級", "中　級", "上　級", "達　人", "終　了"};
        for (int row = 0; row < 5; ++row)
            printAt(s, 270, 250 + 30 * row, QString::fromUtf8(entries[row]), 20, Qt::black);
        QPainter p(&s);
        p.setBrush(QColor(255, 128, 0));
        p.setPen(QColor(255, 128, 0));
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
        QImage s = screenOn(classroom);
        for (int i = 0; i < 10; ++i)
            drawMasked(s, sheets.at(i), kSlots[i].fx, kSlots[i].fy);
        for (int i = 0; i < 10; ++i)
            bubble(s, kSlots[i].bx, kSlots[i].by, QString::fromUtf8(texts[i]));
        save(s, "stage9.png");
        QImage t = screenOn(classroom);
        for (int i = 0; i < 3; ++i)
            drawMasked(t, sheets.at(i), kSlots[i].fx, kSlots[i].fy);
        for (int i = 0; i < 3; ++i)
            bubble(t, kSlots[i].bx, kSlots[i].by, QString::fromUtf8(texts[i]));
        save(t, "stage2.png");
    }
    for (int i = 0; i < 10; ++i) {
        const int h = kFigureHeight;
        QImage ask = screenOn(classroom);
        drawMasked(ask, sheets.at(i), 230, 0);
        bubble(ask, 80, 880 - h, QStringLiteral("私の問いの答えは何でしょうか？"));
        printAt(ask, 0, 0, QStringLiteral("失敗　あと 2 回までＯＫ"), 20, Qt::black);
        answerBox(ask);
        QImage yes = screenOn(right);
        drawMasked(yes, sheets.at(i), 230, 480 - h);
        bubble(yes, 220, 400, QStringLiteral("正解です！"));
        answerBox(yes);
        QImage no = screenOn(wrong);
        drawMasked(no, sheets.at(i), 230, 480 - h);
        bubble(no, 100, 400, QStringLiteral("私の問題は3＋ 5です"));
        answerBox(no);
        // Three screens side by side per child.
        QImage row(3 * kScreenWidth, kScreenHeight, QImage::Format_RGB32);
        QPainter p(&row);
        p.drawImage(0, 0, ask);
        p.drawImage(kScreenWidth, 0, yes);
        p.drawImage(2 * kScreenWidth, 0, no);
        p.end();
        save(row, QStringLiteral("child%1.png").arg(i + 1).toLatin1().constData());
    }
    {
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
