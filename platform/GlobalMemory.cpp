#include "platform/GlobalMemory.h"

#include <new>

HGLOBAL GlobalAlloc(std::size_t size)
{
    if (size > kMaxGlobalBlock)
        return nullptr;
    try {
        auto block = std::make_unique<GlobalBlock>();
        block->bytes.resize(size);
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool GlobalReAlloc(GlobalBlock& block, std::size_t size)
{
    if (size > kMaxGlobalBlock)
        return false;
    try {
        block.bytes.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::size_t GlobalSize(const GlobalBlock* block)
{
    return block != nullptr ? block->bytes.size() : 0;
}
