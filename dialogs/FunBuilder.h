#pragma once
// The text templates of the programs that the function definition dialog
// generates: one template a line in a preferences file, its title the
// line's first word, its text the rest of the line, holding numbered
// placeholders #1, #2, ... The file is read as untrusted text: a missing
// file or title gives a message and no template.
#include "core/TextFile.h"
#include "platform/CString.h"

class FunBuilder {
public:
    FunBuilder() = default;
    virtual ~FunBuilder();
    FunBuilder(const FunBuilder&) = delete;
    FunBuilder& operator=(const FunBuilder&) = delete;

    // Opens the file of that name in the preferences folder for reading and
    // writing, never creating it; a missing file is reported.
    bool Open(const CString& name);
    // From the start: the first line whose title is name; out := the rest of
    // the line after the title, its leading blank kept. A line shorter than
    // 4 characters, or the end of the file, ends the search with message 845
    // naming the title, and false.
    bool FindTemplate(const CString& name, CString& out);
    // The template name filled with the arguments (each #i by argument i);
    // false as FindTemplate.
    bool Fill(const CString& name, const CStringArray& arguments, CString& out);

    CTextFile m_file;
    CString m_text;
};

// The file the templates ship in.
inline constexpr char kFunctionTemplateFile[] = "KVL_Autogeneration1.txt";
