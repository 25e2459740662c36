// The wizard's builders: each makes a transformation together with free
// masters at fixed default places, which the user then moves or edits.
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/KindIds.h"
#include "figures/Trans.h"
#include "kinds/Fabric.h"
#include "kinds/TransformConstructions.h"
#include "objects/Placement.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

struct Master {
    int kind;
    std::vector<Ccmplx> points; // for a figure
    double value;               // for a list object
};

void Place(CMyObj* obj, const Master& m)
{
    if (auto* list = dynamic_cast<CMyList*>(obj)) {
        list->m_values.RemoveAll();
        list->SetValueAndUpdate(m.value);
        list->FitBoxToText();
        return;
    }
    for (size_t i = 0; i < m.points.size() && static_cast<int>(i) < obj->GetPointCount(0); ++i)
        obj->SetPoint(static_cast<int>(i), m.points[i]);
    obj->RecalcExtent();
    obj->Update(true);
}

// The steps every builder shares; placed gets the masters made (in order).
CMyObj* Define(int kind, std::initializer_list<Master> masters, std::initializer_list<int> params,
               std::vector<CMyObj*>* placed = nullptr)
{
    CFabric fabric(kind, Ccmplx(0, 0), 0);
    if (!fabric.CreateTransform(kind))
        return nullptr;
    for (const Master& m : masters) {
        if (!fabric.CreateObjects({m.kind}))
            return nullptr;
        CMyObj* made = fabric.GetCreated(fabric.m_created.GetCount() - 1);
        Place(made, m);
        if (placed != nullptr)
            placed->push_back(made);
    }
    for (int p : params)
        fabric.AddParam(CVnt(p));
    return fabric.RecordAndFinish(0, 0, true);
}

Master Figure(int kind, std::vector<Ccmplx> points) { return Master{kind, std::move(points), 0.0}; }
Master Number(double value) { return Master{kListObject, {}, value}; }

} // namespace

CMyObj* DefineReflexion() { return Define(kReflexion, {Figure(kLine, {{0, 0}, {1, 0}})}, {0}); }

CMyObj* DefineTranslation() { return Define(kTranslation, {Figure(kSegment, {{0, 0}, {1, 0}})}, {0, 1}); }

CMyObj* DefineRotation() { return Define(kRotation, {Figure(kAngle, {{1, 0}, {0, 0}, {0, 1}})}, {1, 1, 1}); }

CMyObj* DefineSymmetry() { return Define(kSymmetry, {Figure(kPoint, {{0, 0}})}, {0}); }

CMyObj* DefineHomothety()
{
    std::vector<CMyObj*> made;
    CMyObj* t = Define(kHomothety, {Figure(kPoint, {{0, 0}}), Number(0.5)}, {0, 0, 1, 0, 1}, &made);
    // The ratio goes below the transformation, which stands just before it
    // among the boxes of the drawing.
    if (t != nullptr && made.size() == 2)
        AlignBelowNthListObject(made[1], 2);
    return t;
}

CMyObj* DefineSimilarity()
{
    std::vector<CMyObj*> made;
    CMyObj* t = Define(kSimilarity, {Figure(kPoint, {{0, 0}}), Number(kHalfPi), Number(1.5)}, {0, 0, 1, 2, 2, 0, 1},
                       &made);
    if (t == nullptr || made.size() != 3)
        return t;
    // The transformation stands before its masters in the drawing order:
    // the angle goes below it, the ratio below the angle.
    AlignBelowNthListObject(made[1], 3);
    AlignBelowNthListObject(made[2], 2);
    return t;
}

CMyObj* DefineHomography()
{
    std::vector<CMyObj*> made;
    CMyObj* t = Define(kHomography,
                       {Number(1), Number(0), Number(0), Number(0), Number(1), Number(0), Number(0), Number(0), Number(1)},
                       {}, &made);
    if (t == nullptr)
        return t;
    CObList lists;
    for (CMyObj* list : made)
        lists.AddTail(list);
    StackListObjectsFrom(lists, 3, t);
    return t;
}

CMyObj* DefineInversion() { return Define(kInversion, {Figure(kCircle, {{0, 0}, {0, 1}})}, {1}); }

CMyObj* DefineMoebius()
{
    return Define(kMoebius,
                  {Figure(kPoint, {{0, 0}}), Figure(kPoint, {{1, 0}}), Figure(kPoint, {{1, 1}}), Figure(kPoint, {{0, 1}})},
                  {});
}
