/*
 * Binds kind ids to the MFC runtime classes of the figures through RegisterKindClass.
 * RegisterFigureClasses runs the whole set by calling one function per family, and each family
 * function hands over its own pairs of id and class. No figure is made here, since RUNTIME_CLASS
 * yields only the address of a class's static descriptor. Each kind constant and each class is
 * named once, so the pairs are one to one.
 */
#include "figures/FigureClasses.h"

#include "core/KindIds.h"
#include "figures/Angle.h"
#include "figures/Arc.h"
#include "figures/ArcMark.h"
#include "figures/Arrow.h"
#include "figures/Conic.h"
#include "figures/Line.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/Quad.h"
#include "figures/Region.h"
#include "figures/RegularPoly.h"
#include "figures/SideMark.h"
#include "figures/Trans.h"
#include "figures/Triangle.h"
#include "figures/ZoomClip.h"
#include "objects/ObjectFactory.h"

void RegisterCircleFamily()
{
    // SplitSingularConic asks the factory for objects of kind kPoint, bound here, and of kLine,
    // bound in RegisterLineFamily.
    RegisterKindClass(kPoint, RUNTIME_CLASS(CPointObj));
    RegisterKindClass(kCircle, RUNTIME_CLASS(CCircleObj));
    RegisterKindClass(kArc, RUNTIME_CLASS(CArcObj));
    RegisterKindClass(kArcFixed, RUNTIME_CLASS(CArcFixed));
    RegisterKindClass(kArcYLine, RUNTIME_CLASS(CArcYLine));
    RegisterKindClass(kArcYSegment, RUNTIME_CLASS(CArcYSeg));
    RegisterKindClass(kArcYHalfLine, RUNTIME_CLASS(CArcYHalfLine));
    RegisterKindClass(kArcMark, RUNTIME_CLASS(CArcMark));
}

void RegisterPolygonFamily()
{
    RegisterKindClass(kPoly, RUNTIME_CLASS(CPoly));
    RegisterKindClass(kCloPoly, RUNTIME_CLASS(CPolyClos));
    RegisterKindClass(kCyclicPoly, RUNTIME_CLASS(CCyclicPoly));
    // This kind is bound with the polygons and not in RegisterConicFamily, so a change that
    // concerns conics has to look at both functions.
    RegisterKindClass(kConicPoly, RUNTIME_CLASS(CConicPoly));
    RegisterKindClass(kRegPolygon, RUNTIME_CLASS(CRegPoly));
    RegisterKindClass(kAngle, RUNTIME_CLASS(CAngle));
    RegisterKindClass(kFixAngle, RUNTIME_CLASS(CAngleFixed));
    RegisterKindClass(kArrow, RUNTIME_CLASS(CArrow));
    RegisterKindClass(kQuadrangle, RUNTIME_CLASS(CQuad));
    RegisterKindClass(kSideMark, RUNTIME_CLASS(CSideMark));
    RegisterKindClass(kRegion, RUNTIME_CLASS(CRegion));
    RegisterKindClass(kPartition, RUNTIME_CLASS(CPartition));
}

void RegisterLineFamily()
{
    RegisterKindClass(kSegment, RUNTIME_CLASS(CSeg));
    RegisterKindClass(kHalfLine, RUNTIME_CLASS(CHalfLine));
    RegisterKindClass(kLine, RUNTIME_CLASS(CLine));
}

void RegisterTriangleFamily()
{
    RegisterKindClass(kTriangle, RUNTIME_CLASS(CTria));
    RegisterKindClass(kOrTriangle, RUNTIME_CLASS(CTriaOr));
    RegisterKindClass(kIsTriangle, RUNTIME_CLASS(CTriaIso));
    RegisterKindClass(kFixTriangle, RUNTIME_CLASS(CFixTria));
}

void RegisterMultiPolyFamily() { RegisterKindClass(kMultiPolygon, RUNTIME_CLASS(CMultiPoly)); }

void RegisterZoomClipClass() { RegisterKindClass(kZoomClip, RUNTIME_CLASS(CZoomClip)); }

void RegisterConicFamily()
{
    RegisterKindClass(kConic, RUNTIME_CLASS(CConic));
    // A derived class needs its own MFC runtime declaration: RUNTIME_CLASS names a static member
    // made from the class's own name, so it does not compile on the strength of the base's.
    RegisterKindClass(kEllipse, RUNTIME_CLASS(CConicElli));
    RegisterKindClass(kHyperbola, RUNTIME_CLASS(CConicHype));
    RegisterKindClass(kParabola, RUNTIME_CLASS(CConicPara));
    RegisterKindClass(kConicDegenerate, RUNTIME_CLASS(CConicDege));
}

void RegisterTransformFamily()
{
    RegisterKindClass(kReflexion, RUNTIME_CLASS(CTransRef));
    RegisterKindClass(kTranslation, RUNTIME_CLASS(CTransTrans));
    RegisterKindClass(kRotation, RUNTIME_CLASS(CTransRot));
    RegisterKindClass(kSymmetry, RUNTIME_CLASS(CTransSym));
    // Every descriptor has the same type, so the compiler cannot catch a wrong pairing: exchanging
    // CTransHom here with CTransHomogr on the next line would still build.
    RegisterKindClass(kHomothety, RUNTIME_CLASS(CTransHom));
    RegisterKindClass(kHomography, RUNTIME_CLASS(CTransHomogr));
    RegisterKindClass(kInversion, RUNTIME_CLASS(CTransInver));
    RegisterKindClass(kMoebius, RUNTIME_CLASS(CTransMoeb));
    RegisterKindClass(kSimilarity, RUNTIME_CLASS(CSimilarity));
    RegisterKindClass(kIsogonal, RUNTIME_CLASS(CTransIsogonal));
    RegisterKindClass(kIsotomic, RUNTIME_CLASS(CTransIsotomic));
    RegisterKindClass(kPerspectivity, RUNTIME_CLASS(CTransPerspectivity));
    RegisterKindClass(kIsogonalGeneral, RUNTIME_CLASS(CTransIsogonalGeneral));
    RegisterKindClass(kAffinity, RUNTIME_CLASS(CTransAffinity));
    RegisterKindClass(kAffineReflexion, RUNTIME_CLASS(CTransAffineReflexion));
    RegisterKindClass(kTranScript, RUNTIME_CLASS(CTranScript));
}

// A new family function has to be called from here too, or its kinds stay unbound when this
// returns. The families share no kind constant.
void RegisterFigureClasses()
{
    RegisterCircleFamily();
    RegisterPolygonFamily();
    RegisterLineFamily();
    RegisterTriangleFamily();
    RegisterMultiPolyFamily();
    RegisterConicFamily();
    RegisterTransformFamily();
    RegisterZoomClipClass();
}
