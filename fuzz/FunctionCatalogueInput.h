#pragma once
// Bytes as the function definition dialog's two preference files: up to the
// first zero byte the example catalogue, after it the template file (no zero
// byte: the bytes are both). Every block is counted, loaded and compared,
// one is deleted; every template title is looked for and filled. Nothing may
// hang or crash, and a deletion keeps every other block.
#include <algorithm>
#include <string_view>

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "dialogs/FunBuilder.h"
#include "dialogs/FunCatalogue.h"
#include "FuzzFiles.h"

// At most this many blocks are loaded for one input.
inline constexpr int kCatalogueInputBlockLimit = 64;

// False when a deletion lost or added a block other than the one it removed.
inline bool FunctionCatalogueTakeBytes(std::string_view bytes)
{
    WriteFuzzFilePair(bytes, ToFileSystemPath(GetPreferencesFolder()), "KVL_RealFunctions.dat",
                      "KVL_Autogeneration1.txt");

    bool kept = true;
    {
        FunCatalogue file;
        if (file.Open()) {
            const int count = file.Count();
            FunDefinitionFields fields;
            for (int n = 0; n < std::min(count, kCatalogueInputBlockLimit); ++n) {
                file.Load(n, fields);
                file.Matches(n, fields);
            }
            if (count > 1 && file.Remove(0))
                kept = file.Count() == count - 1;
        }
    }
    FunBuilder builder;
    if (builder.Open(kFunctionTemplateFile)) {
        CStringArray args;
        for (const char* a : {"abc", "x*x", "ab1", "y", "bcd", "123"})
            args.Add(CString(a));
        const char* const titles[] = {"function", "function3", "if", "end", "plot", "trans1", "transunit4",
                                      "grad2", "gradunit3", "rotgrad1", "rotgradunit2", "curve1",
                                      "polarcurve1", "potential3"};
        CString out;
        for (const char* title : titles)
            builder.Fill(CString(title), args, out);
    }
    return kept;
}
