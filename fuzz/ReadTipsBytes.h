#pragma once
// Bytes as the tips file behind the tip of the day: opened, and stepped
// through one pass and more. Whatever the bytes, every tip shown is one line
// of the file (with its line break) no longer than a tip may be, or the text that says there is
// none; the position kept for the next start lies inside the file.
#include <cstdint>
#include <filesystem>
#include <span>

#include "dialogs/TipOfTheDay.h"
#include "FuzzFiles.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"

// path: a file of the caller's that the bytes are written to. The profile
// must be one of the caller's too: the position is kept there.
inline bool ReadTipsBytes(std::span<const BYTE> bytes, const std::filesystem::path& path)
{
    WriteFuzzFile(path, bytes);
    WriteProfileInt("KVL_Tip", "FilePos", 0);
    const CString none = LoadResString(kNoTipsFileText);
    for (int start = 0; start < 2; ++start) {
        CTipFile tips(CString::FromUtf8(path.string()));
        if (!tips.HasFile())
            return false;
        for (int i = 0; i < 40; ++i) {
            const CString& tip = tips.GetTip();
            const int lineBreak = tip.Find('\n');
            if (tip != none && (tip.GetLength() > kMaxTipLine + 1 || (lineBreak >= 0 && lineBreak != tip.GetLength() - 1)))
                return false;
            tips.NextTip();
        }
    }
    const int position = GetProfileInt("KVL_Tip", "FilePos", 0);
    return position >= 0 && static_cast<std::uintmax_t>(position) <= std::filesystem::file_size(path);
}
