#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "form1.h"

namespace anzan::testing {

// The answer box and the OK button, found by name as assistive tools find
// them, so that tests type and click where a player would.
inline QLineEdit& text1(Form1& form)
{
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    EXPECT_NE(box, nullptr);
    return *box;
}

inline QPushButton& command1(Form1& form)
{
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_NE(button, nullptr);
    return *button;
}

} // namespace anzan::testing
