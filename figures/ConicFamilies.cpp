// Families of conics: the pencil spanned by two conics made from the picked
// points, lines, circles and conics, and the member through a point.
#include <vector>

#include "core/Conic.h"
#include "core/KindIds.h"
#include "core/CmplxCircleThrough.h"
#include "figures/Circle.h"
#include "figures/Conic.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"

namespace {

// Turns a selection of points, lines, circles and conics into a family number, and later makes the
// family's member through one more point. ConicFamilyCase sorts the selection and picks the
// number; SetConicFamilyMember finds that number in kFamilyCases, has BuildPart make two
// coefficient sets from the leading masters, and hands both to the circle or conic with the point.
// The two functions share the ids and the sorted order, so the masters must reach the second in
// the order the first left them, with the point last.
enum class Part { PointCircle, Line, DoubleLine, LinePair, Circle, Conic };

// first and second follow the order in which their masters stand in the sorted list, since
// BuildPart consumes the list from the front.
struct FamilyCase {
    int id;
    Part first;
    Part second;
    // Set where both parts come from point circles, lines or circles: these have equal x and y
    // squares and no xy term, and a combination of two such equations keeps that form.
    bool circleMember;
};

constexpr FamilyCase kFamilyCases[] = {
    {3011, Part::PointCircle, Part::PointCircle, true},
    {3012, Part::PointCircle, Part::Line, true},
    {3013, Part::PointCircle, Part::DoubleLine, false},
    {3014, Part::PointCircle, Part::LinePair, false},
    {3015, Part::PointCircle, Part::Circle, true},
    {3016, Part::PointCircle, Part::Conic, false},
    {3017, Part::DoubleLine, Part::Circle, false},
    {3026, Part::Line, Part::Circle, true},
    {3018, Part::DoubleLine, Part::Conic, false},
    {3027, Part::Line, Part::Conic, false},
    {3019, Part::Circle, Part::Circle, true},
    {3020, Part::Circle, Part::Conic, false},
    {3021, Part::Conic, Part::Conic, false},
    {3028, Part::Line, Part::DoubleLine, false},
    {3024, Part::LinePair, Part::DoubleLine, false},
    {3029, Part::LinePair, Part::Line, false},
    {3022, Part::LinePair, Part::Circle, false},
    {3023, Part::LinePair, Part::Conic, false},
    {3025, Part::LinePair, Part::LinePair, false},
};

const FamilyCase* FindCase(int id)
{
    for (const FamilyCase& c : kFamilyCases)
        if (c.id == id)
            return &c;
    return nullptr;
}

// 'p' point, 'l' line, 'c' circle, 'k' conic, '?' anything else.
char Role(const CMyObj* obj)
{
    if (obj == nullptr)
        return '?';
    if (obj->m_kind == kPoint)
        return 'p';
    if (obj->m_kind == kLine)
        return 'l';
    if (obj->m_kind == kCircle)
        return 'c';
    return IsConicKind(obj) ? 'k' : '?';
}

void LineOf(CMyObj* obj, Ccmplx out[2])
{
    out[0] = obj->GetPoint(0, 0);
    out[1] = obj->GetPoint(1, 0);
}

// The coefficients of the part made from masters[*next ..]; false when the
// masters run out or do not fit.
bool BuildPart(Part part, const std::vector<CMyObj*>& masters, size_t* next, double out[6])
{
    // A line pair uses up two masters. In case 3022 the pair takes entries 0 and 1, next becomes
    // 2, and the circle is read from entry 2.
    const size_t need = part == Part::LinePair ? 2 : 1;
    if (*next + need > masters.size())
        return false;
    CMyObj* m = masters[*next];
    Ccmplx s[2], t[2];
    switch (part) {
    case Part::PointCircle:
        PointCircleConic(m->GetPoint(0, 0), out);
        break;
    case Part::Line:
        LineOf(m, s);
        LineToConic(s, out);
        break;
    case Part::DoubleLine:
        LineOf(m, s);
        // The line paired with itself gives its squared equation, which is a different part from
        // the single line that LineToConic makes.
        LinePairConic(s, s, out);
        break;
    case Part::LinePair:
        LineOf(m, s);
        LineOf(masters[*next + 1], t);
        LinePairConic(s, t, out);
        break;
    case Part::Circle:
        LineOf(m, s);
        CircleToConic(s, out);
        break;
    case Part::Conic: {
        auto* conic = dynamic_cast<CConic*>(m);
        if (conic == nullptr)
            return false;
        for (int i = 0; i < 6; ++i)
            out[i] = conic->GetCoefficients()[i];
        break;
    }
    }
    *next += need;
    return true;
}

} // namespace

int ConicFamilyCase(CObList& masters, int keyFlags)
{
    // Sorting makes the tests below independent of the order of picking: they rely on points
    // before lines, lines before circles and circles before conics. The caller's list itself is
    // reordered.
    SortObjectsByKind(masters);
    const int n = masters.GetCount();
    if (n < 2)
        return 0;
    const bool shift = (keyFlags & 4) != 0;
    std::vector<char> r;
    for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;)
        r.push_back(Role(static_cast<CMyObj*>(masters.GetNext(pos))));
    const char a = r[0], b = r[1];
    const char c = n > 2 ? r[2] : '?';
    if (a == 'p') {
        if (b == 'p')
            return n == 2 ? 3011 : 0;
        if (b == 'l') {
            // With a line beside another kind, shift takes the line once and no shift takes it
            // doubled.
            if (n == 2)
                return shift ? 3012 : 3013;
            return n == 3 ? 3014 : 0;
        }
        if (b == 'c')
            return 3015;
        return b == 'k' ? 3016 : 0;
    }
    if (a == 'l') {
        if (b == 'c')
            return shift ? 3026 : 3017;
        if (b == 'k')
            return shift ? 3027 : 3018;
        if (b != 'l')
            return 0;
        if (n == 2)
            return 3028;
        if (n == 3) {
            if (c == 'l')
                return shift ? 3029 : 3024;
            if (c == 'c')
                return 3022;
            return c == 'k' ? 3023 : 0;
        }
        // The count is tested first, so that r[3] is read only when it exists.
        return n == 4 && c == 'l' && r[3] == 'l' ? 3025 : 0;
    }
    if (a == 'c') {
        if (b == 'c')
            return 3019;
        return b == 'k' ? 3020 : 0;
    }
    return a == 'k' && b == 'k' ? 3021 : 0;
}

CMyObj* SetConicFamilyMember(CObList& masters, int familyCase, CMyObj* obj)
{
    const FamilyCase* fc = FindCase(familyCase);
    if (fc == nullptr || obj == nullptr || masters.IsEmpty())
        return obj;
    std::vector<CMyObj*> list;
    for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;)
        list.push_back(static_cast<CMyObj*>(masters.GetNext(pos)));
    // The point that the member passes through is the last master; the parts are built from those
    // before it.
    const Ccmplx p = list.back()->GetPoint(0, 0);
    double first[6], second[6];
    size_t next = 0;
    if (!BuildPart(fc->first, list, &next, first) || !BuildPart(fc->second, list, &next, second))
        return obj;
    if (fc->circleMember) {
        if (auto* circle = dynamic_cast<CCircleObj*>(obj))
            circle->SetFromConicPencil(first, second, p);
        return obj;
    }
    auto* conic = dynamic_cast<CConic*>(obj);
    // The conic may be replaced by an object of another kind when its shape changes, so the caller
    // must go on with the returned pointer.
    return conic != nullptr ? conic->SetFromConicPencil(first, second, p) : obj;
}
