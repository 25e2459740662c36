#pragma once
// The members a sweep visited, in order, with the addresses each visit read,
// kept so that the next sweep from the same start (the next step of a drag)
// can fetch them ahead. In a long chain each pass holds a member or two, so
// nothing else tells the sweep what comes next while it waits for memory.
//
// A forecast is only ever a hint: its addresses are fetched, never read
// through, so a forecast gone stale (members changed or deleted since) costs
// wasted fetches and nothing else. Which members a sweep recomputes, and in
// what order, never depends on it.
#include <cstddef>
#include <vector>

class CDepData;
class CMyObj;
class CScheme;

struct SweepForecastStep {
    const void* obj = nullptr;
    const void* record = nullptr;
    const void* params = nullptr;      // the record's parameter values
    const void* masterBlock = nullptr; // the last master's entry, when not in the record
    const void* dependentBlock = nullptr;
    const void* points = nullptr;      // a shape's points
    unsigned paramBytes = 0;
    unsigned pointBytes = 0;

    bool operator==(const SweepForecastStep&) const = default;
};

struct SweepForecast {
    const CScheme* scheme = nullptr;
    const void* start = nullptr;
    long long level = 0;
    unsigned long long lastUse = 0;
    // The sweeps from this start so far, this one included.
    unsigned long long sweeps = 0;
    std::vector<SweepForecastStep> steps;
};

// The forecast kept for sweeps of scheme from start at level, made empty
// when there was none (the least recently used one gives its place). A
// sweep met for the first time is often the only one (a drawing opened, a
// construction made): writing its visits down would cost it more than
// nothing ever gained, so a forecast is worth keeping from the second sweep
// from its start on, the first step of a drag.
SweepForecast& SweepForecastFor(const CScheme* scheme, const void* start, long long level);
// Drops what is kept for scheme, which is going away.
void ForgetSweepForecasts(const CScheme* scheme);

// What a visit of obj with its record reads, taken after its routine ran.
SweepForecastStep ForecastStepOf(CMyObj* obj, const CDepData* record);
// Starts fetching what step names.
void FetchForecastStep(const SweepForecastStep& step);
