#pragma once
// Bytes as the text objects of a find and replace pass: the first line is
// the phrase, the second the replacement, every further line (up to a
// limit) the markup of one text object. A whole find pass highlights and
// clears every match, single replaces run over the first matches, then a
// replace-all. Nothing may crash or hang, a pass must leave every text as
// it was, and the replace-all must give what a plain replacement gives.
#include <string_view>
#include <vector>

#include "document/KorvalineDoc.h"
#include "document/TextSearch.h"
#include "textobjects/TextObj.h"

inline constexpr int kFindReplaceInputTextLimit = 64;
inline constexpr int kFindReplaceInputStepLimit = 4096;

// False when an invariant failed.
inline bool FindReplaceTakeBytes(std::string_view bytes)
{
    std::vector<CString> lines;
    size_t start = 0;
    while (start <= bytes.size() && static_cast<int>(lines.size()) < kFindReplaceInputTextLimit + 2) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.push_back(CString::FromBytes(bytes.substr(start, end - start)));
        start = end + 1;
    }
    const CString phrase = lines.empty() ? CString() : lines[0];
    const CString replacement = lines.size() < 2 ? CString() : lines[1];
    CKorvalineDoc doc;
    std::vector<CTextObj*> texts;
    for (size_t i = 2; i < lines.size(); ++i) {
        auto* text = new CTextObj;
        text->m_text = lines[i];
        text->m_a = Ccmplx(0.0, static_cast<double>(i % 7));
        text->m_b = Ccmplx(2.0, static_cast<double>(i % 7) - 1.0);
        text->m_doc = &doc;
        doc.AddObject(text);
        texts.push_back(text);
    }
    CTextSearch search(&doc);
    int steps = 0;
    while (search.FindNext(phrase) == TextSearchStep::Highlighted && ++steps < kFindReplaceInputStepLimit) {
    }
    search.Reset();
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i]->m_text != lines[i + 2])
            return false;
    if (search.FindNext(phrase) == TextSearchStep::Highlighted)
        for (int i = 0; i < 8 && search.ReplaceCurrent(phrase, replacement) == TextSearchStep::Highlighted; ++i) {
        }
    search.Reset();
    std::vector<CString> expected;
    for (CTextObj* text : texts) {
        CString copy = text->m_text;
        if (!phrase.IsEmpty())
            copy.Replace(phrase, replacement);
        expected.push_back(copy);
    }
    search.ReplaceAll(phrase, replacement);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i]->m_text != expected[i])
            return false;
    return true;
}
