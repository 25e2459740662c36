// The side files of a generated program: its data folder, the program texts
// of objects bound to programs, and the files of pictures. Each is named in
// the statements by its plain file name; the data folder becomes the
// program data folder, where the statements find them.
#include <filesystem>
#include <system_error>

#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/NumberTexts.h"
#include "core/SmallUtilities.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "language/Program.h"
#include "language/ProgramDataFolder.h"
#include "language/ScrGenData.h"
#include "objects/MyObj.h"
#include "objects/ProgAux.h"
#include "objects/ProgramText.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// Length of the random stem used when neither the wanted name nor a fallback can name a file or
// folder.
constexpr int kSideFolderLetters = 3;
// Tries of other names beside a file of the same name and other content.
constexpr int kSideFileNameTries = 1000;
// Attachments of this kind keep their program under the object's own name.
constexpr int kOwnNamedAttachment = kTriangle;

CString SideFilePath(const CString& folder, const CString& name) { return folder + "/" + name; }

// The name ends up between double quotes in a statement, so a quote inside it would end the string
// early. The cast matters where char is signed: byte 0xE1 would be -31 there and be refused as a
// control character.
bool IsSideFileBase(const CString& base)
{
    if (!IsPlainFileName(base) || base.Find('"') >= 0)
        return false;
    for (int i = 0; i < base.GetLength(); ++i)
        if (static_cast<unsigned char>(base[i]) < 0x20)
            return false;
    return true;
}

// The error_code form reports a failed query as false instead of throwing.
bool SideFileExists(const CString& path)
{
    std::error_code error;
    return std::filesystem::exists(ToFileSystemPath(path), error);
}

} // namespace

// Works once per generator: after a success m_dataFolder is returned to, whatever base a later
// call brings, and after a failure m_folderFailed keeps the message from appearing again for each
// further side file.
bool CScrGenData::EnsureDataFolder(const CString& base)
{
    if (!m_dataFolder.IsEmpty())
        return true;
    if (m_folderFailed)
        return false;
    CString name = IsSideFileBase(base) ? base : CString();
    if (name.IsEmpty())
        AppendRandomId(kSideFolderLetters, 0, name);
    AppendTimeStamp(name);
    CString root = GetGeneratedScriptsFolder();
    // Strips trailing separators but keeps a root that is just "/".
    while (root.GetLength() > 1 && (root.Right(1) == "/" || root.Right(1) == "\\"))
        root = root.Left(root.GetLength() - 1);
    // A new folder: one made within the same second by another generation
    // is not shared.
    CString folder = SideFilePath(root, name);
    CString made;
    std::error_code error;
    // The result is not examined here: if the root could not be made, the creation of the folder
    // below it fails and ends the loop.
    std::filesystem::create_directories(ToFileSystemPath(root), error);
    // Tries name, then name_2, name_3 and so on. An empty root skips the loop and is reported as a
    // failure.
    for (int n = 1; !root.IsEmpty() && made.IsEmpty() && n <= kSideFileNameTries; ++n) {
        CString candidate = name;
        if (n > 1)
            candidate.AppendFormat("_%d", n);
        folder = SideFilePath(root, candidate);
        // create_directory returns true only for a folder it has just made. If the folder exists
        // already, the next number is tried; if it does not, the failure has another cause and
        // further names would not help.
        if (std::filesystem::create_directory(ToFileSystemPath(folder), error))
            made = candidate;
        else if (!std::filesystem::exists(ToFileSystemPath(folder), error))
            break;
    }
    if (made.IsEmpty()) {
        m_folderFailed = true;
        MessageBoxFormat(kFolderMissingText, folder);
        return false;
    }
    m_dataFolder = folder;
    m_dataFolderName = made;
    s_programDataFolder = m_dataFolder;
    return true;
}

// Objects bound to the same program share one file, because a file with equal content is reused.
// Two different programs named P give P.txt and P_2.txt.
bool CScrGenData::WriteProgramSideFile(const CString& base, const CString& text, CString& quotedName,
                                       const CString& fallback)
{
    CString stem = IsSideFileBase(base) ? base : fallback;
    if (!IsSideFileBase(stem)) {
        stem.Empty();
        AppendRandomId(kSideFolderLetters, 0, stem);
    }
    // The empty text is tested first, so that it does not cause a data folder to be made.
    if (text.IsEmpty() || !EnsureDataFolder(stem))
        return false;
    for (int n = 1; n <= kSideFileNameTries; ++n) {
        CString name = stem;
        if (n > 1)
            name.AppendFormat("_%d", n);
        name += ".txt";
        const CString path = SideFilePath(m_dataFolder, name);
        if (SideFileExists(path)) {
            CString held;
            // A file that cannot be read is treated like one with other content: it is left alone
            // and the next name is tried.
            if (!ReadTextFile(path, held) || held != text)
                continue;
        } else if (!WriteTextFile(path, text)) {
            return false;
        }
        quotedName = QuoteProgramText(name);
        return true;
    }
    return false;
}

// The reference points into program, so it must not outlive it.
const CString& CScrGenData::SideFileTextOf(const CProgram* program)
{
    return program->m_joinedText.IsEmpty() ? program->m_text : program->m_joinedText;
}

// The file is secured before the statement is appended, so out stays unchanged on failure. The
// program's name is the file's stem and the variable the fallback.
bool CScrGenData::WriteSetDefineProgram(const CString& var, CProgram* program, int functionIndex, int second,
                                        CString& out)
{
    if (program == nullptr)
        return false;
    CString file;
    if (!WriteProgramSideFile(program->m_name, SideFileTextOf(program), file, var))
        return false;
    out.AppendFormat("  SetDefineProgram( %s, %s, %s, %d , %d );\r\n", var.GetString(),
                     QuoteProgramText(program->m_name).GetString(), file.GetString(), functionIndex, second);
    return true;
}

// The file's stem depends on the kind of attachment, but the statement carries the attachment's
// program name either way. The kind is written by its name rather than its number.
bool CScrGenData::WriteSetDependProgram(const CString& var, CMyObj* member, CString& out)
{
    const CProgAux* aux = member != nullptr ? member->m_progAux : nullptr;
    if (aux == nullptr || aux->m_program == nullptr)
        return false;
    const CString base = aux->m_kind == kOwnNamedAttachment ? var : aux->m_programName;
    CString file;
    if (!WriteProgramSideFile(base, SideFileTextOf(aux->m_program), file, var))
        return false;
    out.AppendFormat("  SetDependProgram( %s, %s, %s, %d , %s );\r\n", var.GetString(),
                     QuoteProgramText(aux->m_programName).GetString(), file.GetString(), aux->m_functionIndex,
                     GetKindNameOrNotFound(aux->m_kind).GetString());
    return true;
}

// Unlike the program texts, the file gets a single name, built from the variable, and no other is
// tried. The statement is appended only once save has succeeded.
bool CScrGenData::WriteUseFile(const CString& var, const CString& extension, CMyObj* obj, SideFileSaver save,
                               CString& out)
{
    if (obj == nullptr || save == nullptr || !EnsureDataFolder(var))
        return false;
    const CString file = var + extension;
    if (!IsSideFileBase(file) || !save(obj, SideFilePath(m_dataFolder, file)))
        return false;
    out.AppendFormat("  UseFile( %s , %s );\r\n", var.GetString(), QuoteProgramText(file).GetString());
    return true;
}
