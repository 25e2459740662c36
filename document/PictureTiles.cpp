/*
 * Cuts a drawing area into a grid of image files and builds the HTML table that shows them.
 * WriteTiles works out one tile size, saves tile after tile and adds a cell for each saved one to
 * m_table and, when m_page is set, to a separate page. That page collects cells until EndRow
 * writes them out, and EndPage commits the file. Failures stick: m_failedTile names the tile that
 * stopped the grid, and a cleared m_open makes the page ignore what follows.
 */
#include "document/PictureTiles.h"

#include <algorithm>

#include "core/TaggedText.h"
#include "core/TextFileNames.h"
#include "document/Dib.h"
#include "platform/FileBytes.h"
#include "platform/ObList.h"
#include "platform/Picture.h"
#include "platform/StringTable.h"

const char kTileTableStart[] = "<table border = 0 cellpadding = 0 cellspacing = 0><tr>\n";
const char kPageCharsetLine[] =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1253\">";
const char kTileFolderTakenText[] =
    "Ο φάκελος των εικόνων\n%s\nυπάρχει ήδη ή δεν μπορεί να δημιουργηθεί. Η σελίδα δεν γράφτηκε.";
const char kTilePageNotWrittenText[] = "Η σελίδα\n%s\nδεν μπορεί να γραφτεί.";
const char kTileNotWrittenText[] = "Η εικόνα\n%s\nδεν μπορεί να γραφτεί. Η σελίδα δεν γράφτηκε.";

namespace {

constexpr char kTilePageHead[] = "<html><head>%s<title>%s</title></head><body><div align=center>\n%s";
constexpr char kTilePageEnd[] = "</table>\n</div>\n</body></html>";

// The format must take exactly two strings, the source first. Both are escaped here, so callers
// pass plain text.
CString TileCell(const CString& format, const CString& source, const CString& alternative)
{
    CString cell;
    cell.Format(format, EscapeHtmlAttribute(source).GetString(), EscapeHtmlAttribute(alternative).GetString());
    return cell;
}

} // namespace

int TileLength(int length, int count)
{
    count = std::max(count, 1);
    const int remainder = length % count;
    // With count 4, a length of 11 gives 2 remainder 3, and 3 > 2 makes it 3: the grid spans 12,
    // one pixel past the area. A length of 10 leaves remainder 2 and stays at 2, so its last two
    // pixels fall in no tile.
    return length / count + (count != 1 && remainder != 0 && remainder > count / 2 ? 1 : 0);
}

int TileImageFormat(const CString& extension)
{
    static const struct {
        const char* extension;
        int format;
    } formats[] = {{"png", CXIMAGE_FORMAT_PNG},
                   {"tif", CXIMAGE_FORMAT_TIF},
                   {"jpg", CXIMAGE_FORMAT_JPG},
                   {"tga", CXIMAGE_FORMAT_TGA},
                   {"pcx", CXIMAGE_FORMAT_PCX}};
    for (const auto& f : formats)
        if (extension.CompareNoCase(CString(f.extension)) == 0)
            return f.format;
    // WriteTiles takes 0 as a failure and saves nothing.
    return 0;
}

// Goes once over the source text, so the ampersand of a reference just added is not escaped again.
CString EscapeHtmlAttribute(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (const char c = text[i]) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

CSplitPictClass::CSplitPictClass(int columns, int rows) : m_columns(std::max(columns, 1)), m_rows(std::max(rows, 1)) {}

bool CSplitPictClass::WriteTiles(CDC* dc, CObList* objects)
{
    const int format = TileImageFormat(m_extension);
    const int tileWidth = TileLength(m_area.Width(), m_columns);
    const int tileHeight = TileLength(m_area.Height(), m_rows);
    CString cellFormat;
    FormatImgTag(cellFormat, tileWidth, tileHeight, false);
    m_table = kTileTableStart;
    m_failedTile.Empty();
    const CString image = m_imageName + "." + m_extension;
    bool complete = format != 0;
    if (!complete)
        m_failedTile = image;
    for (int row = 0; row < m_rows && complete; ++row) {
        CString cells;
        for (int column = 0; column < m_columns; ++column) {
            const int left = m_area.left + column * tileWidth;
            const int top = m_area.top + row * tileHeight;
            const CRect tile(left, top, left + tileWidth, top + tileHeight);
            CString fileName, suffix;
            MakeTileFileName(image, fileName, row, column, suffix);
            if (!SaveDCAreaAsImage(dc, objects, tile, m_quality, m_tileFolderPath + "/" + fileName, format)) {
                m_failedTile = fileName;
                complete = false;
                break;
            }
            // Added only after the file was saved, so no cell points at a tile that failed.
            cells += TileCell(cellFormat, m_tileFolderName + "/" + fileName, suffix);
            if (m_page != nullptr)
                m_page->AddCell(m_tileFolderName + "/" + fileName, suffix);
        }
        // A row cut short is not ended on the page: its cells stay in the page's m_row and are not
        // written.
        if (m_page != nullptr && complete)
            m_page->EndRow();
        // A row cut short keeps the cells it has; an empty row is left out.
        if (!cells.IsEmpty() || row == 0)
            m_table += (row == 0 ? CString() : CString("<tr>\n")) + cells + "</tr>\n";
    }
    m_table += "</table>\n";
    return complete;
}

CHtml_Production::CHtml_Production(const CString& pagePath, const CString& title, int tileWidth, int tileHeight)
    : m_tileWidth(tileWidth), m_tileHeight(tileHeight)
{
    FormatImgTag(m_cellFormat, m_tileWidth, m_tileHeight, false);
    std::string error;
    m_page = std::make_unique<CReplacingFile>();
    m_open = m_page->Open(pagePath, error);
    if (!m_open)
        return;
    CString head;
    // The table start already opens the first row, so m_row begins empty.
    head.Format(CString(kTilePageHead), kPageCharsetLine, EscapeHtmlAttribute(title).GetString(), kTileTableStart);
    Put(head);
}

// Defined here because the header only declares CReplacingFile, and unique_ptr needs the complete
// type to delete it.
CHtml_Production::~CHtml_Production() = default;

void CHtml_Production::Put(const CString& text)
{
    if (!m_open)
        return;
    try {
        m_page->File().Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    } catch (...) {
        // A page that lost a part is never committed.
        m_open = false;
    }
}

void CHtml_Production::AddCell(const CString& source, const CString& alternative)
{
    if (m_open)
        m_row += TileCell(m_cellFormat, source, alternative);
}

void CHtml_Production::EndRow()
{
    if (!m_open)
        return;
    m_row += "</tr>\n";
    Put(m_row);
    // Opens the next row ahead of its cells. After the last row this opening stays in m_row, and
    // EndPage leaves it out.
    m_row = "<tr>\n";
}

bool CHtml_Production::EndPage()
{
    if (!m_open)
        return false;
    Put(kTilePageEnd);
    std::string error;
    // Put may just have cleared m_open, so it is tested again before the commit.
    const bool committed = m_open && m_page->Commit(error);
    m_open = false;
    return committed;
}
