#include "objects/SweepPlan.h"

#include <algorithm>
#include <climits>

#include "core/KindIds.h"
#include "objects/DepData.h"

namespace {

bool s_plansEnabled = true;
// Marks a record's pass field as naming its node: no pass number has it.
constexpr std::uint64_t kPlanNodeMark = std::uint64_t{1} << 63;
// How many visits ahead a sweep making a plan fetches what the plan made
// before read there.
constexpr size_t kBuildFetchAhead = 16;

} // namespace

void SweepPlan::Clear()
{
    visits.clear();
    fetch.clear();
    Restart();
}

void SweepPlan::Restart()
{
    ready = false;
    groups.clear();
    groupMembers.clear();
    nodes.clear();
    edges.clear();
    startNodes.clear();
    unvisited.clear();
    startStamp = 0;
    startEntries.clear();
}

void SweepPlan::Drop()
{
    Clear();
    pauseAfterDrop = std::min(pauseAfterDrop * 2 + 1, 31u);
    pause = pauseAfterDrop;
}

bool SweepPlan::MayRecord()
{
    if (pause == 0)
        return true;
    --pause;
    return false;
}

namespace {

constexpr int kPlanSlots = 4;

struct PlanStore {
    SweepPlan slots[kPlanSlots];
    unsigned long long uses = 0;
};

// Never destroyed: a scheme destroyed late at exit still finds it.
PlanStore& ThePlanStore()
{
    static PlanStore* const store = new PlanStore();
    return *store;
}

} // namespace

SweepPlan& SweepPlanFor(const CScheme* scheme, const void* start, long long level, const CMyObj* motor)
{
    PlanStore& store = ThePlanStore();
    ++store.uses;
    SweepPlan* oldest = &store.slots[0];
    for (SweepPlan& slot : store.slots) {
        if (slot.scheme == scheme && slot.start == start && slot.level == level && slot.motor == motor &&
            slot.lastUse != 0) {
            slot.lastUse = store.uses;
            return slot;
        }
        if (slot.lastUse < oldest->lastUse)
            oldest = &slot;
    }
    oldest->Clear();
    oldest->pause = 0;
    oldest->pauseAfterDrop = 0;
    oldest->scheme = scheme;
    oldest->start = start;
    oldest->level = level;
    oldest->motor = motor;
    oldest->lastUse = store.uses;
    return *oldest;
}

void ForgetSweepPlans(const CScheme* scheme)
{
    for (SweepPlan& slot : ThePlanStore().slots) {
        if (slot.scheme == scheme) {
            slot.Clear();
            slot.scheme = nullptr;
            slot.start = nullptr;
            slot.motor = nullptr;
            slot.lastUse = 0;
        }
    }
}

// --- Making a plan -------------------------------------------------------------

SweepPlanBuilder::SweepPlanBuilder(SweepPlan& plan, const CMyObjList& start, std::uint64_t recordsVersion,
                                   bool withFetch)
    : m_plan(plan), m_withFetch(withFetch)
{
    // The visits of the plan made before, when it fetched ahead, are fetched
    // ahead of this sweep's, which take their places as they come.
    m_plan.Restart();
    if (withFetch && m_plan.fetch.size() == m_plan.visits.size()) {
        m_forecast = m_plan.visits.size();
    } else {
        m_plan.visits.clear();
        m_plan.fetch.clear();
    }
    m_plan.startStamp = start.GetChangeStamp();
    m_plan.startEntries.clear();
    for (POSITION pos = start.GetHeadPosition(); pos != nullptr;)
        m_plan.startEntries.push_back(start.GetNext(pos));
    m_plan.recordsVersion = recordsVersion;
    m_plan.epoch = SchemeStructureEpoch();
    m_plan.routinesVersion = UpdateRoutinesVersion();
}

bool StartAsPlanned(const SweepPlan& plan, const CMyObjList& start)
{
    if (start.GetChangeStamp() == plan.startStamp)
        return true;
    if (static_cast<size_t>(start.GetCount()) != plan.startEntries.size())
        return false;
    size_t i = 0;
    for (POSITION pos = start.GetHeadPosition(); pos != nullptr; ++i)
        if (start.GetNext(pos) != plan.startEntries[i])
            return false;
    return true;
}

size_t SweepPlanBuilder::NodeOf(CMyObj* obj, CDepData* record)
{
    // A mark left by an earlier plan names no node of this one, or one of
    // another record.
    const std::uint64_t mark = record->m_queuedInPass;
    if ((mark & kPlanNodeMark) != 0) {
        const std::uint64_t node = mark & ~kPlanNodeMark;
        if (node < m_plan.nodes.size() && m_plan.nodes[node].record == record) {
            // One record under two members: the passes queue it once for
            // both, which no plan of members stands for.
            if (m_plan.nodes[node].obj != obj)
                m_abandoned = true;
            return static_cast<size_t>(node);
        }
    }
    const size_t node = m_plan.nodes.size();
    if (node >= UINT32_MAX)
        m_abandoned = true; // the plan's numbers would not fit
    record->m_queuedInPass = kPlanNodeMark | node;
    // Filled in place: a node built aside and copied in waits on its own
    // stores.
    SweepPlanNode& entry = m_plan.nodes.emplace_back();
    entry.obj = obj;
    entry.record = record;
    entry.level = record->m_level;
    return node;
}

void SweepPlanBuilder::BeginVisit(size_t index, UpdateFunction fn, bool isGroup)
{
    m_inVisit = true;
    // A member queued before this plan was begun has no node in it.
    if (index >= m_plan.nodes.size())
        m_abandoned = true;
    if (m_abandoned)
        return;
    m_node = index;
    SweepPlanNode& node = m_plan.nodes[m_node];
    CMyObj* const obj = node.obj;
    CDepData* const record = node.record;
    m_recordingOut = !node.visited;
    if (m_recordingOut)
        node.outBegin = static_cast<std::uint32_t>(m_plan.edges.size());
    const size_t at = m_visits++;
    if (at + kBuildFetchAhead < m_forecast) {
        const SweepPlanVisit& ahead = m_plan.visits[at + kBuildFetchAhead];
        FetchForecastStep(ahead.obj, ahead.record, m_plan.fetch[at + kBuildFetchAhead]);
    }
    // Filled in place, field by field: a visit built aside and copied in
    // would be read back whole while its fields are still being written,
    // and wait for them.
    SweepPlanVisit& visit = at < m_plan.visits.size() ? m_plan.visits[at] : m_plan.visits.emplace_back();
    visit.obj = obj;
    visit.record = record;
    visit.update = fn != nullptr ? Resolve(record->m_depKind, obj->m_kind) : nullptr;
    visit.level = record->m_level;
    visit.depKind = record->m_depKind;
    visit.objKind = obj->m_kind;
    visit.flags = (isGroup ? kPlanVisitGroup : 0) | (record->m_depKind == kMoving ? kPlanVisitMoving : 0);
    visit.listedCount = static_cast<std::uint32_t>(record->m_dependents.GetCount());
    visit.listedStamp = record->m_dependents.GetChangeStamp();
    if (isGroup) {
        const auto first = static_cast<std::uint32_t>(m_plan.groupMembers.size());
        m_plan.groups.push_back({static_cast<std::uint32_t>(at), first, first});
    }
}

UpdateFunction SweepPlanBuilder::Resolve(int depKind, int objKind)
{
    // A routine registered meanwhile leaves the plan unready (Finish): an
    // answer kept from before it misleads no replay.
    for (const Resolved& r : m_resolved)
        if (r.valid && r.depKind == depKind && r.objKind == objKind)
            return r.fn;
    Resolved& r = m_resolved[m_nextResolved];
    m_nextResolved ^= 1;
    r = {true, depKind, objKind, ResolveUpdateFunction(depKind, objKind)};
    return r.fn;
}

void SweepPlanBuilder::RoutineRan(CMyObj* obj, const CDepData* record)
{
    if (m_abandoned || !m_withFetch || m_visits == 0)
        return;
    const SweepForecastStep step = ForecastStepOf(obj, record);
    if (m_visits - 1 < m_plan.fetch.size())
        m_plan.fetch[m_visits - 1] = step;
    else
        m_plan.fetch.push_back(step);
}

void SweepPlanBuilder::GroupMember(CMyObj* member, CDepData* record)
{
    if (m_abandoned)
        return;
    SweepPlanGroupMember entry;
    entry.member = member;
    entry.record = record;
    if (record != nullptr) {
        entry.listedCount = static_cast<std::uint32_t>(record->m_dependents.GetCount());
        entry.listedStamp = record->m_dependents.GetChangeStamp();
    }
    m_plan.groupMembers.push_back(entry);
    m_plan.groups.back().end = static_cast<std::uint32_t>(m_plan.groupMembers.size());
}

void SweepPlanBuilder::EndVisit()
{
    if (m_abandoned)
        return;
    SweepPlanNode& node = m_plan.nodes[m_node];
    if (m_recordingOut) {
        node.outEnd = static_cast<std::uint32_t>(m_plan.edges.size());
        node.visited = true;
    }
    m_recordingOut = false;
}

bool SweepPlanBuilder::Finish(std::uint64_t recordsVersion)
{
    m_plan.visits.resize(m_visits);
    m_plan.fetch.resize(m_withFetch ? std::min(m_visits, m_plan.fetch.size()) : 0);
    if (m_abandoned || recordsVersion != m_plan.recordsVersion || SchemeStructureEpoch() != m_plan.epoch ||
        UpdateRoutinesVersion() != m_plan.routinesVersion ||
        (m_withFetch && m_plan.fetch.size() != m_plan.visits.size()))
        return false;
    for (size_t i = 0; i < m_plan.nodes.size(); ++i)
        if (!m_plan.nodes[i].visited)
            m_plan.unvisited.push_back(static_cast<std::uint32_t>(i));
    m_plan.ready = true;
    m_plan.pauseAfterDrop = 0;
    ++TheSweepPlanCounts().made;
    return true;
}

// --- The passes over a plan's graph ------------------------------------------------

namespace {

// The passes of SchemeUpdate.cpp over the recorded nodes, with the levels the
// plan was made with, up to a visit.
class PlanPasses {
public:
    PlanPasses(const SweepPlan& plan, size_t target) : m_plan(plan), m_target(target), m_stamp(plan.nodes.size(), 0) {}

    void Run(SweepResumeState& out)
    {
        std::vector<std::uint32_t> lists[2];
        std::vector<std::uint32_t>* pending = &lists[0];
        std::vector<std::uint32_t>* next = &lists[1];
        BeginList();
        for (std::uint32_t node : m_plan.startNodes)
            Queue(node, *pending);
        long long level = m_plan.level;
        bool second = true; // the first pass stands alone
        bool more = Pass(level, second, *pending, *next, out);
        while (more && !m_done) {
            long long passLevel = second ? level + 1 : level;
            bool isSecond = !second;
            if (!m_matched && m_lowest > passLevel) {
                passLevel = m_lowest;
                isSecond = false;
            }
            level = passLevel;
            second = isSecond;
            std::swap(pending, next);
            more = Pass(level, second, *pending, *next, out);
        }
    }

private:
    void BeginList()
    {
        ++m_pass;
        m_lowest = LLONG_MAX;
    }

    void Queue(std::uint32_t node, std::vector<std::uint32_t>& next)
    {
        if (m_stamp[node] == m_pass)
            return;
        m_stamp[node] = m_pass;
        next.push_back(node);
        m_lowest = std::min<long long>(m_lowest, m_plan.nodes[node].level);
    }

    bool Pass(long long level, bool second, std::vector<std::uint32_t>& pending, std::vector<std::uint32_t>& next,
              SweepResumeState& out)
    {
        BeginList();
        m_matched = false;
        for (size_t i = 0; i < pending.size(); ++i) {
            const SweepPlanNode& node = m_plan.nodes[pending[i]];
            if (node.level != level) {
                if (node.level > level)
                    Queue(pending[i], next);
                continue;
            }
            if (m_visits == m_target) {
                out.level = level;
                out.second = second;
                out.matched = m_matched;
                out.lowestQueued = m_lowest;
                out.pending = pending;
                out.position = i;
                out.next = next;
                m_done = true;
                return false;
            }
            ++m_visits;
            m_matched = true;
            for (std::uint32_t e = node.outBegin; e < node.outEnd; ++e)
                Queue(m_plan.edges[e], next);
        }
        pending.clear();
        return !next.empty();
    }

    const SweepPlan& m_plan;
    size_t m_target;
    std::vector<std::uint64_t> m_stamp;
    std::uint64_t m_pass = 0;
    long long m_lowest = LLONG_MAX;
    bool m_matched = false;
    size_t m_visits = 0;
    bool m_done = false;
};

} // namespace

void ResumeStateOf(const SweepPlan& plan, size_t visit, SweepResumeState& out)
{
    PlanPasses(plan, visit).Run(out);
}

void SetSweepPlansEnabled(bool enabled) { s_plansEnabled = enabled; }
bool SweepPlansEnabled() { return s_plansEnabled; }

SweepPlanCounts& TheSweepPlanCounts()
{
    static SweepPlanCounts counts;
    return counts;
}
