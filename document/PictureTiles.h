#pragma once
// Web pages show a drawing area as a table of equal picture tiles. The
// splitter cuts one area into a grid, writes every tile as an image file in
// a tile folder and builds the table that shows them; the tile page writer
// writes a page that holds nothing but such a table, its cells handed over
// one by one. A table is always closed, also after a tile that could not be
// written, so the page around it stays well formed.
#include <memory>
#include <string>

#include "platform/CString.h"
#include "platform/Rect.h"

class CDC;
class CHtml_Production;
class CReplacingFile;
class CObList;

// "<table border = 0 cellpadding = 0 cellspacing = 0><tr>\n"
extern const char kTileTableStart[];
// The line that tells a reader the page's bytes are the program's own
// text (Windows-1253), so Greek names and the tiles' addresses read right.
extern const char kPageCharsetLine[];
// What a tile export that writes nothing says, each with the path as "%s":
// the tile folder is there already or cannot be made, the page cannot be
// written, a tile cannot be written.
extern const char kTileFolderTakenText[];
extern const char kTilePageNotWrittenText[];
extern const char kTileNotWrittenText[];

// The tile length along one axis: length / count, one more when the count is
// not 1 and the remainder is greater than half the count.
int TileLength(int length, int count);
// The imaging kit's format of an image extension ("png", "tif", "jpg",
// "tga", "pcx"); 0 for any other.
int TileImageFormat(const CString& extension);
// Text for a double-quoted attribute value or an element's content: '&',
// '<', '>' and both quotes as character references.
CString EscapeHtmlAttribute(const CString& text);

class CSplitPictClass {
public:
    // columns and rows are taken as at least 1.
    CSplitPictClass(int columns, int rows);
    virtual ~CSplitPictClass() = default;

    // Every tile of the area drawn from objects and written as
    // tile folder path/image name_row_column.extension, with its cell in the
    // table, row by row. A tile that cannot be written ends the cells there;
    // the table is closed all the same and failedTile names that tile.
    // Whether every tile was written.
    bool WriteTiles(CDC* dc, CObList* objects);

    CString m_tileFolderPath; // where the tiles are written
    CString m_tileFolderName; // the same folder as the page names it
    CString m_imageName;      // without extension
    CString m_extension;
    CRect m_area;
    int m_columns;
    int m_rows;
    int m_quality = 75; // JPEG quality
    CString m_table;
    CString m_failedTile;
    // When set, the page also takes every cell and the end of every row.
    CHtml_Production* m_page = nullptr;
};

// A page of one tile table. A page that cannot be created takes nothing
// further; a page whose end is never written is never left behind.
class CHtml_Production {
public:
    CHtml_Production(const CString& pagePath, const CString& title, int tileWidth, int tileHeight);
    virtual ~CHtml_Production();

    bool IsOpen() const { return m_open; }
    // One cell of the tile source (a relative path) and its alternative text.
    void AddCell(const CString& source, const CString& alternative);
    // The row's cells go to the page; the next row opens.
    void EndRow();
    // The table and the page end; the page takes its place. Whether it did.
    bool EndPage();

private:
    void Put(const CString& text);

    CString m_cellFormat;
    CString m_row;
    std::unique_ptr<CReplacingFile> m_page;
    int m_tileWidth;
    int m_tileHeight;
    bool m_open = false;
};
