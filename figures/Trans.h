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
    virtual void UpdateFromParameters();

    // image := the image of source: a point object (kind 31) moved to the
    // image of its point, any other object takes the image of each of its
    // points. The image's box is recomputed.
    //
    // KVL_STANDIN: the mapping of every kind of figure replaces this one.
    void Map(CMyObj* source, CMyObj* image, int flag);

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

// The classes of the transformation kinds, with the values and matrix each
// starts with. How each maps points and figures comes with the
// transformations themselves; until then every one maps as the base.
//
// KVL_STANDIN: the isometries, similarities, inversions, projective maps and scripted maps replace these bodies.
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

    // Whether the map has no image at p.
    virtual bool IsSingular(const Ccmplx& p) const;
    virtual void UpdateCache();
};

KVL_TRANS_CLASS(CTransTrans, CTrans)
KVL_TRANS_CLASS(CTransRot, CTrans)
KVL_TRANS_CLASS(CTransRef, CTrans)
KVL_TRANS_CLASS(CTransSym, CTrans)
KVL_TRANS_CLASS(CTransHom, CTrans)
KVL_TRANS_CLASS(CSimilarity, CTrans)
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
