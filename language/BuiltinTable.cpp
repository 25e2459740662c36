#include "language/BuiltinTable.h"

#include "core/Vnt.h"
#include "language/TokenCodes.h"

CNamedVarVec<CVec<int>> BuiltinTable;

void RegisterBuiltin(const char* name, std::initializer_list<int> types)
{
    CVec<int> codes;
    for (const int t : types)
        codes.Add(t);
    BuiltinTable.Add(CVar<CVec<int>>(name, codes));
}

void BuildBuiltinTable()
{
    if (!BuiltinTable.IsEmpty())
        return;
    constexpr int I = vntInt, D = vntDouble, P = vntPoint, S = vntObject, T = vntString, M = vntMatrix,
                  V = kTypeVoid, L = vntList, G = vntStage;
    RegisterBuiltin("AddGroupMember", {S, S, V});
    RegisterBuiltin("Angle", {P, P, P, D});
    RegisterBuiltin("ApplyTrans", {S, S, S, I, V});
    RegisterBuiltin("ArcLength", {S, P, D});
    RegisterBuiltin("Characteristic", {D, D, D, D});
    RegisterBuiltin("Clone", {S, S});
    RegisterBuiltin("Create", {I, S});
    RegisterBuiltin("CreateList", {I, L});
    RegisterBuiltin("CreateStage", {I, I, I, G});
    RegisterBuiltin("DepKind", {I, V});
    RegisterBuiltin("Distance", {P, P, D});
    RegisterBuiltin("Elmt", {M, I, I, D});
    RegisterBuiltin("EndScheme", {S, V});
    RegisterBuiltin("GetGroupMember", {S, I, S});
    RegisterBuiltin("GetGroupMemsCount", {S, I});
    RegisterBuiltin("GetListElm", {L, I, L});
    RegisterBuiltin("GetListElmsCount", {L, I});
    RegisterBuiltin("GetNumber", {S, D});
    RegisterBuiltin("GetNumPnts", {S, I});
    RegisterBuiltin("GetObjData", {S, I, L, V});
    RegisterBuiltin("GetPnt", {S, I, P});
    RegisterBuiltin("GetRelative", {P, P, P, P});
    RegisterBuiltin("HideObject", {S, I, V});
    RegisterBuiltin("LineIntersect", {P, P, P, P, P});
    RegisterBuiltin("LockScheme", {S, I, V});
    RegisterBuiltin("Max", {D, D, D});
    RegisterBuiltin("Min", {D, D, D});
    RegisterBuiltin("ObjKind", {S, I});
    RegisterBuiltin("Pnt", {D, D, P});
    RegisterBuiltin("Proj", {P, I, D});
    RegisterBuiltin("Projection", {S, P, P});
    RegisterBuiltin("Recalc", {S, V});
    RegisterBuiltin("Reflect", {P, P, P, P});
    RegisterBuiltin("Rotate", {P, D, P, P});
    RegisterBuiltin("SetColor", {S, I, I, I, V});
    RegisterBuiltin("SetColorFill", {S, I, I, I, V});
    RegisterBuiltin("SetDefineProgram", {S, T, T, I, I, V});
    RegisterBuiltin("SetDependProgram", {S, T, T, I, I, V});
    RegisterBuiltin("SetElmt", {M, I, I, D, V});
    RegisterBuiltin("SetEnclosing", {S, P, P, V});
    RegisterBuiltin("SetGap", {D, D});
    RegisterBuiltin("SetMatrixType", {I, I, M});
    RegisterBuiltin("SetObjData", {S, I, L, V});
    RegisterBuiltin("SetPnt", {S, I, P, V});
    RegisterBuiltin("SetPolygonDimension", {S, I, V});
    RegisterBuiltin("SetRelative", {P, P, P, P});
    RegisterBuiltin("SetStyle", {S, I, V});
    RegisterBuiltin("SetText", {S, T, V});
    RegisterBuiltin("SetThickness", {S, I, V});
    RegisterBuiltin("SetTransparent", {S, I, V});
    RegisterBuiltin("ShapeAngle", {S, I, D});
    RegisterBuiltin("SideLength", {S, I, D});
    RegisterBuiltin("StartScheme", {S, V});
    RegisterBuiltin("Translate", {S, P, V});
    RegisterBuiltin("UseFile", {S, T, V});
}
