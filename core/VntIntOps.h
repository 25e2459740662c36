#pragma once
// 32-bit int arithmetic of tagged values: results wrap around as two's
// complement instead of overflowing, so large products and sums give the
// same bits on every build.
#include <cstdint>

inline int WrapAdd(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int WrapMul(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// base to the power exponent (exponent >= 0) as products that wrap: the
// products give the same bits in any grouping, so squaring gives them.
inline int WrapPow(int base, std::int64_t exponent)
{
    std::uint32_t result = 1, factor = static_cast<std::uint32_t>(base);
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1)
            result *= factor;
        factor *= factor;
    }
    return static_cast<int>(result);
}

inline int WrapNeg(int a) { return static_cast<int>(0u - static_cast<std::uint32_t>(a)); }

// a / b truncated toward zero; INT_MIN / -1 wraps to INT_MIN. b must not be 0.
inline int WrapDiv(int a, int b)
{
    return static_cast<int>(static_cast<std::int64_t>(a) / static_cast<std::int64_t>(b));
}
