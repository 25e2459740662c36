// The replacement in the texts of a drawing.
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "textobjects/TextObj.h"

int ReplaceInAllTexts(CDrawingBase* doc, const CString& find, const CString& replace)
{
    if (doc == nullptr || find.IsEmpty())
        return 0;
    int total = 0;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        if (obj == nullptr || !obj->IsKindOf(RUNTIME_CLASS(CTextObj)))
            continue;
        auto* text = static_cast<CTextObj*>(obj);
        // Replace returns the number of hits, so a text without one is not updated. Texts with 2
        // and 3 hits add 5 to the total. The box keeps its size.
        const int n = text->m_text.Replace(find, replace);
        if (n > 0) {
            total += n;
            text->Update(false);
        }
    }
    return total;
}
