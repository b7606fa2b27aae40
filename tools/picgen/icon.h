#pragma once

#include <QImage>

namespace anzan::picgen {

// The application icon at size x size pixels, drawn afresh for each size.
QImage drawIcon(int size);

} // namespace anzan::picgen
