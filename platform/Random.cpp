#include "platform/Random.h"

#include <cstdint>

namespace {

std::uint32_t g_state = 1;

} // namespace

int KvlRand()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

void KvlSrand(unsigned start)
{
    g_state = start;
}
