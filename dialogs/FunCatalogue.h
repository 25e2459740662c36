#pragma once
// The catalogue of examples of the function definition dialog: the
// preferences file KVL_RealFunctions.dat, one example a <funblock> block of
// tagged fields. The file is read as untrusted text: any line length,
// missing or unknown tags and damaged blocks give a failed load, never a
// crash; a removal goes through a temporary file and a rename.
#include "core/TextFile.h"
#include "dialogs/FunDefinition.h"
#include "platform/CString.h"

inline constexpr char kFunctionCatalogueFile[] = "KVL_RealFunctions.dat";

class FunCatalogue {
public:
    // Opens (made when missing) the file of that name in the preferences folder.
    bool Open(const CString& name = kFunctionCatalogueFile);
    void Close() { m_file.Close(); }
    bool IsOpen() const { return m_file.IsOpen(); }

    // The number of blocks.
    int Count();
    // Block n (from 0) into fields: all six fields emptied, then each tag
    // sets its own; kind is set from "operation" when the block holds a kind
    // 0 to 10 (else left). False, fields unchanged, for a block of fewer than
    // 3 lines or an unreadable one.
    bool Load(int n, FunDefinitionFields& fields);
    // The fields equal block n where it has their tags; an unreadable block
    // counts as equal.
    bool Matches(int n, const FunDefinitionFields& fields);
    // The fields as a new block at the end of the file.
    bool Add(const FunDefinitionFields& fields);
    // Removes block n; false, the file unchanged, when it cannot.
    bool Remove(int n);

    // The block as it is written: a line feed, "<funblock>", one line per
    // non-empty field, the operation line and "</funblock>".
    static CString BlockText(const FunDefinitionFields& fields);

private:
    CTextFile m_file;
};
