#pragma once
// The exact keys by which the relation explorer groups equal quantities: a
// quantity becomes a few ints, each value of it the cell of width
// 1/200000000 nearest to it (RoundFixedPoint: the whole part and the
// fraction of the cell, both with the value's sign), and two quantities are
// the same when their keys meet: every value's cells are the same or
// neighbours, every other int equal. Rounding and the neighbours together
// make values that agree within a cell's width always meet, wherever the
// cell boundaries fall; truncation alone would separate 0.5 - 1e-12 from
// 0.5 + 1e-12 (a boundary on a short decimal) and cos 60 from -cos 120.
//
// Each maker answers false when a part does not fit in an int (a huge value,
// an infinity or a NaN). Such a candidate is left out of its tree: a clipped
// key could make unrelated quantities meet.
#include <cstdint>
#include <cstdlib>

#include "core/Cmplx.h"

// How the ints of a key stand for values.
struct KeyShape {
    // Bit i: ints i and i + 1 are the whole part and the fraction of a cell.
    unsigned pairs = 0;
    // Bit i: int i is a cell number of its own.
    unsigned cells = 0;
};

// Every int compared as it is.
inline constexpr KeyShape kExactKeyShape{};
inline constexpr KeyShape kPointKeyShape{0b0101, 0};
inline constexpr KeyShape kCircleKeyShape{0b010101, 0};
inline constexpr KeyShape kLengthKeyShape{0b1, 0};
inline constexpr KeyShape kAngleKeyShape{0, 0b1};
inline constexpr KeyShape kLineKeyShape{0b01010, 0};

constexpr std::int64_t kKeyCellsPerUnit = 200000000;

// The nearest cell of x as (whole, fraction): -1.3 gives (-1, -60000000),
// 0.99999999999 gives (1, 0). False when the whole part does not fit an int.
bool RoundFixedPoint(const double& x, int& whole, int& fraction);

// The cells of the x and y of a point.
bool PointKey(const Ccmplx& p, int key[4]);
// Point key of the centre, then the cell of the radius.
bool CircleKey(const Ccmplx& centre, const double& radius, int key[6]);
// The cell of the squared length of a segment.
bool LengthKey(const double& squaredLength, int key[2]);
// The cell of |cos| of an angle between two lines: round(200000000 |cos|).
bool AngleKey(const double& cosine, int key[1]);
// For a x + b y + c = 0: 1 and the cells of b/a and c/a when |a| is not
// below the point-identity bound; otherwise 0, 1, 0 and the cell of c/b.
bool LineKey(const double abc[3], int key[5]);

namespace kvl_explore_keys {

inline std::int64_t CellOf(const int* pair) { return std::int64_t{pair[0]} * kKeyCellsPerUnit + pair[1]; }

// False when the cell's whole part does not fit an int.
inline bool PutCell(std::int64_t cell, int* pair)
{
    const std::int64_t whole = cell / kKeyCellsPerUnit;
    if (whole < INT32_MIN || whole > INT32_MAX)
        return false;
    pair[0] = static_cast<int>(whole);
    pair[1] = static_cast<int>(cell % kKeyCellsPerUnit);
    return true;
}

} // namespace kvl_explore_keys

// Int i of a key of k ints: the whole part of a pair, its fraction, a cell
// of its own.
constexpr bool StartsKeyPair(KeyShape shape, int i, int k) { return (shape.pairs >> i & 1u) != 0 && i + 1 < k; }
constexpr bool EndsKeyPair(KeyShape shape, int i) { return i > 0 && (shape.pairs >> (i - 1) & 1u) != 0; }
constexpr bool IsKeyCell(KeyShape shape, int i) { return (shape.cells >> i & 1u) != 0; }

// Whether keys a and b of the shape meet.
template <int K>
bool KeysMeet(const int a[K], const int b[K], KeyShape shape)
{
    for (int i = 0; i < K; ++i) {
        if (EndsKeyPair(shape, i))
            continue;
        if (StartsKeyPair(shape, i, K)) {
            if (std::llabs(kvl_explore_keys::CellOf(a + i) - kvl_explore_keys::CellOf(b + i)) > 1)
                return false;
        } else if (IsKeyCell(shape, i)) {
            if (std::llabs(std::int64_t{a[i]} - b[i]) > 1)
                return false;
        } else if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}
