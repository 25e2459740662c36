/*
 * Assembles the generated code of a free picture: the box statement first, then the side file's
 * statement through a function pointer set by SetPictureUseFileWriter. While that pointer is null,
 * only the box statement is written.
 */
#include "document/PictureCode.h"

#include "platform/Hooks.h"
#include "textobjects/TextCode.h"

namespace {

KVL_HOOK_SLOT(PictureUseFileWriter, s_useFileWriter, "SetPictureUseFileWriter", "document/PictureCode.h");

} // namespace

void SetPictureUseFileWriter(PictureUseFileWriter writer) { s_useFileWriter = writer; }

void WritePictureCode(CScrGenData* writer, const CString& var, CMyObj* obj, const char* extension, CString& out)
{
    WriteTextBoxCode(writer, var, obj, out);
    if (s_useFileWriter != nullptr)
        s_useFileWriter(writer, var, extension, obj, out);
}
