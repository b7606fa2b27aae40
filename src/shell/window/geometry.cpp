// Where the window and its answer box and OK button go on the screen.
#include "geometry.h"

#include <QWidget>

#include <algorithm>

namespace anzan {

WindowLayout layoutWindow(const QRect& screen, const QMargins& frame)
{
    WindowLayout layout;
    layout.drawingArea = QSize(kDesignWidth - frame.left() - frame.right(), kSurfaceHeight);

    const int outerHeight = kSurfaceHeight + frame.top() + frame.bottom();
    // A screen smaller than the window keeps the title bar reachable.
    layout.windowPos = QPoint(screen.left() + std::max(0, (screen.width() - kDesignWidth) / 2),
                              screen.top() + std::max(0, (screen.height() - outerHeight) / 2));

    // Centred under the drawing: 263.5 for a 632-pixel area becomes 263, and
    // the button keeps its 5-pixel gap from the box.
    const int textLeft = (layout.drawingArea.width() - kText1Size.width()) / 2;
    const int textTop = kSurfaceHeight - kText1Size.height() - 5;
    layout.text1 = QRect(QPoint(textLeft, textTop), kText1Size);
    layout.command1 = QRect(QPoint(layout.text1.right() + 1 + 5, textTop), kCommand1Size);
    return layout;
}

QMargins windowFrame(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

} // namespace anzan
