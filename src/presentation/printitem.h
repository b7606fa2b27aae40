// What printText takes: a string drawn as it is, a number as its signed form and one blank.
#pragma once

#include <QString>

#include <variant>

namespace anzan {

using PrintItem = std::variant<QString, long long>;

} // namespace anzan
