#pragma once
// What programs ask of the parts above the language: opening a program's
// source as a program document, and recomputing a program curve after it is
// bound. Start-up binds them.
#include "platform/CString.h"

class CMyObj;

using ProgramSourceOpener = void (*)(const CString& title, const CString& text);
using ProgramCurveRecompute = void (*)(CMyObj* curve);

// Null unbinds.
void SetProgramSourceOpener(ProgramSourceOpener opener);
void SetProgramCurveRecompute(ProgramCurveRecompute recompute);

// Nothing happens while nothing is bound.
void OpenProgramSourceDocument(const CString& title, const CString& text);
void RecomputeProgramCurve(CMyObj* curve);

// Program curves run their functions through the language, and the plot
// statement makes them.
void BindProgramCurves();
