// The clip of every line to the sheet passes over the sides its line misses
// by far without dividing: its points must be ClipLineToRect's to the bit,
// for lines through and beside the corners, along the sides, nearly parallel
// to them, short, long and not finite, in windows of several sizes, near the
// origin and far from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/CmplxRect.h"
#include "figures/LineSheetClip.h"

namespace {

struct ClipWindow {
    Ccmplx tl;
    Ccmplx br;
};

const ClipWindow kClipWindows[] = {
    {{0, 0}, {20, -15}},          // the default sheet, its corner at the origin
    {{-10, 10}, {10, -10}},
    {{4.9e-3, -1.9e-3}, {5.1e-3, -2.1e-3}}, // a thousandth of a unit, off the origin
    {{2e4, 3e4}, {6e4, 0.5e4}},   // large and far
    {{1e6, 1e6 + 1}, {1e6 + 1, 1e6}}, // a unit a million units out
    {{-1e-5, 1e-5}, {1e-5, -1e-5}}, // too small to pass over sides
    {{0, 1}, {1000, 0.999}},      // thin
};

// Deterministic numbers in [0, 1).
class ClipRandom {
public:
    double Next()
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(m_state >> 11) * 0x1p-53;
    }

private:
    std::uint64_t m_state = 12345;
};

bool SameBits(const Ccmplx& p, const Ccmplx& q)
{
    return std::memcmp(&p.x, &q.x, sizeof(double)) == 0 && std::memcmp(&p.y, &q.y, sizeof(double)) == 0;
}

// Lines of every kind the window can meet: a pair of points each.
std::vector<Ccmplx> ClipTestLines(const ClipWindow& w, ClipRandom& random)
{
    const double width = w.br.x - w.tl.x;
    const double height = w.tl.y - w.br.y;
    const Ccmplx corners[4] = {w.tl, {w.br.x, w.tl.y}, w.br, {w.tl.x, w.br.y}};
    const Ccmplx centre = 0.5 * (w.tl + w.br);
    auto around = [&](double spread) {
        return Ccmplx(centre.x + spread * width * (random.Next() - 0.5), centre.y + spread * height * (random.Next() - 0.5));
    };
    std::vector<Ccmplx> out;
    auto add = [&](const Ccmplx& a, const Ccmplx& b) {
        out.push_back(a);
        out.push_back(b);
    };
    for (int i = 0; i < 3000; ++i)
        add(around(i % 3 == 0 ? 1 : 4), around(i % 2 == 0 ? 1.5 : 10));
    const double nudges[] = {0, 1e-17, 1e-15, 1e-12, 1e-9, 1e-7, 1e-6, 2e-6, 1e-5, 1e-3};
    for (const Ccmplx& c : corners) {
        for (double nudge : nudges) {
            for (int k = 0; k < 8; ++k) {
                const Ccmplx through(c.x + nudge * width * (k % 3 - 1), c.y + nudge * height * ((k / 3) % 3 - 1));
                add(through, around(3));
                add(around(3), through);
                // Through the corner along the diagonal and along the sides.
                add(through, through + Ccmplx(width, height));
                add(through, through + Ccmplx(width, -height));
                add(through, through + Ccmplx(width, nudge * height));
                add(through, through + Ccmplx(nudge * width, height));
            }
        }
    }
    // Along the sides, on them and just beside; nearly parallel; short.
    for (double nudge : nudges) {
        add({w.tl.x - width, w.tl.y + nudge * height}, {w.br.x + width, w.tl.y + nudge * height});
        add({w.tl.x - width, w.br.y - nudge * height}, {w.br.x + width, w.br.y + nudge * height});
        add({w.tl.x + nudge * width, w.tl.y + height}, {w.tl.x, w.br.y - height});
        add({w.br.x, w.tl.y}, {w.br.x - nudge * width, w.br.y});
        add(centre, centre + Ccmplx(nudge * width, nudge * height));
        add(centre, centre + Ccmplx(width, 1e-9 * nudge * height));
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    add(centre, {inf, centre.y});
    add({nan, 0}, centre);
    add(centre, {1e300, -1e300});
    add({-1e300, 1e-300}, {1e300, 2e-300});
    return out;
}

TEST(LineSheetClipTest, ThePointsAreThoseOfTheLibraryClipToTheBit)
{
    ClipRandom random;
    for (const ClipWindow& w : kClipWindows) {
        SCOPED_TRACE(w.tl.x);
        const std::vector<Ccmplx> lines = ClipTestLines(w, random);
        size_t differing = 0;
        size_t crossing = 0;
        for (size_t i = 0; i + 1 < lines.size(); i += 2) {
            // Outputs not found stay as they were: both start the same.
            const Ccmplx before(-3.25, 7.5);
            Ccmplx fast[2] = {before, before};
            Ccmplx library[2] = {before, before};
            ClipLineToSheet(lines[i], lines[i + 1], w.tl, w.br, fast);
            ClipLineToRect(lines[i], lines[i + 1], w.tl, w.br, library);
            if (!SameBits(fast[0], library[0]) || !SameBits(fast[1], library[1]))
                ++differing;
            if (!SameBits(library[1], before))
                ++crossing;
        }
        EXPECT_EQ(differing, 0u);
        // Most lines cross the window: the comparison is not one of misses.
        EXPECT_GT(crossing, lines.size() / 4);
    }
}

} // namespace
