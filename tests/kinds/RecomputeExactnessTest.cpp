// The recomputation of a figure of 10,000 members built with the real
// figures and update routines: a chain of midpoints, parallels and
// perpendiculars through points of the chain, points on those lines and
// segments glued to the dragged point and to a late midpoint (so that they
// wait many levels after being queued). After each drag every point of
// every member must be bit for bit what the level-by-level passes give
// when run one at a time (CScheme::UpdateLevel, as the sweep is described),
// also for a fifth of the figure drawn a thousand times smaller, far from the
// origin, and ten thousand times larger; and what this recomputation gave
// before the sweep was made faster (the digest of every coordinate after the
// drags).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "figures/Line.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "platform/Rect.h"

namespace {

constexpr int kRecomputeChainLength = 3000;
constexpr int kRecomputeFanSize = 2000;
constexpr int kRecomputePointsOnLines = 1000;
constexpr int kRecomputeGluedSegments = 1000;

CVec<CVnt> RecomputeInts(std::initializer_list<int> values)
{
    CVec<CVnt> params;
    for (int v : values)
        params.Add(CVnt(v));
    return params;
}

// The members in the order they were made; the scheme goes first.
struct RecomputeScene {
    std::vector<std::unique_ptr<CMyObj>> objects;
    std::unique_ptr<CScheme> scheme;
    CMyObj* dragged = nullptr;
    // Where the figure stands: its size and its distance from the origin.
    double scale = 1;
    Ccmplx origin;
    // The member counts are divided by this (1: the 10,000 members).
    int fraction = 1;
    int ChainLength() const { return kRecomputeChainLength / fraction; }
    int FanSize() const { return kRecomputeFanSize / fraction; }

    Ccmplx Place(const Ccmplx& p) const { return origin + scale * p; }

    ~RecomputeScene() { scheme.reset(); }

    template <class T>
    CMyObj* Add(int kind, const Ccmplx& at)
    {
        auto obj = std::make_unique<T>();
        obj->m_kind = kind;
        obj->SetAllPoints(at);
        objects.push_back(std::move(obj));
        return objects.back().get();
    }

    void Build()
    {
        CMyObj* older = Add<CPointObj>(kPoint, Place(Ccmplx(-1, 0)));
        CMyObj* newer = Add<CPointObj>(kPoint, Place(Ccmplx(1, 0)));
        dragged = newer;
        scheme = std::make_unique<CScheme>(older);
        scheme->AddBaseMember(newer);
        const CVec<CVnt> glue = RecomputeInts({0, 0, 0, 1, 0, 1});
        CVec<CVnt> half;
        half.Add(CVnt(0.5));
        half.Add(CVnt(0));
        half.Add(CVnt(0));
        std::vector<CMyObj*> segments;
        std::vector<CMyObj*> midpoints;
        for (int i = 0; i < ChainLength(); ++i) {
            CMyObj* segment = Add<CSeg>(kSegment, Ccmplx());
            CObList ends;
            ends.AddTail(newer);
            ends.AddTail(older);
            scheme->AddMemberWithMasters(ends, segment, kPointMatch, &glue);
            CMyObj* middle = Add<CPointObj>(kPoint, Ccmplx());
            scheme->AddMember(segment, middle, kPointOn, &half);
            segments.push_back(segment);
            midpoints.push_back(middle);
            older = newer;
            newer = middle;
        }
        // Parallels to an early side through the dragged point, and
        // perpendiculars to a later side through midpoints along the chain.
        const CVec<CVnt> sideAndPoint = RecomputeInts({0, 0, 0});
        std::vector<CMyObj*> lines;
        for (int i = 0; i < FanSize(); ++i) {
            const bool parallel = i % 2 == 0;
            CObList masters;
            masters.AddTail(segments[parallel ? 10 : 40 + (i % 500)]);
            masters.AddTail(parallel ? dragged : midpoints[(i * 7) % ChainLength()]);
            CMyObj* line = Add<CLine>(kLine, Ccmplx());
            scheme->AddMemberWithMasters(masters, line, parallel ? kParallel : kAtOrthogonal, &sideAndPoint);
            lines.push_back(line);
        }
        for (int i = 0; i < kRecomputePointsOnLines / fraction; ++i) {
            CVec<CVnt> at;
            at.Add(CVnt(0.1 * (i % 13) - 0.4));
            at.Add(CVnt(0));
            at.Add(CVnt(0));
            CMyObj* point = Add<CPointObj>(kPoint, Ccmplx());
            scheme->AddMember(lines[(i * 3) % FanSize()], point, kPointOn, &at);
        }
        for (int i = 0; i < kRecomputeGluedSegments / fraction; ++i) {
            CMyObj* segment = Add<CSeg>(kSegment, Ccmplx());
            CObList ends;
            ends.AddTail(dragged);
            ends.AddTail(midpoints[ChainLength() - 1 - (i % 300)]);
            scheme->AddMemberWithMasters(ends, segment, kPointMatch, &glue);
        }
    }

    void MoveDragged(const Ccmplx& to) { CPointObj::MoveTo(dragged, Place(to)); }

    // Every coordinate of every member.
    std::vector<double> Coordinates() const
    {
        std::vector<double> out;
        for (const auto& obj : objects) {
            for (int i = 0; i < obj->GetPointCount(0); ++i) {
                const Ccmplx p = obj->GetPoint(i, 0);
                out.push_back(p.x);
                out.push_back(p.y);
            }
        }
        return out;
    }
};

// The passes one at a time: L, L+1, L+1, L+2, L+2, ... until one leaves
// nothing pending.
CRect RecomputePassByPass(CScheme& scheme, CMyObj* moved)
{
    const CDepData* record = scheme.GetRecord(moved);
    CMyObjList a;
    CMyObjList b;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;)
        a.AddTail(record->m_dependents.GetNext(pos));
    CRect dirty(0, 0, 0, 0);
    int level = record->m_level + 1;
    for (;;) {
        bool more = scheme.UpdateLevel(level, a, b, &dirty);
        if (more)
            more = scheme.UpdateLevel(level + 1, b, a, &dirty);
        ++level;
        if (!more)
            return dirty;
    }
}

std::uint64_t RecomputeDigest(const std::vector<double>& values)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const double v : values) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

const Ccmplx kRecomputeDrags[] = {{1.25, 0.5}, {1.5, -0.75}, {0.75, 2}, {3, 1}, {-2, -1}, {1, 0.001}};

struct RecomputeFrame {
    double scale;
    Ccmplx origin;
    int fraction; // the whole figure at the unit size, a fifth of it elsewhere
};

const RecomputeFrame kRecomputeFrames[] = {
    {1, {0, 0}, 1},
    {1e-3, {5e-3, -2e-3}, 5},
    {1, {250, 75}, 5},
    {1e4, {3e4, -2e4}, 5},
};

TEST(RecomputeExactnessTest, EveryPointOfTenThousandMembersIsWhatThePassesOneAtATimeGive)
{
    for (const RecomputeFrame& frame : kRecomputeFrames) {
        SCOPED_TRACE(frame.scale);
        RecomputeScene fast;
        RecomputeScene reference;
        fast.scale = reference.scale = frame.scale;
        fast.origin = reference.origin = frame.origin;
        fast.fraction = reference.fraction = frame.fraction;
        fast.Build();
        reference.Build();
        ASSERT_EQ(fast.scheme->GetMemberCount(),
                  2 + (2 * kRecomputeChainLength + kRecomputeFanSize + kRecomputePointsOnLines + kRecomputeGluedSegments) /
                          frame.fraction);
        for (const Ccmplx& to : kRecomputeDrags) {
            SCOPED_TRACE(to.x);
            fast.MoveDragged(to);
            reference.MoveDragged(to);
            CRect fastDirty;
            fast.scheme->UpdateDependents(&fastDirty, fast.dragged);
            const CRect referenceDirty = RecomputePassByPass(*reference.scheme, reference.dragged);
            EXPECT_EQ(fastDirty, referenceDirty);
            const std::vector<double> a = fast.Coordinates();
            const std::vector<double> b = reference.Coordinates();
            ASSERT_EQ(a.size(), b.size());
            size_t differing = 0;
            for (size_t i = 0; i < a.size(); ++i)
                if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0)
                    ++differing;
            EXPECT_EQ(differing, 0u);
        }
    }
}

TEST(RecomputeExactnessTest, TheDraggedFigureIsBitForBitWhatItWasBeforeTheSweepWasMadeFaster)
{
    RecomputeScene scene;
    scene.Build();
    for (const Ccmplx& to : kRecomputeDrags) {
        scene.MoveDragged(to);
        CRect dirty;
        scene.scheme->UpdateDependents(&dirty, scene.dragged);
        // Twice: a second recomputation from the same position changes nothing.
        scene.scheme->UpdateDependents(&dirty, scene.dragged);
    }
    EXPECT_EQ(RecomputeDigest(scene.Coordinates()), 0x8d527f8f24181dc8ull);
}

} // namespace
