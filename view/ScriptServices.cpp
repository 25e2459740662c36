/*
 * Keeps the single set of application callbacks that program documents call, replaced as a whole
 * by each binding, with a fallback for the editor's style.
 */
#include "view/ScriptServices.h"

namespace {
ScriptServices s_scriptServices;
} // namespace

void SetScriptServices(const ScriptServices& services) { s_scriptServices = services; }

const ScriptServices& GetScriptServices() { return s_scriptServices; }

CTextStyle ScriptEditorStyle()
{
    if (s_scriptServices.editorTextStyle != nullptr)
        return s_scriptServices.editorTextStyle();
    CTextStyle style;
    style.m_face = "Courier";
    style.m_size = 10;
    return style;
}
