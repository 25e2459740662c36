#pragma once
// A block of memory that passes from one owner to the next: a packed bitmap
// on its way to or from the clipboard or a picture file. Whoever holds the
// HGLOBAL owns the block; a function that consumes a block takes it by value.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Types.h"

struct GlobalBlock {
    std::vector<BYTE> bytes;
};
using HGLOBAL = std::unique_ptr<GlobalBlock>;

// The largest block handed out; a larger request fails like an exhausted memory.
constexpr std::size_t kMaxGlobalBlock = std::size_t{1} << 30;

// A zero-filled block of size bytes; null when it cannot be had.
HGLOBAL GlobalAlloc(std::size_t size);
// Resizes the block, zero-filling what is added; false (block unchanged) when it cannot.
bool GlobalReAlloc(GlobalBlock& block, std::size_t size);
// 0 for no block.
std::size_t GlobalSize(const GlobalBlock* block);
