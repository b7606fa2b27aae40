// How the game writes a number: its digits, and its signed form.
#include "numberforms.h"

namespace anzan {

std::string digitsForm(long long value)
{
    return std::to_string(value);
}

std::string signedForm(long long value)
{
    std::string form = digitsForm(value);
    if (value >= 0)
        form.insert(form.begin(), ' ');
    return form;
}

} // namespace anzan
