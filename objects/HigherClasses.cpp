/*
 * Lets this layer test objects against classes defined above it, and question text objects,
 * without including their headers. Registration fills one slot per HigherClass value, which
 * IsOfHigherClass reads; the query functions call through one shared set of hooks and return a
 * neutral result where a hook is unset.
 */
#include "objects/HigherClasses.h"

#include <array>
#include <cstddef>

#include "objects/MyObj.h"
#include "platform/Hooks.h"

namespace {

// HideControl has to stay the last enumerator: a value added after it would index past the array.
constexpr std::size_t kHigherClassCount = static_cast<std::size_t>(HigherClass::HideControl) + 1;

std::array<const CRuntimeClass*, kHigherClassCount>& Classes()
{
    static std::array<const CRuntimeClass*, kHigherClassCount> classes{};
    return classes;
}

TextObjectHooks s_textHooks;
const ListedHook kTextObjectHooksListed(
    "SetTextObjectHooks", "objects/HigherClasses.h", s_textHooks, [](const auto& h) {
        // A partly filled set of hooks fails this check.
        return h.textOf != nullptr && h.listIntValue != nullptr && h.setHideControlSetHidden != nullptr &&
               h.reapplyHiddenHideControls != nullptr && h.valueOf != nullptr;
    });

} // namespace

void RegisterHigherClass(HigherClass which, const CRuntimeClass* cls) { Classes()[static_cast<std::size_t>(which)] = cls; }

bool IsOfHigherClass(const CMyObj* obj, HigherClass which)
{
    const CRuntimeClass* cls = Classes()[static_cast<std::size_t>(which)];
    return obj != nullptr && cls != nullptr && obj->IsKindOf(cls);
}

// The whole set is replaced, so a hook left out of the new set becomes null.
void SetTextObjectHooks(const TextObjectHooks& hooks) { s_textHooks = hooks; }

const CString* GetTextOfTextObject(const CMyObj* obj)
{
    return s_textHooks.textOf != nullptr && obj != nullptr ? s_textHooks.textOf(obj) : nullptr;
}

bool GetListObjectIntValue(const CMyObj* obj, int* out)
{
    // Unlike the text and value queries, this passes a null obj on to the hook.
    return s_textHooks.listIntValue != nullptr && s_textHooks.listIntValue(obj, out);
}

int SetHideControlSetHidden(CMyObj* obj, bool hide)
{
    return s_textHooks.setHideControlSetHidden != nullptr ? s_textHooks.setHideControlSetHidden(obj, hide) : 0;
}

void ReapplyHideControlSets(CDrawingBase* doc, CObList* objects)
{
    if (s_textHooks.reapplyHiddenHideControls != nullptr)
        s_textHooks.reapplyHiddenHideControls(doc, objects);
}

double GetValueObjectReal(CMyObj* obj)
{
    return s_textHooks.valueOf != nullptr && obj != nullptr ? s_textHooks.valueOf(obj) : 0.0;
}
