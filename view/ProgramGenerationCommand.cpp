/*
 * Copies a drawing, generates program text from the copy and opens it as a script document.
 */
#include "view/ProgramGenerationCommand.h"

#include "document/KorvalineDoc.h"
#include "language/ScrGenData.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "view/ScriptDoc.h"

CScriptDoc* GenerateProgramOfDrawing(CKorvalineDoc* doc)
{
    if (doc == nullptr)
        return nullptr;
    CScrGenData generator;
    if (!generator.TakeSnapshot(doc)) {
        MessageBoxString(kObjectNotMadeText);
        return nullptr;
    }
    generator.Generate();
    CScriptDoc* script = OpenScriptDocument(CScrGenData::ScriptTitleOf(doc->GetTitle()), generator.m_text);
    // Otherwise m_folder stays as the new document has it; while empty, OnCompile falls back to
    // the saved file's folder.
    if (script != nullptr && !generator.m_dataFolder.IsEmpty())
        script->m_folder = generator.m_dataFolder;
    return script;
}
