#pragma once
// A target's command map as a table: for each range of command ids, what
// the command does and when its menu entries and buttons are enabled.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/CmdTarget.h"
#include "platform/Types.h"

template <class Target>
struct TCommandEntry {
    UINT first;
    UINT last;
    void (*run)(Target& target, UINT id);           // null: the command does nothing
    bool (*enabled)(const Target& target, UINT id); // null: always enabled

    bool IsEnabled(const Target& target, UINT id) const { return enabled == nullptr || enabled(target, id); }
};

// The entry whose range holds id; null for none.
template <class Target, std::size_t N>
const TCommandEntry<Target>* FindCommandEntry(const TCommandEntry<Target> (&table)[N], UINT id)
{
    for (const TCommandEntry<Target>& c : table)
        if (id >= c.first && id <= c.last)
            return &c;
    return nullptr;
}

// The ranges of the table, in its order; the one that starts at
// dynamicFirst is dynamic (its menu is rebuilt as it opens). No command is 0.
template <class Target, std::size_t N>
std::vector<CommandRange> CommandEntryRanges(const TCommandEntry<Target> (&table)[N], UINT dynamicFirst = 0)
{
    std::vector<CommandRange> ranges;
    for (const TCommandEntry<Target>& c : table)
        ranges.push_back({c.first, c.last, c.first == dynamicFirst});
    return ranges;
}

// Calls hook with args when it is bound; an unbound hook does nothing (the
// commands whose work lies in a folder above bind it at start-up).
template <class Hook, class... Args>
void CallIfBound(Hook hook, Args&&... args)
{
    if (hook != nullptr)
        hook(std::forward<Args>(args)...);
}
