#pragma once

#include <QImage>

namespace anzan::picgen {

// The three 640 x 480 backgrounds.
QImage classroomBackground();   // title and question screens
QImage rightBackground();       // right answer, game clear: black captions
QImage wrongBackground();       // wrong answer, game over: white captions

} // namespace anzan::picgen
