#pragma once
// What a free picture writes into a generated program: the statement of its
// box, then a "UseFile" statement naming the side file that holds its
// bitmap (".bmp") or metafile (".emf"). The program writer saves the side
// file and formats the statement; it binds the writer at start-up.
#include "platform/CString.h"

class CMyObj;
class CScrGenData;

// Saves obj's picture as the side file var + extension and appends its
// "UseFile" statement to out.
using PictureUseFileWriter = void (*)(CScrGenData* writer, const CString& var, const char* extension, CMyObj* obj,
                                      CString& out);
void SetPictureUseFileWriter(PictureUseFileWriter writer);

// The box statement, then the UseFile statement when the writer is bound.
void WritePictureCode(CScrGenData* writer, const CString& var, CMyObj* obj, const char* extension, CString& out);
