#pragma once
// Transformations: objects that map points and figures. On the sheet a
// transformation is only a framed label showing its name; its box (m_a the
// anchor) is fitted to the name at every drawing. It holds its defining
// values, its homogeneous matrix where its class uses one, two stored flags
// and the label's text style. One transformation of a drawing can be the
// current one, which the image tools apply.
#include "core/Cmplx.h"
#include "core/Matrix.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"
#include "objects/TextStyle.h"
#include "platform/ObList.h"

class CTrans : public CMyObj {
    DECLARE_SERIAL(CTrans)

public:
    CTrans();
    CTrans(const CTrans& src);
    CTrans& operator=(const CTrans& src) = delete;
    // Leaves its document without a current transformation when it was it.
    ~CTrans() override;

    // The object's record, the flags (WORD), the values, the matrix and the
    // label style (read from files of version 9 on; older labels take the
    // default label style).
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The label at (3.5 u, 0) to its right by u, 0.4 u down (u the unit).
    void SetAllPoints(const Ccmplx& p) override;
    // For a free transformation: its values or its matrix, then the label
    // style where it differs from the default label style.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // The label as text boxes are shown.
    CRect* GetScreenRect(CRect* out) override;
    CRect* GetBoundingRect(CRect* out) override;
    // The label fitted to the name, framed, the name centred in it.
    void Draw(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    // 0 inside the label, -1 outside; a transformation has no grip or vertex.
    int HitTest(const Ccmplx& p, int tolerance) override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;
    // kRect, kName; kTransformPa: a copy of the values; kTransformMa: a copy
    // of the matrix as one value (none without a matrix).
    void GetValues(int selector, CVec<CVnt>& out) override;
    // The selector in[1]: kRect, kName; kTransformPa: the values present
    // take in[2], in[3], ... as far as in reaches; kTransformMa: the matrix
    // in[2] when this one has a matrix.
    void SetValues(CVec<CVnt>& in) override;
    void CopyFrom(CMyObj* other, int selector) override;
    // The statement "ObjectParameters" on a transformation.
    void SetParameters(CVec<CVnt>& values) override;
    using CMyObj::SetParameters;

    // --- The slots of transformations.
    virtual bool MapPoints(CMyObj* source, CMyObj** image);
    virtual bool MapComponents(CMyObj* source, CMyObj** image);
    // The values become a copy of values.
    virtual void SetParameters(const CVec<CVnt>& values);
    virtual void SetMatrixParameters(const CVec<CVnt>& values);
    virtual bool MapPointObject(CMyObj* source, CMyObj** image, int flag);
    virtual bool MapObject(CMyObj* source, CMyObj** image);
    // *out := the image of in; the base leaves it as the caller set it.
    virtual void Apply(const Ccmplx& in, Ccmplx* out, int flag);
    // m_matrix := the matrix of the inverse map, where the class has one.
    virtual void UpdateFromParameters();
    // False when the values give no map at all (a mirror line of two equal
    // points); nothing is mapped then.
    virtual bool HasImage() const;
    // False when the map has no inverse (a ratio of zero).
    virtual bool IsInvertible() const;

    // *image := the image of source, the one entry for mapping any figure:
    // a point object (kind 31) through MapPointObject, anything else through
    // MapObject; the image may be replaced by an object of another class
    // (read *image again). flag is the sign the image construction carries.
    // False, the image as it was, when the map has no image of it.
    bool Map(CMyObj* source, CMyObj** image, int flag);
    // A conic image by the matrix of the inverse map, for the similarities
    // (kinds 2002 to 2006 and 2012); false, nothing changed, for other maps
    // and for a map without inverse.
    bool MapConicByMatrix(CMyObj* source, CMyObj** image);

    // The name := the kind's Greek name, "_", the name; with an active
    // drawing view the label is placed at `at`, fitted and drawn.
    void NameAfterKind(int kind, const Ccmplx& at);
    // 0 without an active drawing view; else the name and the label change.
    int SetNameAndLabel(const CString& text);
    // Becomes its document's current transformation.
    void MakeCurrent();

    // The point source moved by the transformation's value at it, or every
    // point of the image moved so from the source's.
    bool ApplyAsVectorField(CMyObj* source, CMyObj** image);
    // Right-hand sides of the differential equations of the field.
    void EvalFirstOrder(const double in[2], double out[2]);
    void EvalScalarSecondOrder(const double in[2], double out[2]);
    void EvalSecondOrder(const double in[4], double out[4]);

    CVec<CVnt> m_params;
    TMatrix<double> m_matrix;
    BYTE m_flag1 = 1;
    BYTE m_flag2 = 1;
    CTextStyle m_labelStyle;

protected:
    // A copy of this transformation in the document's slot for the copy of
    // its current transformation, when this is it.
    CMyObj* NoteCopy(CMyObj* copy) const;
};

// The classes of the transformation kinds with singular points, with the
// values and matrix each starts with. How each maps points and figures
// comes with the transformations themselves; until then each one is a
// singular map without points.
//
// KVL_STANDIN: the inversions, projective maps and scripted maps replace these bodies.
#define KVL_TRANS_CLASS(Name, Base)                                                                          \
    class Name : public Base {                                                                               \
        DECLARE_SERIAL(Name)                                                                                 \
    public:                                                                                                  \
        Name();                                                                                              \
        Name(const Name& src) = default;                                                                     \
        CMyObj* Clone() const override;                                                                      \
    };

class CTranSingular : public CTrans {
    DECLARE_SERIAL(CTranSingular)

public:
    CTranSingular() = default;
    CTranSingular(const CTranSingular& src) = default;
    CMyObj* Clone() const override;
    // The values, then the cached data.
    void SetParameters(const CVec<CVnt>& values) override;
    using CTrans::SetParameters;

    // A point without image keeps its image where it was (false).
    bool MapPointObject(CMyObj* source, CMyObj** image, int flag) override;
    // The exact image when the class knows one, else the sampled image as
    // a multi-component curve cut where the map is singular.
    bool MapObject(CMyObj* source, CMyObj** image) override;

    // Whether the map has no image at p; true for every point here, so a
    // plain singular map maps nothing.
    virtual bool IsSingular(const Ccmplx& p) const;
    virtual void UpdateCache();
    // The exact image of the figures the class knows; false here.
    virtual bool MapSpecial(CMyObj* source, CMyObj** image);
    // After a sampled image; nothing here.
    virtual void FinishMap(CMyObj* source, CMyObj** image);
};

KVL_TRANS_CLASS(CTransHyper, CTranSingular)
KVL_TRANS_CLASS(CTransInver, CTransHyper)
KVL_TRANS_CLASS(CTransMoeb, CTransHyper)
KVL_TRANS_CLASS(CTransHomogr, CTranSingular)
KVL_TRANS_CLASS(CTransPerspectivity, CTransHomogr)
KVL_TRANS_CLASS(CTransAffinity, CTransHomogr)
KVL_TRANS_CLASS(CTransAffineReflexion, CTransAffinity)
KVL_TRANS_CLASS(CTransTria, CTranSingular)
KVL_TRANS_CLASS(CTransIsogonal, CTransTria)
KVL_TRANS_CLASS(CTransIsotomic, CTransTria)
KVL_TRANS_CLASS(CTransIsogonalGeneral, CTransTria)
KVL_TRANS_CLASS(CTranScript, CTranSingular)

#undef KVL_TRANS_CLASS

// The maps of the whole plane (TransSimilarities.cpp): values in m_params,
// points as point values and numbers as reals, angles in radians.
// [0] vector v: in + v.
class CTransTrans : public CTrans {
    DECLARE_SERIAL(CTransTrans)
public:
    CTransTrans();
    CTransTrans(const CTransTrans& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    void UpdateFromParameters() override;
};

// [0] centre c, [1] angle t: in turned about c by t.
class CTransRot : public CTrans {
    DECLARE_SERIAL(CTransRot)
public:
    CTransRot();
    CTransRot(const CTransRot& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    void UpdateFromParameters() override;
};

// [0] A, [1] B: the mirror image in the line AB.
class CTransRef : public CTrans {
    DECLARE_SERIAL(CTransRef)
public:
    CTransRef();
    CTransRef(const CTransRef& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    void UpdateFromParameters() override;
    bool HasImage() const override;
    bool IsInvertible() const override;
};

// [0] centre c: 2c - in.
class CTransSym : public CTrans {
    DECLARE_SERIAL(CTransSym)
public:
    CTransSym();
    CTransSym(const CTransSym& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    void UpdateFromParameters() override;
};

// [0] centre c, [1] ratio k: c + k (in - c).
class CTransHom : public CTrans {
    DECLARE_SERIAL(CTransHom)
public:
    CTransHom();
    CTransHom(const CTransHom& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    // Nothing for a ratio of zero.
    void UpdateFromParameters() override;
    bool IsInvertible() const override;
};

// [0] centre c, [1] angle t, [2] ratio k: turned about c by t, then the
// homothety about c.
class CSimilarity : public CTrans {
    DECLARE_SERIAL(CSimilarity)
public:
    CSimilarity();
    CSimilarity(const CSimilarity& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    // Nothing for a ratio of zero.
    void UpdateFromParameters() override;
    bool IsInvertible() const override;
};

// Kinds 2002, 2003, 2004, 2005, 2006 and 2012: the maps that keep circles.
bool IsSimilarityTransform(CTrans* t);
// out[i] := the image of the circle's point 1 turned about its centre by
// i 2 pi / n, i = 0 .. n - 1.
void MapCirclePoints(CTrans* t, CMyObj* circle, Ccmplx out[], int n);
// out[k] := the image of A + k (B - A), A and B the line's first points.
void MapLinePoints(CTrans* t, CMyObj* line, Ccmplx out[], int n);

// A transformation of the kind made by the factory, named after its kind at
// `at`; not in the document. Null when none can be made or the kind's class
// is not a transformation.
CTrans* CreateTransform(int kind, const Ccmplx& at);
// The active drawing's current transformation; null without one.
CTrans* GetCurrentTransform();
// For a transformation (kinds 2002 to 2201) true; when the active drawing
// holds it, it becomes current and the image tool (or with kind 63 the
// vector-field tool) is chosen.
bool ActivateTransform(CMyObj* obj, int kind);
// The transformations of the active drawing, in drawing order.
void CollectTransforms(CObList& list);
// The kind's display name, then "-", the first master's name and "_" for a
// constructed transformation.
void FormatTransformMenuText(CString& out, CMyObj* obj);

// The tool table chooses the tool of a command; the tools bind it at
// start-up. Unbound no tool is chosen.
using ToolCommandSelector = void (*)(int command);
void SetToolCommandSelector(ToolCommandSelector selector);
