#include "view/Snapping.h"

#include "core/KindIds.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

int s_magnet = 1;

namespace {

constexpr int kNoLevel = 100000;

bool SearchVertices(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* excluded, const CObList* exclusions,
                    int keyFlags)
{
    const Ccmplx mouse = *p;
    CScheme* excludedScheme = excluded != nullptr ? excluded->m_scheme : nullptr;
    int bestLevel = kNoLevel;
    bool found = false;
    for (CMyObj* obj : ObjectListToVector(list)) {
        if (obj == excluded || (exclusions != nullptr && exclusions->Find(obj) != nullptr))
            continue;
        Ccmplx candidate = mouse;
        if (obj->m_scheme == nullptr) {
            const int vertex = obj->SnapToVertex(candidate);
            if (vertex >= 0) {
                out->Set(obj, vertex, keyFlags, 0);
                *p = candidate;
                return true;
            }
            continue;
        }
        const int level = obj->m_scheme->GetLevel(obj);
        if (level >= bestLevel)
            continue;
        if (exclusions == nullptr && excludedScheme != nullptr && obj->m_scheme == excludedScheme &&
            excludedScheme->DependsOn(obj, excluded))
            return found;
        const int vertex = obj->SnapToVertex(candidate);
        if (vertex >= 0) {
            out->Set(obj, vertex, keyFlags, 0);
            *p = candidate;
            bestLevel = level;
            found = true;
        }
    }
    return found;
}

} // namespace

bool SnapToObjects(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* excluded, int keyFlags)
{
    return SearchVertices(list, p, out, excluded, nullptr, keyFlags);
}

bool SnapToObjectsExcluding(CObList& list, Ccmplx* p, SnapRecord* out, CMyObj* obj, int keyFlags)
{
    if (obj == nullptr || obj->m_scheme == nullptr)
        return SearchVertices(list, p, out, obj, nullptr, keyFlags);
    CObList exclusions;
    exclusions.AddTail(obj);
    obj->m_scheme->CollectDependents(obj, exclusions);
    return SearchVertices(list, p, out, nullptr, &exclusions, keyFlags);
}

void BindPointToVertex(const SnapRecord& rec, CMyObj* obj, int i)
{
    if (rec.vertex < 0 || rec.object == nullptr || obj == nullptr || i < 0)
        return;
    CVec<CVnt> params;
    params.Add(CVnt(0));
    params.Add(CVnt(rec.vertex));
    params.Add(CVnt(i));
    JoinScheme(rec.object, obj, kPointMatch, &params);
}

void BindPressAndRelease(const SnapRecord& press, const SnapRecord& release, CMyObj* obj, int a)
{
    BindPointToVertex(press, obj, a - 2);
    BindPointToVertex(release, obj, a - 1);
}
