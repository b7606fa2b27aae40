#include "numberforms.h"

namespace anzan {

std::string digitsForm(long long value)
{
    return std::to_string(value);
}

std::string signedForm(long long value)
{
    return value < 0 ? digitsForm(value) : " " + digitsForm(value);
}

} // namespace anzan
