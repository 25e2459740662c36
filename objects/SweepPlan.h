#pragma once
// The plan of a recomputation: the visits one sweep from a start made
// (SchemeUpdate.cpp), in order, each with its member, record and resolved
// update routine in one array, and the graph the passes walked to find them.
// The next sweeps from that start replay the array instead of walking
// dependants lists and looking records up, while the structure is the one
// the plan was made on: the scheme's records map (its version), every
// record's level, kind and lists and every group's members (the structure
// epoch, DepData.h) and the update routines (their version).
//
// Whatever changes the structure is meant to note it; so that a change that
// does not still cannot mislead a replay, each visit first checks what it
// relies on: the record's level and kind, the object's kind, the record's
// dependants (the list's change stamp and their number), and for a group
// its members one by one and their dependants. The start list (its
// stamp, or else its entries one by one), and the level of each member the
// plan queued but never visited, are checked before the replay starts.
//
// A replay that meets a difference, or a routine that replaces its object or
// changes the structure, hands over to the level-by-level passes in the very
// state they would have reached there: that state is found again by running
// the passes over the graph the plan recorded (ResumeStateOf).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objects/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/SweepForecast.h"

class CDepData;
class CScheme;

struct SweepPlanVisit {
    CMyObj* obj = nullptr;
    CDepData* record = nullptr;
    UpdateFunction update = nullptr; // resolved; null: the member has no routine
    int level = 0;
    int depKind = 0;
    int objKind = 0;
    std::uint32_t flags = 0;
    // How many dependants the record listed, and the list's change stamp then.
    std::uint32_t listedCount = 0;
    std::uint64_t listedStamp = 0;
};
constexpr std::uint32_t kPlanVisitGroup = 1;  // the member is a group (SweepPlan::groups)
constexpr std::uint32_t kPlanVisitMoving = 2; // a moving point: a motor may step it

// One member of a visited group, with its record (null for none) and the
// dependants that record listed (their number and stamp, as for a visit).
struct SweepPlanGroupMember {
    CMyObj* member = nullptr;
    CDepData* record = nullptr;
    std::uint32_t listedCount = 0;
    std::uint64_t listedStamp = 0;
};

// A group's visit and its members (groupMembers[begin, end)).
struct SweepPlanGroup {
    std::uint32_t visit = 0;
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

// A record the sweep queued: its member, its level, and the records its
// visit queued, in order (edges[outBegin, outEnd)), once it was visited.
struct SweepPlanNode {
    CMyObj* obj = nullptr;
    CDepData* record = nullptr;
    std::uint64_t queuedInPass = 0; // while the plan is made
    int level = 0;
    std::uint32_t outBegin = 0;
    std::uint32_t outEnd = 0;
    bool visited = false;
};

struct SweepPlan {
    // What the plan is of: the scheme, the start list, the level of the
    // first pass and the motor (null for none).
    const CScheme* scheme = nullptr;
    const void* start = nullptr;
    long long level = 0;
    const CMyObj* motor = nullptr;
    unsigned long long lastUse = 0;
    // A figure whose routines keep changing it would pay for plans it never
    // replays: after a plan that did not stand, sweeps make none for a while,
    // longer each time in a row.
    unsigned pause = 0;
    unsigned pauseAfterDrop = 0;

    // What it was made on.
    bool ready = false;
    std::uint64_t recordsVersion = 0;
    std::uint64_t epoch = 0;
    unsigned long long routinesVersion = 0;

    std::vector<SweepPlanVisit> visits;
    // What each visit read, to be fetched ahead in a scheme too large for
    // the caches; empty otherwise.
    std::vector<SweepForecastStep> fetch;
    std::vector<SweepPlanGroup> groups;
    std::vector<SweepPlanGroupMember> groupMembers;
    std::vector<SweepPlanNode> nodes;
    std::vector<std::uint32_t> edges;
    std::vector<std::uint32_t> startNodes; // the start list's records, in order
    std::vector<std::uint32_t> unvisited;  // nodes never visited
    std::uint64_t startStamp = 0;          // the start list's change stamp
    // The start list's entries, to compare with a list made afresh for each
    // sweep (whose stamp is always new).
    std::vector<const CMyObj*> startEntries;

    // Made again from nothing; the key stays, and so does the memory.
    void Clear();
    // Not ready, to be made again: the visits stay meanwhile as a forecast.
    void Restart();
    // Cleared after it did not stand (or could not be made).
    void Drop();
    // Whether this sweep may make the plan; counts the sweeps paused.
    bool MayRecord();
};

// The plan kept for the key, made empty when there was none (the least
// recently used one gives its place). A few are kept at a time (a drag
// sweeps from the dragged object, and maybe from others it moves), in
// memory that stays with the process: a plan of a large figure would cost
// more in fresh pages than a sweep does.
SweepPlan& SweepPlanFor(const CScheme* scheme, const void* start, long long level, const CMyObj* motor);
// Drops the plans of scheme, which is going away.
void ForgetSweepPlans(const CScheme* scheme);

// Records a plan while a sweep runs; the sweep tells it what it queues and
// visits, in order, and asks it which members a pass has queued already
// (the records' pass fields number them in the plan meanwhile).
class SweepPlanBuilder {
public:
    // plan is made again; withFetch: the visits' reads are kept as well, and
    // what the plan made before visited is fetched ahead meanwhile.
    SweepPlanBuilder(SweepPlan& plan, const CMyObjList& start, std::uint64_t recordsVersion, bool withFetch);

    // The plan's node of obj and its record, made when first asked. The
    // sweep keeps it with its queued entry, so each member is looked up once.
    size_t NodeOf(CMyObj* obj, CDepData* record);
    // The node's record enters the next list of pass: false when it is in
    // it. found: queued from the start list or by the visit begun last (not
    // held over from a pending list), which the plan records. Inline: a
    // sweep asks it for every member it queues, held ones again each pass.
    bool QueueOnce(size_t index, std::uint64_t pass, bool found)
    {
        if (found && !m_abandoned) {
            if (!m_inVisit)
                m_plan.startNodes.push_back(static_cast<std::uint32_t>(index));
            else if (m_recordingOut)
                m_plan.edges.push_back(static_cast<std::uint32_t>(index));
        }
        SweepPlanNode& node = m_plan.nodes[index];
        if (node.queuedInPass == pass)
            return false;
        node.queuedInPass = pass;
        return true;
    }
    // A visit of the node's member begins; fn is the routine the sweep runs
    // (null: none).
    void BeginVisit(size_t node, UpdateFunction fn, bool isGroup);
    // The visit's routine has run; obj is what the visit goes on with.
    void RoutineRan(CMyObj* obj, const CDepData* record);
    // A member of the group being visited (its record or null).
    void GroupMember(CMyObj* member, CDepData* record);
    void EndVisit();
    // The sweep is not one a plan can stand for.
    void Abandon() { m_abandoned = true; }
    // The plan is ready when nothing changed the structure meanwhile;
    // whether it is.
    bool Finish(std::uint64_t recordsVersion);

private:
    SweepPlan& m_plan;
    bool m_withFetch;
    bool m_abandoned = false;
    bool m_inVisit = false;
    bool m_recordingOut = false; // the visited node's first visit
    size_t m_node = 0;
    size_t m_visits = 0;   // recorded so far
    size_t m_forecast = 0; // visits of the plan made before, fetched ahead
    // The routines resolved for the two pairs of record and object kinds met
    // last: a construction's members often alternate between two.
    struct Resolved {
        bool valid = false;
        int depKind = 0;
        int objKind = 0;
        UpdateFunction fn = nullptr;
    };
    Resolved m_resolved[2];
    unsigned m_nextResolved = 0;
    UpdateFunction Resolve(int depKind, int objKind);
};

// What the level-by-level passes hold when they reach a visit of a plan.
struct SweepResumeState {
    long long level = 0;
    bool second = false;  // the pass is the second of its level
    bool matched = false; // the pass visited a member before this one
    long long lowestQueued = 0;
    std::vector<std::uint32_t> pending; // nodes of the pass's pending list
    size_t position = 0;                // the visit's place in it
    std::vector<std::uint32_t> next;    // nodes queued so far in this pass
};

// The state of the passes over the plan's graph at visit (< visits.size()).
void ResumeStateOf(const SweepPlan& plan, size_t visit, SweepResumeState& out);

// The start list is the one the plan was made from, entry for entry.
bool StartAsPlanned(const SweepPlan& plan, const CMyObjList& start);

// list is unchanged since it had the change stamp and held count entries.
// The stamp alone says so (every entry added, removed or set renews it, an
// inner one too, and no two lists ever share one): the entries are not read,
// which would cost a visit the lines of the list's blocks. The count sits
// beside the stamp.
inline bool ListedAsPlanned(const CMyObjList& list, std::uint32_t count, std::uint64_t stamp)
{
    return list.GetChangeStamp() == stamp && list.GetCount() == static_cast<int>(count);
}

// Replays may be turned off (tests compare them with the passes); on by
// default. Counts of what the sweeps did, for the tests.
void SetSweepPlansEnabled(bool enabled);
bool SweepPlansEnabled();
struct SweepPlanCounts {
    unsigned long long made = 0;     // plans made ready
    unsigned long long replays = 0;  // sweeps that replayed a plan to its end
    unsigned long long handOvers = 0; // replays that handed over to the passes
};
SweepPlanCounts& TheSweepPlanCounts();
