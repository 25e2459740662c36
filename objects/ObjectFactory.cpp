/*
 * Turns a kind number into a live object by way of a shared table from kinds to runtime classes.
 * RegisterKindClasses fills that table from a fixed list of class names and has to run before
 * objects are made, since creation looks the class up there. CreateObjectInDrawing does the
 * central work: it finds the class, makes the instance, ties it to a drawing, then styles, places
 * and names it. The other creators by kind reach it through CreateObjectFromKind, which supplies
 * the active drawing, and then add their own steps such as setting points, joining the document or
 * repainting.
 */
#include "objects/ObjectFactory.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/KindIds.h"
#include "core/StandIn.h"
#include "objects/ActiveDrawing.h"
#include "objects/AutoNames.h"
#include "objects/DrawingBase.h"
#include "objects/MyObj.h"
#include "objects/ShapeObj.h"
#include "platform/Messages.h"
#include "platform/KeyState.h"
#include "platform/StringIds.h"

namespace {

// The table is a local static, built on the first call, so it exists even when a static
// initialiser elsewhere registers a class before main starts.
std::unordered_map<int, const CRuntimeClass*>& KindClasses()
{
    static std::unordered_map<int, const CRuntimeClass*> table;
    return table;
}

struct KindClassPair {
    int kind;
    const char* className;
};

// Every class here is a different class; a construction whose result is one
// of these objects makes it with the class's kind and records its own kind
// in the scheme.
constexpr KindClassPair kKindClassPairs[] = {
    {kScheme, "CScheme"},
    {kGroup, "CGroupObj"},
    {kMotor, "CMotionObj"},
    {kPoint, "CPointObj"},
    {kSegment, "CSeg"},
    {kHalfLine, "CHalfLine"},
    {kLine, "CLine"},
    {kAngle, "CAngle"},
    {kFixAngle, "CAngleFixed"},
    {kArrow, "CArrow"},
    {kSideMark, "CSideMark"},
    {kTriangle, "CTria"},
    {kOrTriangle, "CTriaOr"},
    {kIsTriangle, "CTriaIso"},
    {kFixTriangle, "CFixTria"},
    {kQuadrangle, "CQuad"},
    {kCirQuadrangle, "CCirQuad"},
    {kBicircular, "CBicircular"},
    {kCyclic, "CCyclic"},
    {kTrapezium, "CTrapez"},
    {kIsoTrapezium, "CIsoTrap"},
    {kParallelogram, "CPara"},
    {kRect, "CRecta"},
    {kRhombus, "CRhombus"},
    {kScreenRect, "CScrRect"},
    {kPoly, "CPoly"},
    {kCloPoly, "CPolyClos"},
    {kRegPolygon, "CRegPoly"},
    {kCyclicPoly, "CCyclicPoly"},
    {kConicPoly, "CConicPoly"},
    {kMultiPolygon, "CMultiPoly"},
    {kGeoLocus, "CGeoLocus"},
    {kEnvelope, "CEnvelope"},
    {kRegion, "CRegion"},
    {kPartition, "CPartition"},
    {kCircle, "CCircleObj"},
    {kArc, "CArcObj"},
    {kArcFixed, "CArcFixed"},
    {kArcYLine, "CArcYLine"},
    {kArcYSegment, "CArcYSeg"},
    {kArcMark, "CArcMark"},
    {kArcYHalfLine, "CArcYHalfLine"},
    {kCurve, "CCurve"},
    {kBezier, "CBezObj"},
    {kBezierQuad, "CBezQuad"},
    {kConic, "CConic"},
    {kEllipse, "CConicElli"},
    {kHyperbola, "CConicHype"},
    {kParabola, "CConicPara"},
    {kFunction, "CFunction"},
    {kZoomClip, "CZoomClip"},
    {kImplicit, "CImplicit"},
    {kAxes, "CAxes"},
    {kPictBMP, "CPict"},
    {kPictEMF, "CMetaObj"},
    {kText, "CTextObj"},
    {kListObject, "CMyList"},
    {kFormula, "CFormula"},
    {kHideCtrl, "CHideCtrl"},
    {kTextRotated, "CTextRotated"},
    {kPen, "CPenObj"},
    {kEnvelopePen, "CEnvelopePen"},
    {kDepTree, "CDepTree"},
    {kConicDegenerate, "CConicDege"},
    {kReflexion, "CTransRef"},
    {kTranslation, "CTransTrans"},
    {kRotation, "CTransRot"},
    {kSymmetry, "CTransSym"},
    {kHomothety, "CTransHom"},
    {kHomography, "CTransHomogr"},
    {kInversion, "CTransInver"},
    {kMoebius, "CTransMoeb"},
    {kSimilarity, "CSimilarity"},
    {kIsogonal, "CTransIsogonal"},
    {kIsotomic, "CTransIsotomic"},
    {kPerspectivity, "CTransPerspectivity"},
    {kIsogonalGeneral, "CTransIsogonalGeneral"},
    {kAffinity, "CTransAffinity"},
    {kAffineReflexion, "CTransAffineReflexion"},
    {kTranScript, "CTranScript"},
};

// With a count of 0 or less the points pointer is dropped, so callers may pass one that must not
// be read. The object is then placed at a default Ccmplx.
CMyObj* FactoryAt(int kind, const Ccmplx* points, int count)
{
    return CreateObjectFromKind(kind, count > 0 ? points : nullptr);
}

} // namespace

void RegisterKindClass(int kind, const CRuntimeClass* cls)
{
    // An explicit registration replaces an earlier class for the kind, while the bulk fill in
    // RegisterKindClasses gives way to what is already there.
    if (cls == nullptr)
        KindClasses().erase(kind);
    else
        KindClasses().insert_or_assign(kind, cls);
}

const CRuntimeClass* LookupKindClass(int kind)
{
    const auto found = KindClasses().find(kind);
    return found == KindClasses().end() ? nullptr : found->second;
}

void RegisterKindClasses()
{
    for (const KindClassPair& pair : kKindClassPairs) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(pair.className);
        // CreateFromRuntimeClass accepts only CMyObj results, so a class of another family is left
        // out here and its kind stays without an entry.
        if (cls != nullptr && cls->IsDerivedFrom(RUNTIME_CLASS(CMyObj)))
            KindClasses().try_emplace(pair.kind, cls);
    }
}

int KindClassPairCount() { return static_cast<int>(std::size(kKindClassPairs)); }

const char* KindClassName(int kind)
{
    // Searches the fixed list and not the table, so it answers before registration and for classes
    // that are not linked in.
    for (const KindClassPair& pair : kKindClassPairs)
        if (pair.kind == kind)
            return pair.className;
    return nullptr;
}

CMyObj* CreateFromRuntimeClass(const CRuntimeClass* cls)
{
    CObject* made = nullptr;
    if (cls != nullptr) {
        try {
            made = cls->CreateObject();
        } catch (...) {
            made = nullptr;
        }
    }
    // A null class, a throwing constructor and an object of another type all meet here as a null
    // obj. In the last case made is still set and has to be deleted; in the others the delete does
    // nothing.
    auto* obj = dynamic_cast<CMyObj*>(made);
    if (obj == nullptr) {
        delete made;
        ErrorOutOfMemory(kObjectNotMadeText);
    }
    return obj;
}

CMyObj* CreateObjectFromKind(int kind, const Ccmplx* point) { return CreateObjectInDrawing(kind, point, FindActiveDrawing()); }

CMyObj* CreateObjectInDrawing(int kind, const Ccmplx* point, CDrawingBase* doc)
{
    const CRuntimeClass* cls = LookupKindClass(kind);
    // The name matters only when the table has no class. A kind missing from both table and list
    // leaves className null and goes on to CreateFromRuntimeClass, which reports the failure.
    const char* className = cls == nullptr ? KindClassName(kind) : nullptr;
    if (className != nullptr && CRuntimeClass::FromName(className) == nullptr) {
        // A class named here but not linked into this program (the tests of
        // the lower layers link only their own classes) makes nothing.
        ShowMessage(CString(kNotAvailableText), MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    CMyObj* obj = CreateFromRuntimeClass(cls);
    if (obj == nullptr)
        return nullptr;
    // Tested after the instance is made, so a kind that cannot be made still shows its message
    // when there is no drawing.
    if (doc == nullptr) {
        delete obj;
        return nullptr;
    }
    // The drawing is set before the styling, placing and naming calls, so they work on an object
    // that already knows its owner.
    obj->m_doc = doc;
    try {
        obj->ApplyDefaultStyle();
        obj->SetAllPoints(point != nullptr ? *point : Ccmplx());
        obj->m_kind = kind;
        // The kind is stored before naming starts. The dispatcher lives only for this one
        // statement, so its whole effect comes from being constructed and destroyed.
        if (kind != kAxes)
            CNameDispatcher name(obj);
    } catch (...) {
        delete obj;
        ErrorOutOfMemory(kVerticesOutOfMemoryText);
        return nullptr;
    }
    return obj;
}

CMyObj* CreateObjectOfKind(int kind, const Ccmplx* point, int /*keyFlags*/)
{
    return CreateObjectFromKind(kind, point);
}

CMyObj* CreateShapeWithPoints(int kind, const Ccmplx* points, int count)
{
    CMyObj* obj = FactoryAt(kind, points, count);
    if (obj == nullptr)
        return nullptr;
    // Only a CShapeObj can grow. With 5 points and an object holding 3, a shape grows by 2 and
    // takes all 5, while another class keeps 3 and takes the first 3.
    if (count > obj->GetPointCount(0))
        if (auto* shape = dynamic_cast<CShapeObj*>(obj))
            shape->GrowPoints(count - obj->GetPointCount(0));
    // The count is asked again after growing, so the copy stays within both arrays whatever
    // GrowPoints achieved.
    const int n = std::min(count, obj->GetPointCount(0));
    for (int i = 0; i < n; ++i)
        obj->GetPoints(0)[i] = points[i];
    obj->AddToDocument();
    obj->RecalcExtent();
    obj->Update(false);
    return obj;
}

CMyObj* CreateObjectOfKindEx(int kind, int count, const Ccmplx* points, bool select)
{
    CMyObj* obj = FactoryAt(kind, points, count);
    if (obj == nullptr)
        return nullptr;
    // For a count of 0 points may be null: FactoryAt passes it on as null and SetPoints is
    // skipped.
    if (count > 0)
        obj->SetPoints(points, count);
    obj->RecalcExtent();
    obj->AddToDocument();
    if (select)
        obj->Select();
    obj->Update(false);
    return obj;
}

CMyObj* CreateShapeLike(int kind, CMyObj* model)
{
    if (model == nullptr)
        return nullptr;
    const int count = model->GetPointCount(0);
    // The model's points are copied first: asking the new object may not
    // change them, but the model's array may move when it is asked again.
    std::vector<Ccmplx> points(model->GetPoints(0), model->GetPoints(0) + std::max(count, 0));
    CMyObj* obj = FactoryAt(kind, points.data(), count);
    if (obj == nullptr)
        return nullptr;
    // Just these two kinds are grown beforehand: a model of 6 points and a new polygon of 3 give a
    // growth of 3. For other kinds SetPoints receives the full count whatever the object holds.
    if ((kind == kPoly || kind == kCloPoly) && obj->GetPointCount(0) < count)
        if (auto* shape = dynamic_cast<CShapeObj*>(obj))
            shape->GrowPoints(count - obj->GetPointCount(0));
    if (count > 0)
        obj->SetPoints(points.data(), count);
    return obj;
}

CMyObj* CreateObjectAndRefresh(int kind, const Ccmplx* point)
{
    CMyObj* obj = CreateObjectFromKind(kind, point);
    if (obj != nullptr)
        obj->Update(false);
    return obj;
}

bool CreateObjectsOfKind(int kind, const Ccmplx* point, int count, CObList& made, bool refresh)
{
    std::vector<CMyObj*> ours;
    // Drawing and flag are noted before the first object is added, because adding changes the flag
    // and the undo below has to restore the earlier state.
    CDrawingBase* active = FindActiveDrawing();
    const BOOL wasModified = active != nullptr ? active->IsModified() : FALSE;
    for (int i = 0; i < count; ++i) {
        CMyObj* obj = CreateObjectFromKind(kind, point);
        if (obj == nullptr) {
            // Undoes only this call's objects; entries that were in made beforehand stay. Each
            // leaves made before it is deleted, so the caller's list keeps no dangling pointer. If
            // the third of four fails, the first two are taken back.
            for (CMyObj* undo : ours) {
                if (POSITION pos = made.Find(undo))
                    made.RemoveAt(pos);
                // An object its live document holds is deleted through that document; one that is
                // not held there deletes itself.
                if (CDrawingBase::IsLiveDocument(undo->m_doc) && undo->m_doc->ContainsObject(undo))
                    undo->m_doc->DeleteObject(undo);
                else
                    undo->Delete();
            }
            // Adding marked the drawing modified; it is as it was again.
            if (!ours.empty() && CDrawingBase::IsLiveDocument(active) && active->IsModified() != wasModified)
                active->SetModifiedFlag(wasModified);
            return false;
        }
        ours.push_back(obj);
        if (refresh)
            obj->Update(false);
        made.AddTail(obj);
        obj->AddToDocument();
    }
    return true;
}

int SubstituteKind(int kind, int keyFlags)
{
    // Shift is tested first and wins when both keys are down: flags 12 (4 + 8) turn kTriangle into
    // kIsTriangle. For kParallelogram only Ctrl counts, so 12 gives kRect and 4 changes nothing.
    if (kind == kTriangle) {
        if ((keyFlags & kShiftFlag) != 0)
            return kIsTriangle;
        if ((keyFlags & kCtrlFlag) != 0)
            return kOrTriangle;
    }
    if (kind == kParallelogram && (keyFlags & kCtrlFlag) != 0)
        return kRect;
    return kind;
}
