/*
 * Builds the table of built-in signatures once and turns an entry into the text line shown to the
 * user. Each entry is one list of type codes with the result last, so the argument count is the
 * list's length less one. The order of registration fixes the dispatch indexes, which the routine
 * tables and the executor rely on. Keyword statements have no entry here, only a help line.
 */
#include "language/BuiltinTable.h"

#include "core/Vnt.h"
#include "language/TokenCodes.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

CNamedVarVec<CVec<int>> BuiltinTable;
CVec<CString> BuiltinHelpLines;

namespace {

// Display text only: no signature is read from these lines, so a change here does not change how a
// statement is parsed or run. The first line is a heading.
const char* const kHelpLines[] = {
    " **** SPECIAL HARDWIRED ****",
    "void   AddListElements( list, obj1,...,objk )",
    "list   BuildList( elm-1,...,elm-k )",
    "void   calc( expression )",
    "void   CopyAllData( objto, objfrom, selector )",
    "tool   CreateTool( tool-fun-name, stg1, ..., stgk )",
    "void   CreateTrans(  Trans , double isSing(point) )",
    "void   DependenceParameters( par-1,...,par-k )",
    "shape  GetLastObject()",
    "void   ObjectParameters(  par-1,...,par-k )",
    "void   plot( funName, nPts, 2*n doubles (intervals) )",
    "void   RelMasters( shape-1, ..., shape-k )",
    "void   SetDataEx( shape, int selector, parm-1,..., parm-k)",
    "void   SetListElm( list, int, object )",
    "void   SetMatrix( matrix, row-1 elems, ..., row-k elems)",
    "matrix SetMatrixInit( nrows, ncols, row-1 elems, ..., row-k elems)",
    "void   SetPointList( shape, int=k, point-1,...,point-k)",
    "void   StageDefines( stg-name, par-1, ..., par-k )",
    "void   StageSelects( stg-name, symbConst-1,..., symbConst-k )",
};

CString TypeName(int code) { return LoadResString(static_cast<UINT>(kFirstTypeName + code)); }

} // namespace

// Neither the name nor the codes are checked here, and a repeated name would still take up an
// index of its own.
void RegisterBuiltin(const char* name, std::initializer_list<int> types)
{
    CVec<int> codes;
    for (const int t : types)
        codes.Add(t);
    BuiltinTable.Add(CVar<CVec<int>>(name, codes));
}

void BuildBuiltinTable()
{
    // A second pass would append every entry again, under indexes that have no routine.
    if (!BuiltinTable.IsEmpty())
        return;
    // Short names keep each signature on one line. Some are not the initial of their type: S is an
    // object, T a string and G a stage. V as the last code means that the routine pushes no
    // result.
    constexpr int I = vntInt, D = vntDouble, P = vntPoint, S = vntObject, T = vntString, M = vntMatrix,
                  V = kTypeVoid, L = vntList, G = vntStage;
    // The position in this sequence is the index: AddGroupMember is 0, Angle 1, ApplyTrans 2. A
    // new line between Angle and ApplyTrans would move ApplyTrans to 3 and shift all that follow,
    // so the index constants used for registering routines must change with it.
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
    BuiltinHelpLines.RemoveAll();
    for (const char* line : kHelpLines)
        BuiltinHelpLines.Add(CString(line));
}

void FormatBuiltinSignature(const CVar<CVec<int>>& entry, CString& out)
{
    const CVec<int>& types = entry.m_value;
    const int n = types.GetCount();
    // Angle has the codes {P, P, P, D}, so n is 4: types[3] is the result, and types[0] to
    // types[2] are the arguments. An entry without codes gets a blank result type instead of a
    // read at index -1.
    out = (n > 0 ? TypeName(types[n - 1]) : CString()) + "   " + entry.m_name + "( ";
    // Stops one short of the end to leave out the result; with n of 0 or 1 nothing is added
    // between the brackets.
    for (int i = 0; i + 1 < n; ++i) {
        if (i > 0)
            out += ", ";
        out += TypeName(types[i]);
    }
    out += " )";
}
