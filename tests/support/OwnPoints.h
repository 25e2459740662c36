#pragma once
// Points a test object keeps itself, added to an object class Base: they are
// its vertices, a point asked for past the end reads as the zero point, and
// they are stored after the base's record.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Cmplx.h"
#include "platform/Archive.h"

namespace kvltest {

template <class Base>
class OwnPoints : public Base {
public:
    OwnPoints() = default;
    explicit OwnPoints(std::vector<Ccmplx> points) : m_pts(std::move(points)) {}
    OwnPoints(const OwnPoints& other) : Base(other), m_pts(other.m_pts) {}

    void Serialize(CArchive& ar) override
    {
        Base::Serialize(ar);
        if (ar.IsStoring()) {
            ar << static_cast<int>(m_pts.size());
            for (const Ccmplx& p : m_pts)
                ar << p;
            return;
        }
        int n = 0;
        ar >> n;
        ar.RequireRemaining(static_cast<std::uint64_t>(n < 0 ? 0 : n), 16, "points");
        m_pts.assign(static_cast<size_t>(n < 0 ? 0 : n), Ccmplx());
        for (Ccmplx& p : m_pts)
            ar >> p;
    }
    void SetPoint(int i, const Ccmplx& p, int /*flag*/ = 0, int /*component*/ = 0) override
    {
        if (i >= 0 && i < static_cast<int>(m_pts.size()))
            m_pts[static_cast<size_t>(i)] = p;
    }
    Ccmplx& GetPoint(int i, int /*component*/ = 0) override
    {
        if (i < 0 || i >= static_cast<int>(m_pts.size())) {
            m_zero = Ccmplx();
            return m_zero;
        }
        return m_pts[static_cast<size_t>(i)];
    }
    Ccmplx* GetPoints(int /*component*/ = 0) override { return m_pts.empty() ? nullptr : m_pts.data(); }
    int GetPointCount(int /*component*/ = 0) const override { return static_cast<int>(m_pts.size()); }

    std::vector<Ccmplx> m_pts;

protected:
    void MovePoints(const Ccmplx& v)
    {
        for (Ccmplx& p : m_pts)
            p += v;
    }

private:
    Ccmplx m_zero;
};

} // namespace kvltest
