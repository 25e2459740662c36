#pragma once
// The regular polygon: a closed polygon that also keeps its centre, so that
// every vertex can be rebuilt from one of them by turning it about the
// centre. Its vertex count comes from the setting "ΠλήθοςΠλ_ΚανΠολυγ" when
// it is made and changes later with the arrow keys while nothing depends on
// it; its arrow-key copies tile the plane.
#include "core/Cmplx.h"
#include "figures/Poly.h"
#include "platform/CString.h"

class CRegPoly : public CPolyClos {
    DECLARE_SERIAL(CRegPoly)

public:
    CRegPoly() = default;
    CRegPoly(const CRegPoly& src) = default;

    // The polygon's record, then the centre (x, then y).
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The setting's count (at least 3) of vertices, all at p; centre p.
    void SetAllPoints(const Ccmplx& p) override;
    // The vertices as the shape moves them, the centre with them.
    void Scale(const Ccmplx& centre, const double& ratio) override;
    void Rotate(const Ccmplx& centre, const double& angle) override;
    void Reflect(const Ccmplx& a, const Ccmplx& b) override;
    void Translate(const Ccmplx& v) override;
    // With Ctrl (flag 8) the box's offset; otherwise across a side (an even
    // count: the copy mirrored edge to edge) or along one (an odd count).
    Ccmplx* GetArrowKeyVector(Ccmplx* out, int virtualKey, int flag) override;

    // Vertex i := p and the others rebuilt about the centre, counter-clockwise
    // from i; all at p when p is the centre.
    void PlaceVertex(const Ccmplx& p, int i);
    // The centre of the regular polygon on the side from vertex 0 to vertex 1.
    void UpdateCentre();
    // delta vertices more (fewer when negative), the centre and vertex 0
    // kept. With onlyFree only a polygon outside every scheme changes;
    // without it also one whose dependants are all variable lists. Never
    // below 3 vertices. Whether the count changed.
    bool ChangeVertexCount(int delta, bool onlyFree);
    // What an arrow key does to a selected regular polygon: Right and Left
    // add or take a vertex of a free polygon, Up and Down also of one that
    // only lists depend on; the polygon, its dependants and the command-line
    // bar are refreshed. Whether the count changed (false for another object
    // or key).
    static bool OnArrowKey(CMyObj* poly, int virtualKey);

    Ccmplx m_centre;
};

// Whether obj, a dependant of a regular polygon, lets its vertex count
// change: the text objects, above, say which lists do. Unbound, none does.
using RegPolyDependantTest = bool (*)(const CMyObj* obj);
void SetRegPolyDependantTest(RegPolyDependantTest test);
// Shows the setting of key with its current value in the command-line bar;
// the shell binds it. Unbound, nothing is shown.
using SettingShower = void (*)(const CString& key);
void SetRegPolySettingShower(SettingShower shower);
