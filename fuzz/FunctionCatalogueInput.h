#pragma once
// Bytes as the function definition dialog's two preference files: up to the
// first zero byte the example catalogue, after it the template file (no zero
// byte: the bytes are both). Every block is counted, loaded and compared,
// one is deleted; every template title is looked for and filled. Nothing may
// hang or crash, and a deletion keeps every other block.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "dialogs/FunBuilder.h"
#include "dialogs/FunCatalogue.h"

// At most this many blocks are loaded for one input.
inline constexpr int kCatalogueInputBlockLimit = 64;

// False when a deletion lost or added a block other than the one it removed.
inline bool FunctionCatalogueTakeBytes(std::string_view bytes)
{
    namespace fs = std::filesystem;
    const size_t zero = bytes.find('\0');
    const std::string_view catalogue = bytes.substr(0, zero);
    const std::string_view templates = zero == std::string_view::npos ? bytes : bytes.substr(zero + 1);
    const fs::path folder = ToFileSystemPath(GetPreferencesFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream(folder / "KVL_RealFunctions.dat", std::ios::binary | std::ios::trunc)
        .write(catalogue.data(), static_cast<std::streamsize>(catalogue.size()));
    std::ofstream(folder / "KVL_Autogeneration1.txt", std::ios::binary | std::ios::trunc)
        .write(templates.data(), static_cast<std::streamsize>(templates.size()));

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
