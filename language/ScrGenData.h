#pragma once
// The program generator: one generation turns a snapshot of a drawing into
// the program text that rebuilds it. Every scheme becomes a build function
// and a scheme function, the objects outside schemes one more build
// function; each object writes its own statements through CMyObj::WriteCode,
// which calls the writers below (through the hooks of objects/ProgramText.h,
// objects/ShapeObj.h and textobjects/TextCode.h from the lower layers).
//
// The text holds function definitions only. Every object is written under a
// variable that is an identifier of the language and no word of it: an
// object's own name when it is one, else a generated name that no other
// variable or function of the text has. Program texts and pictures that
// cannot be written inline go to side files, named by a plain file name, in
// a data folder of their own under the generated-programs folder.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"
#include "platform/NonCopyable.h"
#include "platform/ObList.h"

class CDepData;
class CKorvalineDoc;
class CMyObj;
class CProgram;
class CScheme;
class CShapeObj;
class CTrans;
class DocState;

// The setting "Σκριπτ_Ακριβ": decimals of the coordinates generated programs
// write (default 4). Values outside 0..15 are taken at the nearest bound.
extern int s_scriptPrecision;

// Whether generated programs carry their comment lines: the main frame's
// comments switch, which start-up binds. Unbound: on.
using ProgramCommentsSource = bool (*)();
void SetProgramCommentsSource(ProgramCommentsSource source);

// Writes a picture's data to the file at path; false when it cannot.
using SideFileSaver = bool (*)(CMyObj* obj, const CString& path);

class CScrGenData : private CNonCopyable {
public:
    // Comments and precision from the main frame and the setting.
    CScrGenData();
    virtual ~CScrGenData();

    // m_snapshot := a deep copy of doc's lists, which the generator owns.
    // False (nothing to generate) when the drawing cannot be copied.
    bool TakeSnapshot(CKorvalineDoc* doc);
    // The whole program text of the snapshot into m_text.
    void Generate();
    // The title of the program document of a drawing titled drawingTitle:
    // without " *" and its file ending, followed by "_script".
    static CString ScriptTitleOf(const CString& drawingTitle);

    // --- Writers; each appends to out.
    // "  var \t= Create( kKind );"
    void WriteCreate(const CString& var, int kind, CString& out) const;
    // "  SetObjData( var , kName , BuildList( "name" ) );" after the creation
    // of an object whose name is not its variable (the creation names it
    // after the variable): a label that is no identifier, a word of the
    // language, a name twice. Nothing for an unnamed object, nor for a text
    // (texts take no name by SetObjData).
    void WriteObjectName(const CMyObj* obj, const CString& var, CString& out) const;
    // "  shape  var ; \t//Kind"
    void WriteShapeDecl(const CMyObj* obj, const CString& var, CString& out) const;
    // "  SetPnt( var , i , Pnt( x, y ) );" with defining point i of obj.
    void WriteSetPnt(const CString& var, CMyObj* obj, int i, CString& out) const;
    // "  SetEnclosing( var , Pnt( a ), Pnt( b ) );" with obj's box corners.
    virtual void WriteSetEnclosing(const CString& var, CMyObj* obj, CString& out);
    // WriteSetPointList with the shape's defining points.
    virtual void WriteShapePoints(const CString& var, CShapeObj* shape, CString& out);
    void WriteSetPointList(const CString& var, const Ccmplx* points, int n, CString& out) const;
    // "  SetText( var , "text" );". The language's strings cannot hold a
    // double quote: each becomes an apostrophe, and a comment line before
    // the statement names the object whose text was changed so.
    virtual void WriteSetText(const CString& var, const CString& text, CString& out);
    void WriteObjectParameters(const CVec<CVnt>& values, bool dependence, CString& out) const;
    // The map's parameter values, else its matrix.
    void WriteMatrixParameters(const CTrans* trans, CString& out) const;
    // "  DepKind( kKind );"
    void WriteDepKind(int kind, CString& out) const;
    // "  RelMasters( a , b );" with the masters that have a variable here;
    // nothing when none has.
    void WriteRelMasters(const CObList& masters, CString& out) const;

    // --- Side files.
    // The data folder, made on first need under the generated-programs
    // folder, its name base (three random letters for none) followed by the
    // time stamp. False, after one message, when it cannot be made.
    bool EnsureDataFolder(const CString& base);
    // save writes obj's data to var + extension in the data folder, then
    // "  UseFile( var , "file" );". Nothing when the folder cannot be made
    // or nothing was saved.
    bool WriteUseFile(const CString& var, const CString& extension, CMyObj* obj, SideFileSaver save, CString& out);
    // quotedName := the quoted plain name of the side file that holds text:
    // base.txt, written now when the folder has no such file; when it holds
    // one with other content, another name. base is replaced by fallback
    // when it is no plain file name. False when no file could be had.
    bool WriteProgramSideFile(const CString& base, const CString& text, CString& quotedName,
                              const CString& fallback = CString());
    // The text a side file keeps of a program: its joined text, which needs
    // no included file, or its own text before it was ever joined.
    static const CString& SideFileTextOf(const CProgram* program);
    // "  SetDefineProgram( var, "P", "P.txt", functionIndex , second );" for
    // an object bound to program P; nothing when the program's text cannot
    // be kept in a side file.
    bool WriteSetDefineProgram(const CString& var, CProgram* program, int functionIndex, int second, CString& out);
    // "  SetDependProgram( ... );" for a scheme member whose program
    // attachment holds a program; nothing otherwise.
    bool WriteSetDependProgram(const CString& var, CMyObj* member, CString& out);

    // A comment line: eleven blanks, "//", two blanks, the text; nothing
    // with comments off.
    void Comment(const CString& text);
    // The variable of obj in the function being written; empty when none.
    CString VariableOf(const CMyObj* obj) const;

    // --- Fields, as one generation uses them.
    CKorvalineDoc* m_doc = nullptr;
    DocState* m_snapshot = nullptr;
    bool m_ownsSnapshot = false;
    CString m_title;
    CString m_schemeName;
    bool m_comments = true;
    // Decimals of coordinates: the setting's, raised by Generate for a small
    // figure.
    int m_precision = 4;
    CString m_text;
    CString m_statistics;
    CString m_masterList;
    CString m_dataFolder;
    CString m_dataFolderName;
    // Objects not yet written, in drawing order (those of m_written are
    // skipped).
    std::vector<CMyObj*> m_singles;
    std::vector<CMyObj*> m_members;
    std::unordered_map<const CMyObj*, CString> m_varNames;

private:
    void WriteSchemeFunctions(CScheme* scheme, const CString& name);
    void WriteSchemeBody(CScheme* scheme, const CString& name);
    void WriteMember(CScheme* scheme, CMyObj* member);
    // A member's dependence parameters; when one has no literal, none, with
    // a comment: the member's recomputation makes them again.
    void WriteDependenceParameters(const CString& var, const CVec<CVnt>& params);
    void WriteSingles(std::vector<CMyObj*>& objects, const CString& name);
    // The declarations of objects, a blank line, then each one's creation and
    // code; markWritten: each counts as written once its code is.
    void WriteBuiltObjects(const std::vector<CMyObj*>& objects, bool markWritten);
    // Every object and scheme of the snapshot gets its identifier.
    void AssignIdentifiers();
    // A new identifier like base (base itself when it is free).
    CString NewIdentifier(const CString& base);
    // The scheme's members in writing order: level by level, each level in
    // drawing order, a group's members right after the group.
    void OrderMembers(CScheme* scheme, std::vector<CMyObj*>& out) const;
    CString Identifier(const CMyObj* obj) const;
    // The setting's decimals, more for a figure smaller than the unit, so
    // that rounding moves no point by more than the setting allows a figure
    // of unit size: one more decimal for each power of ten below 1 of the
    // figure's width or height (of the largest coordinate for a figure of
    // one point).
    int FigureDecimals() const;

    int m_precisionSetting = 4;

    std::unordered_map<const CMyObj*, CString> m_identifiers;
    std::unordered_set<std::string> m_taken;
    std::unordered_map<const CMyObj*, int> m_drawingOrder;
    std::unordered_set<const CMyObj*> m_written;
    bool m_folderFailed = false;
    // The open group of the member being written and its member counts.
    CMyObj* m_openGroup = nullptr;
    int m_groupExpected = 0;
    int m_groupCount = 0;
};

// An identifier of the language (an ASCII letter, then letters, digits and
// '_') that is none of its words: reserved words, built-ins, math functions,
// constants and kind names.
bool IsProgramIdentifier(const CString& name);
bool IsLanguageWord(const CString& name);
