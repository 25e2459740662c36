#pragma once
// The drawing as a web page: bold texts become headings, long texts
// paragraphs, and the parts of the drawing between them picture bands, cut
// into tiles saved as images in a folder beside the page. Names of other
// drawings in the texts become links to their pages, bracketed citation
// keys pull their entries from KVL_References.txt of KVL_Htmls, and a footer
// may close the page.
//
// Text from the drawing reaches the page escaped: only the text objects'
// markup (b, i, u, em, strong, p, br, sub, sup and colour tags whose only
// attribute is a checked colour) and the entities of that markup pass.
// The page is written whole or not at all; an export that writes nothing or
// only part of the tiles says so.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/NonCopyable.h"
#include "platform/ObList.h"
#include "platform/Rect.h"

class CDC;
class CReplacingFile;
class CKorvalineDoc;
class CKorvalineView;
class CMyObj;
class CTextObj;

// What an export came to (the messages have been shown).
enum class HtmlExportResult {
    Written,        // the page and every tile
    PartlyWritten,  // the page, some tiles missing
    NoView,         // message 805
    NoTileFolder,   // the tile folder was there already or could not be made
    NoPage,         // the page could not be written
};

// The whole export of doc to path (a page file name ending in ".html").
HtmlExportResult ExportHtml(CKorvalineDoc* doc, const CString& path);

// The text with the drawing's markup kept and everything else escaped:
// allowed tags are written back in one plain form, every other '<', '>',
// '&' and quote becomes a character reference.
CString SanitizeMarkup(const CString& text);

class CHtml_Element : private CNonCopyable {
public:
    enum Type { kHeading = 0, kParagraph = 1, kPictureBand = 2 };

    CHtml_Element(int type, CTextObj* text, CObList* objects);
    virtual ~CHtml_Element();

    void WriteHeading(CString& page, int number);
    void WriteParagraph(CString& page);
    static void WriteBreaks(CString& page, int count);
    void FormatLogo(CString& out) const;
    // The text as page text (escaped; blanks, links to other drawings,
    // line breaks and Greek letter names converted).
    static void TextToHtml(CString& text);
    static void LineBreaksToHtml(CString& text);

    CRect m_rect;
    int m_type;
    int m_imageType = 0;
    int m_headingSize = 2;
    int m_logo = 0;
    int m_numbered = 0;
    CTextObj* m_text = nullptr;   // headings and paragraphs, not owned
    CObList* m_objects = nullptr; // picture bands: owned list of objects not owned
};

// type 2 takes data as its object list; 0 and 1 as its text.
CHtml_Element* NewHtmlElement(int type, void* data);

class CHtml_Doc : private CNonCopyable {
public:
    CHtml_Doc(CKorvalineView* view, CKorvalineDoc* doc);
    virtual ~CHtml_Doc();

    void SetImageType(int type);
    bool PrepareOutput(const CString& path, int quality);
    bool OpenPage(const CString& pagePath, const CString& title);
    bool CollectTextElements();
    bool AddPictureBands();
    CHtml_Element* MakePictureBand(int top, int bottom);
    // Everything after the head; then the page takes its place. False when
    // it could not be written.
    bool WritePage(CDC* dc);
    void WriteSeeAlso(CString& page);
    void WriteReferences(CString& page);
    static void MatchReference(const CString& line, const CString& keys, CString& out);
    void WriteVignette(CString& page);

    CKorvalineView* View() const { return m_view; }
    const std::vector<std::unique_ptr<CHtml_Element>>& Elements() const { return m_elements; }
    // Empty when the tile folder could not be made.
    const CString& TileFolderPath() const { return m_tileFolderPath; }
    const CString& PagePath() const { return m_pagePath; }
    // The tiles that could not be written.
    const CStringArray& MissingTiles() const { return m_missingTiles; }

    // Settings ("HtmlData").
    static int s_imageType;
    static int s_minForText;
    static int s_centeredPics;
    static int s_kvlLogo;
    static int s_headerSize;
    static int s_showControls;
    static int s_numberedTitles;
    static int s_logoWidth;
    static int s_logoHeight;
    static CString s_logoName;
    static int s_hasVignette;
    static CString s_vignetteLeft;
    static CString s_vignetteRight;

    // Built during an export, emptied at its start.
    static CString s_seeAlso;
    static CString s_citations;

private:
    bool IsHeading(const CMyObj* obj) const;
    bool IsParagraph(const CMyObj* obj) const;

    CKorvalineView* m_view;
    CKorvalineDoc* m_doc;
    std::vector<std::unique_ptr<CHtml_Element>> m_elements;
    std::unique_ptr<CReplacingFile> m_page;
    bool m_pageOpen = false;
    CString m_pageText;
    CString m_imageExtension = "png";
    CString m_baseName;
    CString m_fileName;
    CString m_folder;
    CString m_tileFolderName;
    CString m_tileFolderPath;
    CString m_pagePath;
    int m_quality = 75;
    int m_imageFormat = 4;
    CStringArray m_missingTiles;
};

// Save as HTML: the save dialog (filter 14, ".html") proposes the drawing's
// name as a page (WebPageNameFor) and starts in the web-page folder
// (KVL_Htmls at first, then the folder of the last page chosen); a name
// ending in "html" is exported, any other is refused with a message that
// says so. Whether a page was written.
bool SaveDrawingAsHtml(CKorvalineDoc& doc);
// The page name proposed for a drawing's title: without the modified mark,
// its ending (".kvl") replaced by ".html", or ".html" added.
CString WebPageNameFor(const CString& title);
// Whether path ends in "html" (without regard to case).
bool IsWebPagePath(const CString& path);
// Where the next Save as HTML dialog starts.
CString GetWebPageFolder();
void SetWebPageFolder(const CString& folder);
