#pragma once
// Device points, sizes and rectangles (ints). A rectangle holds its left and
// top edges and, exclusive, its right and bottom edges: it is empty when its
// width or height is not positive, and a point on its right or bottom edge is
// outside it.
//
// Device coordinates of far-away world points saturate at the int range, so
// all arithmetic here saturates too instead of overflowing: a coordinate
// stuck at INT_MIN minus a handle size stays INT_MIN.
#include <algorithm>
#include <climits>

#include "platform/Saturating.h"
#include "platform/Types.h"

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
constexpr bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
constexpr bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CSize;
class CRect;

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x0, int y0) : POINT{x0, y0} {}
    constexpr CPoint(const POINT& p) : POINT(p) {} // NOLINT(google-explicit-constructor)
    inline explicit constexpr CPoint(const SIZE& s);

    void Offset(int dx, int dy) { x = SaturatedAdd(x, dx); y = SaturatedAdd(y, dy); }
    inline void Offset(const SIZE& s);
    void SetPoint(int x0, int y0) { x = x0; y = y0; }

    inline CPoint& operator+=(const SIZE& s);
    inline CPoint& operator-=(const SIZE& s);
    CPoint& operator+=(const POINT& p) { Offset(p.x, p.y); return *this; }
    CPoint& operator-=(const POINT& p) { x = SaturatedSub(x, p.x); y = SaturatedSub(y, p.y); return *this; }
    constexpr CPoint operator-() const { return CPoint(SaturatedNeg(x), SaturatedNeg(y)); }
    inline CPoint operator+(const SIZE& s) const;
    inline CPoint operator-(const SIZE& s) const;
    CPoint operator+(const POINT& p) const { return CPoint(SaturatedAdd(x, p.x), SaturatedAdd(y, p.y)); }
    inline CSize operator-(const POINT& p) const;
    inline CRect operator+(const RECT& r) const;
    inline CRect operator-(const RECT& r) const;
};

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
    constexpr CSize(const SIZE& s) : SIZE(s) {} // NOLINT(google-explicit-constructor)
    explicit constexpr CSize(const POINT& p) : SIZE{p.x, p.y} {}

    void SetSize(int cx0, int cy0) { cx = cx0; cy = cy0; }

    CSize& operator+=(const SIZE& s) { cx = SaturatedAdd(cx, s.cx); cy = SaturatedAdd(cy, s.cy); return *this; }
    CSize& operator-=(const SIZE& s) { cx = SaturatedSub(cx, s.cx); cy = SaturatedSub(cy, s.cy); return *this; }
    constexpr CSize operator-() const { return CSize(SaturatedNeg(cx), SaturatedNeg(cy)); }
    CSize operator+(const SIZE& s) const { return CSize(SaturatedAdd(cx, s.cx), SaturatedAdd(cy, s.cy)); }
    CSize operator-(const SIZE& s) const { return CSize(SaturatedSub(cx, s.cx), SaturatedSub(cy, s.cy)); }
    CPoint operator+(const POINT& p) const { return CPoint(SaturatedAdd(p.x, cx), SaturatedAdd(p.y, cy)); }
    CPoint operator-(const POINT& p) const { return CPoint(SaturatedSub(cx, p.x), SaturatedSub(cy, p.y)); }
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {} // NOLINT(google-explicit-constructor)
    explicit CRect(const RECT* r) : RECT(*r) {}
    CRect(const POINT& topLeft, const SIZE& size)
        : RECT{topLeft.x, topLeft.y, SaturatedAdd(topLeft.x, size.cx), SaturatedAdd(topLeft.y, size.cy)} {}
    CRect(const POINT& topLeft, const POINT& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const { return SaturatedSub(right, left); }
    constexpr int Height() const { return SaturatedSub(bottom, top); }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint(SaturatedMidpoint(left, right), SaturatedMidpoint(top, bottom)); }

    constexpr bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool EqualRect(const RECT& r) const { return *this == r; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRect(const POINT& topLeft, const POINT& bottomRight)
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* r) { *static_cast<RECT*>(this) = *r; }

    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    void InflateRect(int d) { InflateRect(d, d); }
    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(const SIZE& s) { InflateRect(s.cx, s.cy); }
    void InflateRect(const RECT& r) { InflateRect(r.left, r.top, r.right, r.bottom); }
    void InflateRect(int l, int t, int r, int b)
    {
        left = SaturatedSub(left, l);
        top = SaturatedSub(top, t);
        right = SaturatedAdd(right, r);
        bottom = SaturatedAdd(bottom, b);
    }
    void DeflateRect(int d) { DeflateRect(d, d, d, d); }
    void DeflateRect(int dx, int dy) { DeflateRect(dx, dy, dx, dy); }
    void DeflateRect(const SIZE& s) { DeflateRect(s.cx, s.cy); }
    void DeflateRect(const RECT& r) { DeflateRect(r.left, r.top, r.right, r.bottom); }
    void DeflateRect(int l, int t, int r, int b)
    {
        left = SaturatedAdd(left, l);
        top = SaturatedAdd(top, t);
        right = SaturatedSub(right, r);
        bottom = SaturatedSub(bottom, b);
    }
    void OffsetRect(int dx, int dy)
    {
        left = SaturatedAdd(left, dx);
        right = SaturatedAdd(right, dx);
        top = SaturatedAdd(top, dy);
        bottom = SaturatedAdd(bottom, dy);
    }
    void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
    void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
    void MoveToXY(int x, int y)
    {
        right = SaturatedAdd(x, Width());
        bottom = SaturatedAdd(y, Height());
        left = x;
        top = y;
    }
    void MoveToXY(const POINT& p) { MoveToXY(p.x, p.y); }

    // The common part of a and b; false and an empty (null) rectangle when
    // they do not overlap or either is empty.
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty() || CRect(a).IsRectEmpty() || CRect(b).IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // The smallest rectangle holding a and b; an empty one is ignored. Both
    // empty: false and a null rectangle.
    bool UnionRect(const RECT& a, const RECT& b)
    {
        const bool aEmpty = CRect(a).IsRectEmpty();
        const bool bEmpty = CRect(b).IsRectEmpty();
        if (aEmpty && bEmpty) {
            SetRectEmpty();
            return false;
        }
        if (aEmpty)
            *this = b;
        else if (bEmpty)
            *this = a;
        else
            SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
        return true;
    }
    // a without b when that is one rectangle (b covers a whole side of a);
    // otherwise a itself. False when the result is empty.
    bool SubtractRect(const RECT& a, const RECT& b)
    {
        CRect r(a);
        CRect common;
        if (common.IntersectRect(a, b)) {
            const bool fullWidth = common.left == a.left && common.right == a.right;
            const bool fullHeight = common.top == a.top && common.bottom == a.bottom;
            if (fullWidth && fullHeight)
                r.SetRectEmpty();
            else if (fullWidth && common.top == a.top)
                r.top = common.bottom;
            else if (fullWidth && common.bottom == a.bottom)
                r.bottom = common.top;
            else if (fullHeight && common.left == a.left)
                r.left = common.right;
            else if (fullHeight && common.right == a.right)
                r.right = common.left;
        }
        *this = r;
        return !IsRectEmpty();
    }

    // Adding or subtracting a point or a size moves the rectangle; adding a
    // rectangle widens each side by the rectangle's members.
    CRect& operator+=(const POINT& p) { OffsetRect(p); return *this; }
    CRect& operator+=(const SIZE& s) { OffsetRect(s); return *this; }
    CRect& operator+=(const RECT& r) { InflateRect(r); return *this; }
    CRect& operator-=(const POINT& p) { *this = CRect(SaturatedSub(left, p.x), SaturatedSub(top, p.y), SaturatedSub(right, p.x), SaturatedSub(bottom, p.y)); return *this; }
    CRect& operator-=(const SIZE& s) { return *this -= CPoint(s.cx, s.cy); }
    CRect& operator-=(const RECT& r) { DeflateRect(r); return *this; }
    CRect& operator&=(const RECT& r) { IntersectRect(*this, r); return *this; }
    CRect& operator|=(const RECT& r) { UnionRect(*this, r); return *this; }
    CRect operator+(const POINT& p) const { CRect r(*this); r += p; return r; }
    CRect operator+(const SIZE& s) const { CRect r(*this); r += s; return r; }
    CRect operator+(const RECT& o) const { CRect r(*this); r += o; return r; }
    CRect operator-(const POINT& p) const { CRect r(*this); r -= p; return r; }
    CRect operator-(const SIZE& s) const { CRect r(*this); r -= s; return r; }
    CRect operator-(const RECT& o) const { CRect r(*this); r -= o; return r; }
    CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(*this, o); return r; }
    CRect operator|(const RECT& o) const { CRect r; r.UnionRect(*this, o); return r; }
};

inline constexpr CPoint::CPoint(const SIZE& s) : POINT{s.cx, s.cy} {}
inline void CPoint::Offset(const SIZE& s) { Offset(s.cx, s.cy); }
inline CPoint& CPoint::operator+=(const SIZE& s) { Offset(s.cx, s.cy); return *this; }
inline CPoint& CPoint::operator-=(const SIZE& s) { x = SaturatedSub(x, s.cx); y = SaturatedSub(y, s.cy); return *this; }
inline CPoint CPoint::operator+(const SIZE& s) const { return CPoint(SaturatedAdd(x, s.cx), SaturatedAdd(y, s.cy)); }
inline CPoint CPoint::operator-(const SIZE& s) const { return CPoint(SaturatedSub(x, s.cx), SaturatedSub(y, s.cy)); }
inline CSize CPoint::operator-(const POINT& p) const { return CSize(SaturatedSub(x, p.x), SaturatedSub(y, p.y)); }
inline CRect CPoint::operator+(const RECT& r) const { return CRect(r) + *this; }
inline CRect CPoint::operator-(const RECT& r) const { return CRect(r) - *this; }
