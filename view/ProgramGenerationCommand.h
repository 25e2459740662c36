#pragma once
// Command 5596: the program that rebuilds a drawing, in a new program
// document titled "<drawing>_script" whose data folder is the folder of the
// program's side files.
class CKorvalineDoc;
class CScriptDoc;

// The new document; null when the drawing could not be copied (reported)
// or no document could be made.
CScriptDoc* GenerateProgramOfDrawing(CKorvalineDoc* doc);
