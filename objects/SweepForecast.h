#pragma once
// What one visit of a sweep reads: the lines of the member that its routine
// and rectangle read, its record, the record's parameter values, the last
// entries of its lists and a shape's points. A plan of a sweep (SweepPlan.h)
// keeps it for each visit, so that in a scheme too large for the caches the
// replay can fetch ahead what the visits after the present one will read,
// and no more: there the sweep waits on the memory's bandwidth.
//
// A step is only ever a hint: its addresses are fetched, never read
// through, so a step gone stale (members changed or deleted since) costs
// wasted fetches and nothing else.
#include <cstddef>
#include <cstdint>

class CDepData;
class CMyObj;

struct SweepForecastStep {
    const void* params = nullptr;      // the record's parameter values
    const void* masterBlock = nullptr; // the last master's entry, when not in the record
    const void* dependentBlock = nullptr;
    const void* points = nullptr; // a shape's points
    std::uint16_t paramBytes = 0;
    std::uint16_t pointBytes = 0;
    // The member's cache lines to fetch, bit i for the i-th line from the
    // one it starts in.
    std::uint16_t objectLines = 0;

    bool operator==(const SweepForecastStep&) const = default;
};

// What a visit of obj with its record reads, taken after its routine ran.
SweepForecastStep ForecastStepOf(CMyObj* obj, const CDepData* record);
// Starts fetching what step names for a visit of obj with its record.
void FetchForecastStep(const CMyObj* obj, const CDepData* record, const SweepForecastStep& step);
