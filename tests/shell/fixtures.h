#pragma once

#include <QString>

namespace anzan::testing {

// Writes a complete, small picture set into `folder` (created if needed):
// ten speaker sheets of the shipped layout (figure over mask), each with its own colour and
// number, and plain backgrounds. Returns false when a file cannot be written.
bool writeFixturePictures(const QString& folder);

} // namespace anzan::testing
