#pragma once
// Command 5596 of a drawing: the program that rebuilds the drawing, opened
// as a new program document. The language and the program editor lie above
// the document; start-up binds the command. Unbound it is disabled.
class CKorvalineDoc;

using ProgramGenerationCommand = void (*)(CKorvalineDoc* doc);
void SetProgramGenerationCommand(ProgramGenerationCommand command);
ProgramGenerationCommand GetProgramGenerationCommand();
