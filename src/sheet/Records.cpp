#include "sheet/Records.h"

#include "runtime/Convert.h"

std::string FormatFieldNumber(int32_t value, int16_t digits)
{
    if (digits < 1 || digits > 4)
        return {};
    return rt::FormatDigits(value, std::string(static_cast<size_t>(digits), '0'));
}
