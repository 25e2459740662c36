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

class CNode;
class CProgram;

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

// The transformations with singular points: an exact image where the class
// knows one, else the sampled image cut where the map has no image.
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
    // a multi-component curve cut where the map is singular. False, the
    // image as it was, when the exact image does not exist.
    bool MapObject(CMyObj* source, CMyObj** image) override;

    // Whether the map has no image at p; true for every point here, so a
    // plain singular map maps nothing.
    virtual bool IsSingular(const Ccmplx& p) const;
    virtual void UpdateCache();
    // The exact image of the figures the class knows; false here. A class
    // that knows the figure but finds no image for it returns true after
    // NoExactImage.
    virtual bool MapSpecial(CMyObj* source, CMyObj** image);
    // After a sampled image; nothing here.
    virtual void FinishMap(CMyObj* source, CMyObj** image);

protected:
    // The figure has no image now: MapObject reports failure and leaves it.
    void NoExactImage() { m_noExactImage = true; }
    // The vertices of the polygon source mapped into *image, made of kind
    // target first unless target is 0; no exact image when a vertex is
    // singular. True: the class knows the figure.
    bool MapPolygonVertices(CMyObj* source, CMyObj** image, int target);

private:
    bool m_noExactImage = false;
};

// The image of p under t; false, out untouched, when t is singular there or
// the image is not finite.
bool FiniteImageOf(CTrans* t, const Ccmplx& p, Ccmplx& out);
// The kind a polygon's image takes under a map that keeps lines: a
// triangle, a quadrangle, a closed polygon for a regular polygon's image
// (image is the image as it is); 0 for any other figure.
int PolygonImageKind(CMyObj* source, CMyObj* image);

// The maps with one pole: lines and circles through it become lines, the
// others circles. m_pole is cached, never stored.
class CTransHyper : public CTranSingular {
    DECLARE_SERIAL(CTransHyper)
public:
    CTransHyper();
    CTransHyper(const CTransHyper& src) = default;
    CMyObj* Clone() const override;
    bool IsSingular(const Ccmplx& p) const override;
    bool MapSpecial(CMyObj* source, CMyObj** image) override;

    // The exact images of a line and of a circle; false, the image as it
    // was, when the three image points that give a circle are collinear.
    static bool MapLine(CTrans* t, CMyObj* line, CMyObj** image, const Ccmplx& pole);
    static bool MapCircle(CTrans* t, CMyObj* circle, CMyObj** image, const Ccmplx& pole);

    Ccmplx m_pole;
};

// [0] centre O, [1] signed radius r: O + (r^2 / |z - O|^2)(z - O), and the
// point symmetry in O after it for r <= 0. The centre has no image.
class CTransInver : public CTransHyper {
    DECLARE_SERIAL(CTransInver)
public:
    CTransInver();
    CTransInver(const CTransInver& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    bool HasImage() const override;
    // The centre of the present values (also before the cache is made).
    bool IsSingular(const Ccmplx& p) const override;
    void UpdateCache() override;
    bool MapSpecial(CMyObj* source, CMyObj** image) override;
};

// [0] a, [1] b, [2] c, [3] d as points x + i y: (a z + b) / (c z + d). With
// a d - b c = 0 (or values that are not numbers) the map has no image.
class CTransMoeb : public CTransHyper {
    DECLARE_SERIAL(CTransMoeb)
public:
    CTransMoeb();
    CTransMoeb(const CTransMoeb& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    bool HasImage() const override;
    // The pole of the present values (also before the cache is made).
    bool IsSingular(const Ccmplx& p) const override;
    // The pole -d/c, or (1e10, 1e10) for c = 0.
    void UpdateCache() override;
    // a, b, c, d; false when one of them is not a finite point.
    bool GetCoefficients(Ccmplx out[4]) const;
};

// The projective maps of the matrix m_matrix (forward, 3 x 3, starting as
// the identity): lines stay lines, circles and conics become conics. The
// line the matrix sends to infinity has no image.
class CTransHomogr : public CTranSingular {
    DECLARE_SERIAL(CTransHomogr)
public:
    CTransHomogr();
    CTransHomogr(const CTransHomogr& src) = default;
    CMyObj* Clone() const override;
    // flag < 0 maps in as a direction; an image at infinity is left
    // undivided.
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    bool HasImage() const override;
    bool IsSingular(const Ccmplx& p) const override;
    // A string first: the label style; otherwise the nine entries row by row.
    void SetMatrixParameters(const CVec<CVnt>& values) override;
    bool MapSpecial(CMyObj* source, CMyObj** image) override;
};

#define KVL_HOMOGRAPHY_CLASS(Name, Base)                                                                     \
    class Name : public Base {                                                                               \
        DECLARE_SERIAL(Name)                                                                                 \
    public:                                                                                                  \
        Name() = default;                                                                                    \
        Name(const Name& src) = default;                                                                     \
        CMyObj* Clone() const override;                                                                      \
    };
KVL_HOMOGRAPHY_CLASS(CTransPerspectivity, CTransHomogr)
KVL_HOMOGRAPHY_CLASS(CTransAffinity, CTransHomogr)
KVL_HOMOGRAPHY_CLASS(CTransAffineReflexion, CTransAffinity)
#undef KVL_HOMOGRAPHY_CLASS

// The conjugations of the triangle of the first master of the
// transformation's record: lines go to conics through the vertices and
// conics through the vertices to lines. The vertices and the side lines
// have no image.
class CTransTria : public CTranSingular {
    DECLARE_SERIAL(CTransTria)
public:
    CTransTria();
    CTransTria(const CTransTria& src) = default;
    CMyObj* Clone() const override;
    bool HasImage() const override;
    bool IsSingular(const Ccmplx& p) const override;
    bool MapSpecial(CMyObj* source, CMyObj** image) override;
    // The line through the conjugation's line map; the image as it was when
    // the result is no line.
    void MapLineAsLine(CMyObj* line, CMyObj** image);

    Ccmplx m_triangle[3];

protected:
    // The first three points of the first master of the own record; false,
    // the triangle as it was, without one.
    bool ReadTriangle();
    // The image under the isoconjugation of m_matrix; false when there is none.
    bool ConjugateByMatrix(const Ccmplx& in, Ccmplx* out) const;
};

// m_matrix = [A B C] diag(a, b, c): (a^2/u : b^2/v : c^2/w).
class CTransIsogonal : public CTransTria {
    DECLARE_SERIAL(CTransIsogonal)
public:
    CTransIsogonal();
    CTransIsogonal(const CTransIsogonal& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    void UpdateCache() override;
};

// (1/u : 1/v : 1/w).
class CTransIsotomic : public CTransTria {
    DECLARE_SERIAL(CTransIsotomic)
public:
    CTransIsotomic() = default;
    CTransIsotomic(const CTransIsotomic& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    void UpdateCache() override;
};

// m_matrix = [A B C] diag(q), q = [A B C]^-1 (P, 1), P the first point of
// the last master: the isoconjugation that fixes P.
class CTransIsogonalGeneral : public CTransTria {
    DECLARE_SERIAL(CTransIsogonalGeneral)
public:
    CTransIsogonalGeneral();
    CTransIsogonalGeneral(const CTransIsogonalGeneral& src) = default;
    CMyObj* Clone() const override;
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    void UpdateCache() override;
};

// A map written as a function of a user program (one point in, a point
// out), with an optional test function of the same program (one point in,
// an int out, not 0 where the map has no image). The program belongs to
// the program registry; the map counts as one of its users. Functions are
// numbered by their node in the program's tables and looked up again at
// each use, so a program compiled anew never leaves a stale function. Its
// figures are always sampled, point by point (TransScript.cpp).
class CTranScript : public CTranSingular {
    DECLARE_SERIAL(CTranScript)
public:
    CTranScript() = default;
    CTranScript(const CTranScript& src);
    CTranScript& operator=(const CTranScript&) = delete;
    ~CTranScript() override;

    // The transformation's record, then the program's name and text, both
    // function numbers and (from version 4 on) the joined text. Loading finds
    // or makes the program in the registry and compiles it when needed; a
    // program that cannot be had leaves the map without function.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    CProgram* GetProgram() const override;
    // The program and its map function; the third value is the test
    // function's number (-1: none).
    void SetProgram(CProgram* program, int functionIndex, int extra) override;
    // For a free map, the statement binding it to its program's file, which
    // the code writer keeps; nothing when the writer keeps no file.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    // False, the image where it was, for a singular point or without a map
    // function.
    bool MapPointObject(CMyObj* source, CMyObj** image, int flag) override;
    // The sampled image as an empty curve filled point by point.
    bool MapObject(CMyObj* source, CMyObj** image) override;
    // *out := the map function's value at in; unchanged when there is none.
    void Apply(const Ccmplx& in, Ccmplx* out, int flag) override;
    bool HasImage() const override;
    // True where the test function is not 0, and where the map function has
    // no value (none, or a run-time error).
    bool IsSingular(const Ccmplx& p) const override;

    // Binds the program (retained) and both functions.
    void Bind(CProgram* program, int transformIndex, int testIndex);

    CProgram* m_program = nullptr;
    const CNode* m_transformNode = nullptr;
    int m_transformIndex = -1;
    const CNode* m_testNode = nullptr;
    int m_testIndex = -1;

private:
    void UseProgram(CProgram* program);
    // The functions of the current tables; false without a map function.
    bool ResolveFunctions() const;
    // The map function's value at p, the last one kept; false without one.
    bool Evaluate(const Ccmplx& p, Ccmplx& out) const;

    mutable bool m_haveLast = false;
    mutable Ccmplx m_lastIn;
    mutable Ccmplx m_lastOut;
};

// A new scripted map at the origin named after its kind (not yet in the
// document), bound to the program and the functions; null when it cannot
// be made.
CTranScript* CreateScriptTransform(CProgram* program, const CNode* transformNode, int transformIndex,
                                   const CNode* testNode, int testIndex);

// With coef = (A, B, C): the roots of A z^2 + B z + C = 0 into out; 1 when
// they coincide within rounding (both outputs the double root), 2
// otherwise, 0 (nothing written) for A = 0, values that are not numbers or
// roots beyond what a double holds.
int SolveComplexQuadratic(const Ccmplx coef[3], Ccmplx out[2]);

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
// The transformation obj becomes the current one of the active drawing, when
// that drawing holds it; true when it did. No tool is chosen.
bool MakeTransformCurrent(CMyObj* obj);
// The transformations of the active drawing, in drawing order.
void CollectTransforms(CObList& list);
// For a tool that applies the current transformation and finds none: a
// message that names the drawing's newest transformation as the one to
// activate first, or says that the drawing has none yet.
void TellWhichTransformToActivate();
// The kind's display name, then "-", the first master's name and "_" for a
// constructed transformation.
void FormatTransformMenuText(CString& out, CMyObj* obj);

// The tool table chooses the tool of a command; the tools bind it at
// start-up. Unbound no tool is chosen.
using ToolCommandSelector = void (*)(int command);
void SetToolCommandSelector(ToolCommandSelector selector);
