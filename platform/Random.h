#pragma once
// The program's pseudo-random numbers: a 15-bit linear congruential
// generator (0 to KVL_RAND_MAX), so a sequence started from the same value is
// the same on every machine. Before any KvlSrand call it behaves as if
// started with 1.
constexpr int KVL_RAND_MAX = 0x7FFF;

int KvlRand();
void KvlSrand(unsigned start);
