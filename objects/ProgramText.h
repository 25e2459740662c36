#pragma once
// The statements that objects write into generated programs, formatted
// here so that every object class and the program writer share one form.
// The writer's number of decimals for coordinates, and the statements whose
// data go to the writer's side files, are reached through hooks that the
// program writer binds at start-up; unbound (or without a writer) the
// precision is 4, the setting's default, and the side-file statements are
// left out.
#include "core/Cmplx.h"
#include "core/Matrix.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

class CMyObj;
class CProgram;
class CScrGenData;

// text as a string of the language, between double quotes: its strings end
// at the next double quote and know no escapes, so each double quote of the
// text becomes an apostrophe; backslashes, line breaks and Greek letters
// stay as they are. Every text a generated program writes between quotes
// goes through here.
CString QuoteProgramText(const CString& text);
// "  // var: the double quotes of its text are written as apostrophes" when
// text holds a double quote, before the statement that writes it.
void AppendQuoteChangeNote(const CString& var, const CString& text, CString& out);

using ProgramPrecisionSource = int (*)(const CScrGenData* writer);
void SetProgramPrecisionSource(ProgramPrecisionSource source);
int ProgramPrecisionOf(const CScrGenData* writer);

// "  SetPnt( var , i , Pnt( x, y ) );" with the writer's decimals.
void AppendSetPnt(const CScrGenData* writer, const CString& var, int i, const Ccmplx& p, CString& out);
// "  SetPointList( var , n , Pnt( .. ) ... );", a line break and 22 blanks
// after every third point when more follow.
void AppendSetPointList(const CScrGenData* writer, const CString& var, const Ccmplx* points, int n, CString& out);
// Whether the language writes value as a literal: an int, a real, a point,
// a kind, a rational, a string, a matrix, or a list of such values; objects,
// tool stages, tools and empty values it cannot.
bool HasProgramLiteral(const CVnt& value);
// The program text of a value that has a literal: a rational as "n/d", a
// string quoted, a matrix as "SetMatrixInit( rows , cols , entries... )" row
// by row, a list as "BuildList( ... )" ("CreateList( 0 )" when empty), any
// other value as its code text in 10 decimals.
CString ProgramValueText(const CVnt& value);
// A real in at least 6 decimals and as many more as keep its 15 significant
// digits, without the zeros they end in beyond the sixth: the language
// writes no exponent, and a small figure's numbers lose their digits in a
// fixed count of decimals.
CString ProgramRealText(double v);
// Nothing for no values, or when one of them has no literal; else
// "  ObjectParameters( " (or "  DependenceParameters( ") with each value's
// program text: a rational as "n/d", a string quoted.
void AppendObjectParameters(const CVec<CVnt>& values, CString& out, bool dependence);
// "  ObjectParameters( " with every entry in at least 6 decimals, more where
// its significant digits need them; nothing for a matrix without data.
void AppendMatrixParameters(const TMatrix<double>& m, CString& out);

// "  SetDefineProgram( var, "P", "P.txt", functionIndex , second );" for an
// object bound to program P, whose text the writer keeps in its side file
// P.txt; false and nothing written when it keeps none.
struct ProgramSideFileWriters {
    bool (*defineProgram)(CScrGenData* writer, const CString& var, CProgram* program, int functionIndex, int second,
                          CString& out) = nullptr;
    // save writes obj's data to the path; then "  UseFile( var , "var.ext" );".
    bool (*useFile)(CScrGenData* writer, const CString& var, const CString& extension, CMyObj* obj,
                    bool (*save)(CMyObj* obj, const CString& path), CString& out) = nullptr;
};
void SetProgramSideFileWriters(const ProgramSideFileWriters& writers);
bool WriteDefineProgramCode(CScrGenData* writer, const CString& var, CProgram* program, int functionIndex, int second,
                            CString& out);
bool WriteUseFileCode(CScrGenData* writer, const CString& var, const CString& extension, CMyObj* obj,
                      bool (*save)(CMyObj* obj, const CString& path), CString& out);
