#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace anzan::picgen {

// A Windows icon file holding each image as a PNG, as Windows has read them
// since Vista; empty when an image is larger than the format's 256 pixels
// or will not encode.
QByteArray icoFile(const std::vector<QImage> &images);

} // namespace anzan::picgen
