#pragma once
// A call that a lower folder makes upward goes through a hook that a higher
// folder binds at start-up. Every hook lists itself here with a test of
// whether it is bound, so that a test of the real start-up finds a hook
// that nothing binds. A hook that waits for a part still to come is listed
// as a stand-in, and README.md's "Not there yet" names its header.
#include <functional>
#include <type_traits>
#include <vector>

struct HookRecord {
    const char* name;   // the setter that binds it
    const char* header; // where it is declared
    std::function<bool()> isBound;
    bool standIn;
};

// Lists a hook; called from a namespace-scope initialiser of the file that
// keeps the hook, so it answers true.
bool ListHook(const char* name, const char* header, std::function<bool()> isBound, bool standIn = false);
const std::vector<HookRecord>& ListedHooks();

// Lists the hook whose bound function is kept in slot, a pointer at
// namespace scope of the file that keeps the hook: bound while slot is not
// null. Made at namespace scope beside the slot.
class ListedHook {
public:
    template <class Pointer>
    ListedHook(const char* name, const char* header, const Pointer& slot, bool standIn = false)
    {
        ListHook(name, header, [&slot] { return slot != nullptr; }, standIn);
    }
    // Bound while isBound answers true of slot: for a slot that keeps several
    // functions, or one that is never null.
    template <class Slot>
    ListedHook(const char* name, const char* header, const Slot& slot,
               std::type_identity_t<bool (*)(const Slot&)> isBound, bool standIn = false)
    {
        ListHook(name, header, [&slot, isBound] { return isBound(slot); }, standIn);
    }
};

// Defines slot, the pointer of type Type that keeps the function the setter
// name binds, and lists the hook beside it (a last argument true lists it as
// a stand-in). The pointer stays constant-initialised, so a setter called from
// another file's static initialiser is never undone by this file's own
// initialisation; only the listing waits for dynamic initialisation.
#define KVL_HOOK_SLOT(Type, slot, name, header, ...) \
    constinit Type slot = nullptr;                   \
    const ListedHook slot##Listed(name, header, slot __VA_OPT__(, ) __VA_ARGS__)
