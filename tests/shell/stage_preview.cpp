// Opens the game's window and draws one screen of a game on it, to look at:
//   shell-stage-preview [--ask] [picture folder]
// Without --ask: the stage of question 9, all ten speakers with their
// questions. With --ask: the ask of speaker 1, with the answer box and OK.
// Runs until the window is closed.
#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "bubble.h"
#include "clock.h"
#include "form1.h"
#include "gameended.h"
#include "question.h"
#include "random.h"
#include "screentexts.h"
#include "stage.h"
#include "startapplication.h"
#include "startup.h"

namespace {

anzan::SlotTable<anzan::Question> sampleQuestions()
{
    using anzan::OpKind;
    const struct {
        int a, b;
        OpKind kind;
    } picks[] = {{3, 5, OpKind::Add},      {9, 4, OpKind::Subtract}, {7, 8, OpKind::Multiply},
                 {8, 2, OpKind::Divide},   {12, 0, OpKind::Square},  {15, 27, OpKind::Add},
                 {2, 9, OpKind::Subtract}, {6, 6, OpKind::Multiply}, {81, 9, OpKind::Divide},
                 {10, 0, OpKind::Square}};
    anzan::SlotTable<anzan::Question> questions{};
    for (int p = 0; p < anzan::kSpeakerCount; ++p)
        questions[p].text = anzan::questionText(picks[p].a, picks[p].b, picks[p].kind);
    return questions;
}

void drawAsk(anzan::Form1& form)
{
    form.clearSurface();
    const int h = form.holdSpeaker(0);
    form.drawSpeaker(anzan::kAskFigureX, anzan::kAskFigureY);
    form.drawBubble(anzan::kAskBubbleX, anzan::askBubbleY(h), anzan::qtText(anzan::kAskLine));
    form.printText(0, 0, 20, Qt::black, {QStringLiteral("失敗　あと"), 2LL, QStringLiteral("回までＯＫ")});
    form.askForAnswer(anzan::qtText(anzan::kAskLine));
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> app = anzan::startApplication(argc, argv); // as the game starts
    QStringList args = app->arguments().mid(1);
    const bool ask = args.removeAll(QStringLiteral("--ask")) > 0;

    anzan::RealClock clock;
    anzan::Form1 form(clock);
    anzan::GameRandom random;
    if (!args.isEmpty())
        form.setPictureFolder(args.first());
    try {
        anzan::startUp(form, random);
        if (ask) {
            drawAsk(form);
        } else {
            form.clearSurface();
            form.drawStage(anzan::kQuestionCount, {}, sampleQuestions());
        }
        for (;;)
            form.waitMs(10);
    } catch (const anzan::GameEnded&) {
        return 0;
    } catch (const anzan::PictureError& error) {
        std::fprintf(stderr, "shell-stage-preview: %s\n", error.what());
        return 1;
    }
}
