#pragma once
// The program-wide globals the geometry reads: the tolerances, the current
// sheet mapping and the settings the settings table binds. One guard saves
// them all and puts them back, so a test may change any of them.
#include <string>
#include <vector>

namespace kvltest {

// The names of the globals the guard covers, in the order of their
// declarations.
std::vector<std::string> ProgramGlobalNames();

class ProgramGlobalsGuard {
public:
    ProgramGlobalsGuard();
    ~ProgramGlobalsGuard();
    ProgramGlobalsGuard(const ProgramGlobalsGuard&) = delete;
    ProgramGlobalsGuard& operator=(const ProgramGlobalsGuard&) = delete;

    // The names of the globals that no longer hold their saved values.
    std::vector<std::string> Changed() const;

private:
    std::vector<unsigned char> m_saved;
};

} // namespace kvltest
