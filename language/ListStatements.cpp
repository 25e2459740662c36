// The keyword statements that fill point lists, matrices and lists, copy
// data between objects and make scripted transformations.
#include <cstdint>
#include <vector>

#include "core/KindIds.h"
#include "core/Matrix.h"
#include "figures/Arc.h"
#include "figures/Curves.h"
#include "figures/MultiPoly.h"
#include "figures/Poly.h"
#include "kinds/ObjectOrTransform.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinSupport.h"
#include "language/Node.h"
#include "language/ProgramTables.h"
#include "language/TokenCodes.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectFactory.h"
#include "objects/ShapeObj.h"

namespace builtins {

namespace {

using execerr::kBadParameterOrder;
using execerr::kListNotSet;

// The most points one statement may give an object.
constexpr int kMaxPoints = 1000000;

// The statement's values are the object, the count k, then k points. Storage is first made to fit
// k in the way the object's class needs, then the points are written and the derived data
// refreshed.
void ExecSetPointList(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    if (values.IsEmpty())
        Raise(ex, execerr::kInvalidObject, execerr::kObjectDeleted);
    CMyObj* obj = RequireLiveObject(ex, values[0], execerr::kObjectDeleted);
    // A missing count becomes -1, which the range test below refuses. With an object, the count 3
    // and three points there are 5 values, and 5 - 2 matches k.
    const int k = values.GetCount() > 1 ? IntOf(values[1]) : -1;
    // The count must be that of the points given.
    if (k < 0 || k > kMaxPoints || k != values.GetCount() - 2)
        Raise(ex, execerr::kInvalidObject, execerr::kBadIndexValues);
    const int kind = obj->m_kind;
    // A CPoly gets exactly k points, whereas a CBezObj is only ever grown: one with 7 points that
    // is given 4 keeps its last three as they were.
    if (auto* poly = dynamic_cast<CPoly*>(obj)) {
        poly->SetPointCount(k);
    } else if (auto* bezier = dynamic_cast<CBezObj*>(obj)) {
        if (bezier->GetPointCount(0) < k)
            bezier->GrowPoints(k - bezier->GetPointCount(0));
    } else if (kind == kSideMark || kind == kRegPolygon || kind == kArcMark) {
        if (auto* shape = dynamic_cast<CShapeObj*>(obj))
            shape->NewPointArray(k);
    } else if (kind == kMultiPolygon || kind == kImplicit) {
        if (auto* multi = dynamic_cast<CMultiPoly*>(obj)) {
            // The old components go and a single one with k points takes their place. The zeros
            // are placeholders that the loop further down overwrites.
            multi->RemoveAllCompos();
            std::vector<Ccmplx> zeros(static_cast<size_t>(k));
            multi->AddCompoFromPoints(zeros.data(), k, 0);
        }
    }
    // Objects that no branch above resizes arrive here with the points they had. This test keeps
    // the loop below from writing past the end for them, and also for a cast that failed.
    if (obj->GetPointCount(0) < k)
        Raise(ex, execerr::kInvalidObject, execerr::kBadIndexValues);
    for (int i = 0; i < k; ++i)
        obj->SetPoint(i, PointOf(values[i + 2]));
    // The kind is tested as well as the class, so a CArcObj of another kind is left out. The
    // update has to follow the loop, once the new points are stored.
    if (auto* arc = dynamic_cast<CArcObj*>(obj); arc != nullptr && kind == kArc)
        arc->UpdateFromEndPoints();
    obj->RecalcExtent();
}

// The caller must have checked that values holds rows * cols entries from first on, as nothing is
// tested here. For a 2 x 3 matrix with first = 1, element (1, 0) comes from values[4].
void FillRowByRow(TMatrix<double>& m, const CVec<CVnt>& values, int first)
{
    int k = first;
    for (int i = 0; i < m.GetRows(); ++i)
        for (int j = 0; j < m.GetCols(); ++j)
            m(i, j) = RealOf(values[k++]);
}

// Fills an existing matrix in place: values[0] is the matrix and the rest are its elements, row by
// row. The size stays as it is, so the number of elements must match it exactly.
void ExecSetMatrix(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    TMatrix<double>* m = values.IsEmpty() ? nullptr : values[0].GetMatrix();
    // The product is formed in 64 bits so that large dimensions cannot overflow. A 2 x 3 matrix
    // needs 7 values, the matrix itself included.
    if (m == nullptr ||
        static_cast<long long>(m->GetRows()) * m->GetCols() != static_cast<long long>(values.GetCount()) - 1)
        Raise(ex, execerr::kBadMatrix, execerr::kBadMatrixSize);
    FillRowByRow(*m, values, 1);
}

// Takes the row count, the column count and then the elements, and leaves a new matrix on the
// executor's stack instead of changing an existing one.
void ExecSetMatrixInit(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    if (values.GetCount() < 2)
        Raise(ex, execerr::kBadMatrix, execerr::kBadMatrixSize);
    const int rows = IntOf(values[0]), cols = IntOf(values[1]);
    // Signs are tested separately because two negative dimensions have a positive product: -2 and
    // -3 would otherwise pass with six elements.
    if (rows < 0 || cols < 0 ||
        static_cast<long long>(rows) * cols != static_cast<long long>(values.GetCount()) - 2)
        Raise(ex, execerr::kBadMatrix, execerr::kBadMatrixSize);
    TMatrix<double> m = NewMatrix(ex, rows, cols);
    FillRowByRow(m, values, 2);
    ex.Push(CVnt(m));
}

void ExecBuildList(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    // The length is checked and the work charged before the first element is copied.
    RequireListLength(ex, values.GetCount());
    ex.Charge(values.GetCount());
    CVnt list = CVnt::MakeList();
    for (int i = 0; i < values.GetCount(); ++i)
        AppendToList(ex, *list.GetList(), CopyValue(ex, values[i]));
    ex.Push(list);
}

// Takes the list, a zero-based index and the new value, exactly three values in all. The element
// is replaced inside the list that values[0] refers to.
void ExecSetListElm(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    CVec<CVnt>* list = values.GetCount() == 3 ? values[0].GetList() : nullptr;
    if (list == nullptr)
        Raise(ex, kListNotSet, kBadParameterOrder);
    // An index that is not an int leaves the list unchanged without an error, while an int outside
    // the list raises one.
    if (values[1].GetType() != vntInt)
        return;
    const int i = values[1].GetInt();
    if (i < 0 || i >= list->GetCount())
        Raise(ex, kListNotSet, kBadParameterOrder);
    (*list)[i] = CopyValue(ex, values[2]);
}

void ExecAddListElements(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    CVec<CVnt>* list = values.GetCount() >= 3 ? values[0].GetList() : nullptr;
    if (list == nullptr)
        Raise(ex, kListNotSet, kBadParameterOrder);
    // The sum is widened to 64 bits before the check. A list of 10 elements and a statement with 4
    // values, the first being the list, give 10 + 4 - 1 = 13.
    RequireListLength(ex, static_cast<std::int64_t>(list->GetCount()) + values.GetCount() - 1);
    ex.Charge(values.GetCount() - 1);
    for (int i = 1; i < values.GetCount(); ++i)
        AppendToList(ex, *list, CopyValue(ex, values[i]));
}

// Copies the second value's content into the first, which must have the same type. A third value
// is required for every type, but only the object case reads it and hands it to CopyFrom.
void ExecCopyAllData(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    if (values.GetCount() < 3 || values[0].GetType() != values[1].GetType())
        Raise(ex, kListNotSet, kBadParameterOrder);
    const CVnt& to = values[0];
    const CVnt& from = values[1];
    switch (to.GetType()) {
    case vntObject: {
        CMyObj* target = RequireLiveObject(ex, to, execerr::kObjectDeleted);
        CMyObj* source = RequireLiveObject(ex, from, execerr::kObjectDeleted);
        target->CopyFrom(source, IntOf(values[2]));
        return;
    }
    case vntString:
        return;
    case vntMatrix: {
        TMatrix<double>* a = to.GetMatrix();
        const TMatrix<double>* b = from.GetMatrix();
        // The elements are written into the target's existing storage, so both matrices must
        // already have the same shape; a 2 x 3 does not accept a 3 x 2.
        if (a == nullptr || b == nullptr || a->GetRows() != b->GetRows() || a->GetCols() != b->GetCols())
            Raise(ex, kListNotSet, kBadParameterOrder);
        ex.Charge(static_cast<std::int64_t>(a->GetRows()) * a->GetCols());
        for (int i = 0; i < a->GetRows(); ++i)
            for (int j = 0; j < a->GetCols(); ++j)
                (*a)(i, j) = (*b)(i, j);
        return;
    }
    case vntList: {
        CVec<CVnt>* a = to.GetList();
        const CVec<CVnt>* b = from.GetList();
        if (a == nullptr || b == nullptr)
            Raise(ex, kListNotSet, kBadParameterOrder);
        // Copying a list onto itself must stop here, since RemoveAll below would empty the source
        // before it is read.
        if (a == b)
            return;
        // Both calls come before RemoveAll, so a refusal by either finds the target with its old
        // elements still in place.
        RequireListLength(ex, b->GetCount());
        ex.Charge(b->GetCount());
        a->RemoveAll();
        for (int i = 0; i < b->GetCount(); ++i)
            AppendToList(ex, *a, CopyValue(ex, (*b)[i]));
        return;
    }
    default:
        Raise(ex, kListNotSet, kBadParameterOrder);
    }
}

void ExecSetDataEx(CExecutor& ex, const CNode& statement)
{
    CVec<CVnt> values;
    StatementValues(ex, statement, values);
    if (values.IsEmpty() || values[0].GetType() != vntObject)
        Raise(ex, kListNotSet, kBadParameterOrder);
    CMyObj* obj = RequireLiveObject(ex, values[0], execerr::kObjectDeleted);
    // The whole array is handed over, so the object itself is entry 0 and its data start at entry
    // 1.
    obj->SetValues(values);
}

// The transformation function at the statement's value and the singularity
// test at its declared type (-1: none), both of the running program.
void ExecCreateTrans(CExecutor& ex, const CNode& statement)
{
    CProgramTables* tables = ex.GetTables();
    // An index outside the node list gives null instead of reaching GetAt, so the test below can
    // treat a bad index like a wrong node.
    const auto functionAt = [tables](int i) -> const CNode* {
        return i >= 0 && i < tables->m_nodes.GetCount() ? tables->m_nodes.GetAt(i) : nullptr;
    };
    const CNode* map = functionAt(statement.m_index);
    // Here m_valueType holds a node index and not a type. A negative one means that no test was
    // given, which is accepted; an index that leads to no function definition is not.
    const CNode* test = statement.m_valueType >= 0 ? functionAt(statement.m_valueType) : nullptr;
    if (ex.GetProgram() == nullptr || map == nullptr || map->m_type != tokFunctionDef ||
        (statement.m_valueType >= 0 && (test == nullptr || test->m_type != tokFunctionDef)))
        Raise(ex, execerr::kUnplottable, execerr::kBadSignature);
    const Ccmplx origin;
    // When no object is created the statement ends quietly, without raising an error.
    CMyObj* trans = CreateObjectOrTransform(kTranScript, &origin);
    if (trans == nullptr)
        return;
    // The map and the test by their node indexes in the running program.
    trans->SetProgram(ex.GetProgram(), statement.m_index, statement.m_valueType);
    // The program is attached first, so the object already has its map when it joins the document
    // and is updated.
    trans->AddToDocument();
    trans->Update(true);
}

} // namespace

// The routines above are local to this source file, so the executor reaches them only through this
// table of token codes. A new statement needs its own entry here.
void RegisterListStatements()
{
    SetStatementRoutine(tokSetPointList, &ExecSetPointList);
    SetStatementRoutine(tokSetMatrix, &ExecSetMatrix);
    SetStatementRoutine(tokSetMatrixInit, &ExecSetMatrixInit);
    SetStatementRoutine(tokBuildList, &ExecBuildList);
    SetStatementRoutine(tokSetListElm, &ExecSetListElm);
    SetStatementRoutine(tokAddListElements, &ExecAddListElements);
    SetStatementRoutine(tokCopyAllData, &ExecCopyAllData);
    SetStatementRoutine(tokSetDataEx, &ExecSetDataEx);
    SetStatementRoutine(tokCreateTrans, &ExecCreateTrans);
}

} // namespace builtins
