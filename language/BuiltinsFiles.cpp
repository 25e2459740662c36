// The built-ins that bind an object to a program and give a picture its
// data file. They read files named by a plain file name inside the program
// folders only (for a program text without a data folder, anywhere in the
// application folder tree); none of them writes a file or runs a command.
#include "core/FilePaths.h"
#include "core/FolderTree.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "core/KindIds.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinSupport.h"
#include "language/Program.h"
#include "language/ProgramDataFolder.h"
#include "objects/MyObj.h"
#include "platform/Archive.h"

namespace builtins {

namespace {

// File type code of a ".txt" name (GetFileTypeCode).
constexpr int kTextFileType = 1;

CString TextOf(const CVnt& v) { return v.GetString() != nullptr ? *v.GetString() : v.ToText(); }

// A program without a data folder of its own names its files from anywhere
// in the application folder tree, as hand-written programs keep them in the
// folders below it. Quietly: a file not found is the run-time error alone.
void ReadFromApplicationTree(const CString& name, CString& text)
{
    CString path;
    if (IsPlainFileName(name) && FindFileInFolderTree(GetAppFolder(), name, path))
        ReadTextFile(path, text);
}

void BindProgram(CExecutor& ex, char mode)
{
    const auto a = TakeArgs<5>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], execerr::kObjectDeleted);
    CString text = TextOf(a[2]);
    if (GetFileTypeCode(text) == kTextFileType) {
        CString contents;
        if (!ReadProgramDataFile(text, contents) && s_programDataFolder.IsEmpty())
            ReadFromApplicationTree(text, contents);
        if (contents.IsEmpty())
            Raise(ex, execerr::kFileNotFound, execerr::kFolderOrFileRemoved);
        text = contents;
    }
    // The text is joined, compiled and run: its cost grows with its length.
    ex.ChargeText(text.GetLength());
    BindObjectToProgram(obj, TextOf(a[1]), text, IntOf(a[3]), IntOf(a[4]), mode);
}

void SetDefineProgram(CExecutor& ex, const CNode&) { BindProgram(ex, '$'); }
void SetDependProgram(CExecutor& ex, const CNode&) { BindProgram(ex, '%'); }

// A picture reads its bitmap or metafile from the file of the plain name,
// in the program data folder or else the generated-programs folder.
void UseFile(CExecutor& ex, const CNode&)
{
    const auto a = TakeArgs<2>(ex);
    CMyObj* obj = RequireLiveObject(ex, a[0], execerr::kMastersDeleted);
    const CString name = TextOf(a[1]);
    if (!IsPlainFileName(name))
        Raise(ex, execerr::kCannotOpenPicture, execerr::kFolderOrFileRemoved);
    auto* pict = dynamic_cast<CPict*>(obj);
    auto* meta = dynamic_cast<CMetaObj*>(obj);
    if (pict == nullptr && meta == nullptr)
        return;
    CString path;
    if (!FindProgramDataFile(name, path))
        Raise(ex, execerr::kCannotOpenPicture, execerr::kFolderOrFileRemoved);
    bool read = false;
    if (pict != nullptr) {
        CFile file;
        read = file.Open(path, CFile::modeRead) && pict->ReadDib(&file);
    } else {
        read = meta->LoadFile(path);
    }
    if (!read)
        Raise(ex, execerr::kCannotOpenPicture, execerr::kFolderOrFileRemoved);
    obj->Update(false);
}

} // namespace

void RegisterFileBuiltins()
{
    SetBuiltinRoutine(biSetDefineProgram, &SetDefineProgram);
    SetBuiltinRoutine(biSetDependProgram, &SetDependProgram);
    SetBuiltinRoutine(biUseFile, &UseFile);
}

} // namespace builtins
