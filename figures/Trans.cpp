#include "figures/Trans.h"

#include "core/KindIds.h"
#include "objects/ObjectFactory.h"

IMPLEMENT_SERIAL(CTrans, CMyObj, 0)

void CTrans::Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/)
{
    *out = in;
}

void CTrans::Map(CMyObj* source, CMyObj* image, int flag)
{
    if (source == nullptr || image == nullptr)
        return;
    const int n = source->GetPointCount();
    const Ccmplx* points = source->GetPoints();
    if (n <= 0 || points == nullptr)
        return;
    if (source->m_kind == kPoint) {
        Ccmplx target;
        Apply(points[0], &target, flag);
        const Ccmplx* imagePoints = image->GetPoints();
        if (imagePoints != nullptr && image->GetPointCount() > 0)
            image->Translate(target - imagePoints[0]);
    } else {
        for (int i = 0; i < n && i < image->GetPointCount(); ++i) {
            Ccmplx mapped;
            Apply(points[i], &mapped, flag);
            image->SetPoint(i, mapped);
        }
    }
    image->RecalcExtent();
}

CMyObj* CreateTransform(int kind, const Ccmplx& at)
{
    CMyObj* obj = CreateObjectOfKind(kind, &at, 0);
    if (obj != nullptr && !obj->IsKindOf(RUNTIME_CLASS(CTrans))) {
        delete obj;
        return nullptr;
    }
    return obj;
}
