/*
 * Keeps example definitions as blocks of tagged lines in one text file and moves them to and from
 * the dialog's fields. A single table pairs the tags with the text fields, so loading, comparing
 * and writing agree on them; the kind travels apart, in its own operation line.
 */
#include "dialogs/FunCatalogue.h"

#include "core/KeyedBlocks.h"
#include "core/SmallUtilities.h"
#include "core/TaggedText.h"

namespace {

constexpr char kBlockStart[] = "<funblock>";
constexpr char kBlockEnd[] = "</funblock>";
constexpr int kFewestBlockLines = 3;

struct CatalogueTag {
    const char* name;
    CString FunDefinitionFields::*field;
};
const CatalogueTag kCatalogueTags[] = {
    {"functions", &FunDefinitionFields::functions},     {"intervals", &FunDefinitionFields::intervals},
    {"rparameters", &FunDefinitionFields::rparameters}, {"nparameters", &FunDefinitionFields::nparameters},
    {"nrofpoints", &FunDefinitionFields::nrofpoints},   {"comments", &FunDefinitionFields::comments},
};

// Block n's content; false for an unreadable or too short block.
bool ReadCatalogueBlock(CTextFile& file, int n, CString& content)
{
    return ReadNthBlock(file, kBlockStart, kBlockEnd, content, n) >= kFewestBlockLines;
}

} // namespace

bool FunCatalogue::Open(const CString& name) { return OpenPreferencesFile(m_file, name, true); }

int FunCatalogue::Count() { return IsOpen() ? CountLinesContaining(m_file, kBlockStart) : 0; }

bool FunCatalogue::Load(int n, FunDefinitionFields& fields)
{
    CString content;
    if (!IsOpen() || n < 0 || !ReadCatalogueBlock(m_file, n, content))
        return false;
    // Reading into a fresh record makes a field without a tag come out empty instead of keeping
    // the caller's old text.
    FunDefinitionFields read;
    read.kind = fields.kind;
    CString tag;
    CString inner;
    for (int pos = 0; ExtractBetweenTags(content, tag, inner, pos);) {
        if (tag == "operation") {
            int kind = -1;
            ParseInt(inner.GetString(), kind);
            // A kind out of range, such as -1, is dropped and the caller's kind stays.
            if (kind >= 0 && kind < kFunDefinitionKinds)
                read.kind = kind;
            continue;
        }
        for (const CatalogueTag& t : kCatalogueTags)
            if (tag == t.name)
                read.*t.field = inner;
    }
    fields = read;
    return true;
}

bool FunCatalogue::Matches(int n, const FunDefinitionFields& fields)
{
    CString content;
    if (!IsOpen() || !ReadCatalogueBlock(m_file, n, content))
        return true;
    CString tag;
    CString inner;
    // Only tags present in the block are compared. A block written without comments has no such
    // tag, so it still matches fields that have some.
    for (int pos = 0; ExtractBetweenTags(content, tag, inner, pos);)
        for (const CatalogueTag& t : kCatalogueTags)
            if (tag == t.name && inner != fields.*t.field)
                return false;
    return true;
}

CString FunCatalogue::BlockText(const FunDefinitionFields& fields)
{
    // The block's last line gets no line end, so the line feed in front puts the next block's
    // start tag on a line of its own.
    CString text = CString("\n") + kBlockStart + "\n";
    for (const CatalogueTag& t : kCatalogueTags)
        if (!(fields.*t.field).IsEmpty())
            text += CString("<") + t.name + ">" + fields.*t.field + "</" + t.name + ">\n";
    CString operation;
    operation.Format("<operation> %d </operation>\n", fields.kind);
    return text + operation + kBlockEnd;
}

bool FunCatalogue::Add(const FunDefinitionFields& fields)
{
    if (!IsOpen())
        return false;
    m_file.SeekToEnd();
    const bool written = m_file.WriteString(BlockText(fields)) && m_file.Flush();
    // Leaves the file at its start again, whether or not the write worked.
    m_file.SeekToBegin();
    return written;
}

bool FunCatalogue::Remove(int n)
{
    return IsOpen() && n >= 0 && n < Count() && RemoveNthBlock(m_file, kBlockStart, kBlockEnd, n);
}
