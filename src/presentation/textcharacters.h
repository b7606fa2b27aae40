// A text cut into the characters that bubbles and captions place one by one.
#pragma once

#include <QString>
#include <QStringList>

namespace anzan {

// A text cut into its characters (code points), the unit that bubbles and
// captions place one by one.
inline QStringList characters(const QString& text)
{
    QStringList result;
    for (const char32_t c : text.toUcs4())
        result.append(QString::fromUcs4(&c, 1));
    return result;
}

} // namespace anzan
