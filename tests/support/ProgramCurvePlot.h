#pragma once
// A program curve made as a user's program makes it: the text compiled as a
// registered program of that name, its function s run, and the last program
// curve of the drawing returned (null, with a failed expectation, when the
// text does not compile or plots nothing).
#include <string>

class CDrawingBase;
class CProgMulPol;

CProgMulPol* PlotProgramCurve(CDrawingBase* doc, const char* programName, const std::string& text);
