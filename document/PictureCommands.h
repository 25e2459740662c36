#pragma once
// The picture commands of the tool table: the selected picture saved as a
// file (CKorvalineDoc::OnSavePictureAs), and a picture file imported into the
// drawing. Both dialogs start in the documents folder of Save As, which then
// follows the chosen file.
#include "platform/CString.h"
#include "platform/Types.h"

class CKorvalineDoc;

// The picture file at path joins doc, the active drawing, by its ending
// (bmp, emf, jpg, gif, tif, png, tga, pcx). A picture that is made gets one
// undo state of the drawing before it and sets the modified flag; any other
// ending gives message 1020, and a file that cannot be read its message:
// neither changes the drawing or its undo stack. Whether a picture was made.
bool ImportPictureIntoDrawing(CKorvalineDoc& doc, const CString& path);
// The open dialog (filter 9) in the documents folder, then the chosen file
// as above; after a known ending the documents folder becomes its folder.
// Cancel: nothing.
bool ImportPictureWithDialog(CKorvalineDoc& doc);
