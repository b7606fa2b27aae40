// The shared facts in Qt's terms.
#pragma once

#include <QColor>
#include <QString>

#include <string_view>

#include "gamefacts.h"

namespace anzan {

// The shared facts in Qt's terms.
inline QString qtText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline QColor qtColour(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

} // namespace anzan
