/*
 * Keeps a byte image of a fixed table of globals and writes it back when the guard goes. Saving,
 * comparing and restoring all walk the table of Slots in the same order, so the position of a
 * global's bytes in m_saved follows from the sizes before it and need not be stored.
 */
#include "support/ProgramGlobals.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/Settings.h"
#include "core/Tolerance.h"

namespace kvltest {

namespace {

// One global seen as raw memory, its type forgotten, so that globals of different types fit in one
// table.
struct GlobalSlot {
    const char* name;
    void* address;
    std::size_t size;
};

// Saved and compared as bytes: a global put back is the very value it held.
template <class T>
GlobalSlot SlotOf(const char* name, T& global)
{
    // Copying an object by its bytes is defined only for such types; a global that owns memory,
    // such as a string, is refused here at compile time.
    static_assert(std::is_trivially_copyable_v<T>);
    return {name, &global, sizeof(T)};
}

const std::vector<GlobalSlot>& Slots()
{
    // Built on the first call and kept, so the order cannot change between a save and its restore.
    // A global added here is saved, compared, restored and named without further changes.
    static const std::vector<GlobalSlot> slots = {
        SlotOf("s_eps", s_eps),
        SlotOf("s_pixelTolerance", s_pixelTolerance),
        SlotOf("s_snapTolerance", s_snapTolerance),
        SlotOf("s_machineTolerance", s_machineTolerance),
        SlotOf("s_newtonTolerance", s_newtonTolerance),
        // Its ints and doubles as one: put back together, they agree.
        SlotOf("s_sheetMapping", sheet_mapping_store::current),
        SlotOf("s_unitsPerPixelX", s_unitsPerPixelX),
        SlotOf("s_unitsPerPixelY", s_unitsPerPixelY),
        SlotOf("s_unitFactor", s_unitFactor),
        SlotOf("s_worldCorner1", s_worldCorner1),
        SlotOf("s_worldCorner2", s_worldCorner2),
        SlotOf("s_sheetWidth", s_sheetWidth),
        SlotOf("s_sheetHeight", s_sheetHeight),
        SlotOf("s_gridCellX", s_gridCellX),
        SlotOf("s_gridCellY", s_gridCellY),
        SlotOf("s_angleDivisionParts", s_angleDivisionParts),
        SlotOf("s_sideDivisionParts", s_sideDivisionParts),
        SlotOf("s_largeArcChords", s_largeArcChords),
        SlotOf("s_largeCirclePoints", s_largeCirclePoints),
        SlotOf("s_circleShowCentre", s_circleShowCentre),
        SlotOf("s_regularPolygonSides", s_regularPolygonSides),
        SlotOf("s_RKMaximumDist", s_RKMaximumDist),
        SlotOf("s_GroupImplicitPoints", s_GroupImplicitPoints),
    };
    return slots;
}

} // namespace

std::vector<std::string> ProgramGlobalNames()
{
    std::vector<std::string> names;
    for (const GlobalSlot& slot : Slots())
        names.emplace_back(slot.name);
    return names;
}

ProgramGlobalsGuard::ProgramGlobalsGuard()
{
    for (const GlobalSlot& slot : Slots()) {
        const auto* bytes = static_cast<const unsigned char*>(slot.address);
        // The slots are packed without gaps: after one of 8 bytes and one of 4, the next begins at
        // offset 12.
        m_saved.insert(m_saved.end(), bytes, bytes + slot.size);
    }
}

ProgramGlobalsGuard::~ProgramGlobalsGuard()
{
    std::size_t at = 0;
    for (const GlobalSlot& slot : Slots()) {
        std::memcpy(slot.address, m_saved.data() + at, slot.size);
        at += slot.size;
    }
}

std::vector<std::string> ProgramGlobalsGuard::Changed() const
{
    std::vector<std::string> names;
    std::size_t at = 0;
    for (const GlobalSlot& slot : Slots()) {
        // Compares bytes, not values: 0.0 replaced by -0.0 counts as a change, while an untouched
        // NaN does not.
        if (std::memcmp(slot.address, m_saved.data() + at, slot.size) != 0)
            names.emplace_back(slot.name);
        at += slot.size;
    }
    return names;
}

} // namespace kvltest
