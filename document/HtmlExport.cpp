/*
 * Writes a drawing as an HTML page: bold texts become headings, long texts become paragraphs, and
 * what lies above, between and below them becomes tables of picture tiles. ExportHtml drives the
 * steps in a fixed order: PrepareOutput makes the tile folder and opens the page,
 * CollectTextElements sorts the texts by their top, AddPictureBands fills the gaps, and WritePage
 * turns the element list into markup. The page grows in m_pageText and reaches the file in a
 * single write at the end. Settings and the collected citations are static members of CHtml_Doc,
 * so they are shared by all exports.
 */
#include "document/HtmlExport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/TaggedText.h"
#include "core/TextFileNames.h"
#include "core/TextScan.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "core/CmplxPointArrays.h"
#include "core/Tolerance.h"
#include "document/DrawingSaveAs.h"
#include "document/FileFailure.h"
#include "document/FirstView.h"
#include "document/KorvalineDoc.h"
#include "document/PictureTiles.h"
#include "figures/MultiPoly.h"
#include "objects/HigherClasses.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "platform/FileBytes.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/Trace.h"
#include "textobjects/TextObj.h"

namespace {

constexpr char kHtmlSeeAlsoHeading[] = "<h3>Δείτε επίσης</h3>";
constexpr char kHtmlReferencesHeading[] = "<br><br><h3>Βιβλιογραφία</h3>";
constexpr char kHtmlReferencesFile[] = "KVL_References.txt";
constexpr char kHtmlTilesMissing[] = "Η σελίδα γράφτηκε, αλλά δεν γράφτηκαν όλες οι εικόνες της:\n%s";
// Tiles are about this many pixels on a side.
constexpr int kHtmlTileTarget = 200;
// These stand in for the missing neighbour above the first text and below the last one.
// MakePictureBand cuts the result to the sheet, so they never become a band's real edge.
constexpr int kHtmlBandTopless = -32768;
constexpr int kHtmlBandBottomless = 32767;

// This array and the next are read with the same image type as index, so their order must match:
// type 1 gives "tif" and format 6. A new type also needs the bound of 5 raised in SetImageType and
// FormatLogo.
const char* const kHtmlImageExtensions[] = {"png", "tif", "jpg", "tga", "pcx"};
constexpr int kHtmlImageFormats[] = {4, 6, 3, 7, 8};

bool HtmlExportIsVisible(const CMyObj* obj) { return !obj->IsHidden() && !obj->IsSuppressed(); }

bool HtmlExportIsControl(const CMyObj* obj)
{
    return IsOfHigherClass(obj, HigherClass::Control) || IsOfHigherClass(obj, HigherClass::HideControl);
}

CRect HtmlExportScreenRect(CMyObj* obj)
{
    CRect r;
    obj->GetScreenRect(&r);
    r.NormalizeRect();
    return r;
}

// The first object sets the rectangle instead of being joined to it: an initial rectangle at 0,0
// would otherwise stretch the band to the screen's origin.
void HtmlExportJoin(CRect& unionRect, bool& any, CMyObj* obj)
{
    CRect bounds;
    obj->GetBoundingRect(&bounds);
    bounds.NormalizeRect();
    if (!any) {
        unionRect = bounds;
        any = true;
    } else {
        unionRect.left = std::min(unionRect.left, bounds.left);
        unionRect.top = std::min(unionRect.top, bounds.top);
        unionRect.right = std::max(unionRect.right, bounds.right);
        unionRect.bottom = std::max(unionRect.bottom, bounds.bottom);
    }
}

CString HtmlExportFormat(const CString& format, const char* a)
{
    return FormatWithStrings(format, {a});
}

} // namespace

int CHtml_Doc::s_imageType = 0;
// IsParagraph asks for more than this length: a text of 80 stays in the pictures, one of 81
// becomes a paragraph.
int CHtml_Doc::s_minForText = 80;
int CHtml_Doc::s_centeredPics = 1;
int CHtml_Doc::s_kvlLogo = 1;
int CHtml_Doc::s_headerSize = 2;
int CHtml_Doc::s_showControls = 0;
int CHtml_Doc::s_numberedTitles = 0;
int CHtml_Doc::s_logoWidth = 53;
int CHtml_Doc::s_logoHeight = 38;
CString CHtml_Doc::s_logoName("alogo");
int CHtml_Doc::s_hasVignette = 1;
CString CHtml_Doc::s_vignetteLeft;
CString CHtml_Doc::s_vignetteRight;
CString CHtml_Doc::s_seeAlso;
CString CHtml_Doc::s_citations;

// --- Elements.

CHtml_Element::CHtml_Element(int type, CTextObj* text, CObList* objects)
    : m_type(type), m_text(text), m_objects(objects)
{
}

// The element owns its list but not the drawing objects in it, which still belong to the document.
// m_text is likewise borrowed and is not deleted here.
CHtml_Element::~CHtml_Element()
{
    if (m_objects != nullptr) {
        m_objects->RemoveAll();
        delete m_objects;
    }
}

// The type decides how data is cast, and nothing checks it: kPictureBand needs a CObList from new,
// which the element takes over, and other types need a CTextObj.
CHtml_Element* NewHtmlElement(int type, void* data)
{
    if (type == CHtml_Element::kPictureBand)
        return new CHtml_Element(type, nullptr, static_cast<CObList*>(data));
    return new CHtml_Element(type, static_cast<CTextObj*>(data), nullptr);
}

void CHtml_Element::WriteBreaks(CString& page, int count)
{
    for (int i = 0; i < count; ++i)
        page += "<br>";
    page += "\n";
}

// An image type outside 0 to 4 falls back to the first extension. The tag is made in two steps:
// FormatImgTag supplies a format with the logo's size, which is then filled with the file name and
// the bare name.
void CHtml_Element::FormatLogo(CString& out) const
{
    const int type = m_imageType >= 0 && m_imageType < 5 ? m_imageType : 0;
    const CString name = EscapeHtmlAttribute(CHtml_Doc::s_logoName);
    const CString source = name + "." + kHtmlImageExtensions[type];
    CString format;
    FormatImgTag(format, CHtml_Doc::s_logoWidth, CHtml_Doc::s_logoHeight, true);
    out.Format(format, source.GetString(), name.GetString());
}

// The number goes into the anchor even when numbered titles are off, so heading 3 can be reached
// as para_3 either way; m_numbered decides just whether " 3." is shown before the title.
void CHtml_Element::WriteHeading(CString& page, int number)
{
    CString logo;
    if (m_logo != 0)
        FormatLogo(logo);
    CString numberText;
    if (m_numbered != 0)
        numberText.Format(" %d.", number);
    // A copy is converted, so the drawing's own text keeps its content.
    CString heading = m_text != nullptr ? m_text->m_text : CString();
    TextToHtml(heading);
    CString anchor;
    anchor.Format("<a name = %cpara_%d%c> %s </a>", '"', number, '"', heading.GetString());
    // HTML has heading levels 1 to 6, so a setting of 0 gives h1 and 9 gives h6.
    const int size = std::clamp(m_headingSize, 1, 6);
    CString line;
    line.Format("<h%d> %s %s %s </h%d>", size, logo.GetString(), numberText.GetString(), anchor.GetString(), size);
    page += line;
}

void CHtml_Element::WriteParagraph(CString& page)
{
    CString text = m_text != nullptr ? m_text->m_text : CString();
    // The names are taken from the raw text, before TextToHtml rewrites it. WriteReferences later
    // uses s_citations as its search keys, so the paragraphs have to be written first.
    ExtractBracketNames(text, CHtml_Doc::s_citations);
    TextToHtml(text);
    page += text;
    page += "<br>\n";
}

// --- The page.

CHtml_Doc::CHtml_Doc(CKorvalineView* view, CKorvalineDoc* doc) : m_view(view), m_doc(doc)
{
    SetImageType(s_imageType);
}

CHtml_Doc::~CHtml_Doc() = default;

// A type out of range changes nothing, so the extension and the format always stay a matching
// pair.
void CHtml_Doc::SetImageType(int type)
{
    if (type < 0 || type >= 5)
        return;
    m_imageExtension = kHtmlImageExtensions[type];
    m_imageFormat = kHtmlImageFormats[type];
}

// Derives the output names from path. For "/d/plan.html" the file name is cut to "plan.htm", the
// base name is "plan", the tiles go to "/d/plan_files" and the page is "/d/plan.html".
bool CHtml_Doc::PrepareOutput(const CString& path, int quality)
{
    m_folder = GetFolderPart(path);
    const CString name = GetFileNamePart(path);
    m_fileName = name.Left(name.GetLength() - 1);
    m_baseName = DropExtension(m_fileName);
    m_tileFolderName = m_baseName + "_files";
    m_tileFolderPath = m_folder + "/" + m_tileFolderName;
    m_pagePath = m_folder + "/" + m_baseName + ".html";
    std::error_code ec;
    // create_directory returns false for a folder that already exists, so an earlier export's tile
    // folder is refused rather than mixed with new tiles. An empty base name stops before anything
    // is created.
    if (m_baseName.IsEmpty() || !std::filesystem::create_directory(ToFileSystemPath(m_tileFolderPath), ec) || ec) {
        // Which of the two it is, when the folder tells.
        CString text = HtmlExportFormat(CString(kTileFolderTakenText), m_tileFolderPath.GetString());
        if (const CString why = WhyFileNotWritten(m_tileFolderPath); !why.IsEmpty())
            text += "\n" + why;
        ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
        // ExportHtml reads an empty tile folder path as NoTileFolder; a failure with the path
        // still set means NoPage.
        m_tileFolderPath.Empty();
        return false;
    }
    if (!OpenPage(m_pagePath, m_baseName)) {
        ShowMessage(HtmlExportFormat(CString(kTilePageNotWrittenText), m_pagePath.GetString()),
                    MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_quality = quality;
    return true;
}

// Opens the output and starts m_pageText with the page head. Nothing is written to the file yet;
// m_pageOpen is what lets WritePage go on.
bool CHtml_Doc::OpenPage(const CString& pagePath, const CString& title)
{
    std::string error;
    m_page = std::make_unique<CReplacingFile>();
    if (!m_page->Open(pagePath, error)) {
        CString trace;
        trace.Format("Can't open file %s, error = %s\n", pagePath.GetString(), error.c_str());
        TraceText(trace);
        return false;
    }
    m_pageOpen = true;
    CString keywords;
    keywords.Format(LoadResString(kHtmlKeywordsText), '"', '"', '"', '"');
    const CString head = CString(kPageCharsetLine) + "\n" + keywords;
    m_pageText.Format(LoadResString(kHtmlPageHeadText), head.GetString(), EscapeHtmlAttribute(title).GetString());
    return true;
}

// A heading is a visible bold text of kind kText without a scheme. Its length does not matter, and
// IsParagraph excludes headings, so a text is never both.
bool CHtml_Doc::IsHeading(const CMyObj* obj) const
{
    const auto* text = dynamic_cast<const CTextObj*>(obj);
    return text != nullptr && obj->m_kind == kText && !obj->IsHidden() && obj->m_scheme == nullptr &&
           text->m_style.m_bold != 0;
}

bool CHtml_Doc::IsParagraph(const CMyObj* obj) const
{
    const auto* text = dynamic_cast<const CTextObj*>(obj);
    return text != nullptr && obj->m_kind == kText && !obj->IsHidden() && !IsHeading(obj) &&
           text->m_text.GetLength() > s_minForText;
}

bool CHtml_Doc::CollectTextElements()
{
    if (m_doc == nullptr)
        return false;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
        if (obj == nullptr)
            continue;
        auto* text = dynamic_cast<CTextObj*>(obj);
        std::unique_ptr<CHtml_Element> element;
        if (IsHeading(obj)) {
            element.reset(NewHtmlElement(CHtml_Element::kHeading, text));
            element->m_headingSize = s_headerSize;
            element->m_logo = s_kvlLogo;
            element->m_numbered = s_numberedTitles;
            element->m_imageType = s_imageType;
        } else if (IsParagraph(obj)) {
            element.reset(NewHtmlElement(CHtml_Element::kParagraph, text));
        } else {
            continue;
        }
        element->m_rect = HtmlExportScreenRect(obj);
        const int top = element->m_rect.top;
        // Inserting before the first element with a greater top keeps the list sorted, with equal
        // tops in drawing order: with tops 10 and 40 present, a new 10 goes between them.
        auto at = std::find_if(m_elements.begin(), m_elements.end(),
                               [top](const std::unique_ptr<CHtml_Element>& e) { return e->m_rect.top > top; });
        m_elements.insert(at, std::move(element));
    }
    return true;
}

// Walks the sorted texts and tries a band between the bottom of the previous text and the top of
// the next. With texts at 100-120 and 300-330, the gaps tried are above 100, from 120 to 300, and
// below 330.
bool CHtml_Doc::AddPictureBands()
{
    int bandTop = kHtmlBandTopless;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        CHtml_Element* text = m_elements[i].get();
        const int textBottom = text->m_rect.bottom;
        if (CHtml_Element* band = MakePictureBand(bandTop, text->m_rect.top)) {
            m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(i), std::unique_ptr<CHtml_Element>(band));
            // The insertion moved the text to i + 1. Without this step the loop would meet the
            // same text again.
            ++i;
        }
        bandTop = textBottom;
    }
    if (CHtml_Element* band = MakePictureBand(bandTop, kHtmlBandBottomless))
        m_elements.emplace_back(band);
    return true;
}

// Gathers the objects to be drawn between top and bottom and returns a new band element owned by
// the caller, or nullptr when there is nothing to show. The element's rectangle is the area its
// tiles will cover.
CHtml_Element* CHtml_Doc::MakePictureBand(int top, int bottom)
{
    if (m_doc == nullptr)
        return nullptr;
    // The sheet's corners are converted with the current mapping, which is why ExportHtml
    // activates the sheet first. Either corner may come out lower or further right, hence the
    // normalizing.
    const CPoint corner1 = WorldToDevicePoint(s_worldCorner1);
    const CPoint corner2 = WorldToDevicePoint(s_worldCorner2);
    CRect sheet(corner1.x, corner1.y, corner2.x, corner2.y);
    sheet.NormalizeRect();
    const int sheetWidth = sheet.Width();
    auto objects = std::make_unique<CObList>();
    CRect unionRect;
    bool any = false;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
        if (obj == nullptr || obj->m_kind == kGroup)
            continue;
        // Controls go into the pictures only when asked for.
        const bool qualifies = HtmlExportIsControl(obj) ? s_showControls != 0 && !obj->IsHidden()
                                                        : HtmlExportIsVisible(obj);
        if (!qualifies)
            continue;
        CRect r = HtmlExportScreenRect(obj);
        CRect clip;
        // A clipped object is placed by the part that shows, so hidden parts do not decide which
        // band it falls in.
        if (obj->GetClipRect(&clip)) {
            clip.NormalizeRect();
            r &= clip;
        }
        // A curve of components, or a circle wider than the sheet, may run
        // through several bands: each band draws its part, and only a band
        // it lies inside grows to hold it.
        const bool curve = dynamic_cast<const CMultiPoly*>(obj) != nullptr;
        if (curve || (IsCircleOrArcKind(obj) && r.Width() > sheetWidth)) {
            objects->AddTail(obj);
            if (r.top > top && r.bottom < bottom)
                HtmlExportJoin(unionRect, any, obj);
        } else if (obj->m_kind == kHalfLine || obj->m_kind == kLine || obj->m_kind == kAxes) {
            // Lines, half-lines and axes are offered to each band but never enlarge one, and alone
            // they do not create one, since any stays false.
            objects->AddTail(obj);
        } else {
            // Other objects are placed by their middle. For a band from 100 to 300, an object
            // spanning 80 to 200 has its middle at 140 and is taken; one spanning 40 to 120 has it
            // at 80 and is not. Headings and paragraphs are left out because the page already
            // carries them as text.
            const int middle = (r.top + r.bottom) / 2;
            if (middle > top && middle < bottom && !IsHeading(obj) && !IsParagraph(obj)) {
                objects->AddTail(obj);
                HtmlExportJoin(unionRect, any, obj);
            }
        }
    }
    if (!any)
        return nullptr;
    unionRect.left = std::max(unionRect.left, sheet.left);
    unionRect.right = std::min(unionRect.right, sheet.right);
    // An object taken by its middle may reach past the band: one starting at 80 in a band from 100
    // is cut at 100, so the picture does not run into the text's place.
    unionRect.top = std::max({unionRect.top, top, sheet.top});
    unionRect.bottom = std::min({unionRect.bottom, bottom, sheet.bottom});
    // A band without height, or whose objects all lie beside the sheet,
    // shows nothing.
    if (unionRect.top >= unionRect.bottom || unionRect.left >= unionRect.right)
        return nullptr;
    // The list is released only here, after the last early return; on the earlier ones the
    // unique_ptr frees it.
    CHtml_Element* band = NewHtmlElement(CHtml_Element::kPictureBand, objects.release());
    band->m_rect = unionRect;
    return band;
}

// Turns the elements into markup from top to bottom, writing the tiles of each band on the way,
// then commits the page. It works once per opened page, since m_pageOpen is cleared at the end.
// The result tells about the page alone; tiles that failed are listed in m_missingTiles.
bool CHtml_Doc::WritePage(CDC* dc)
{
    if (!m_pageOpen)
        return false;
    int heading = 1;
    int bandNumber = 0;
    for (const auto& element : m_elements) {
        switch (element->m_type) {
        case CHtml_Element::kHeading:
            element->WriteHeading(m_pageText, heading++);
            break;
        case CHtml_Element::kParagraph:
            element->WriteParagraph(m_pageText);
            break;
        default: {
            CHtml_Element::WriteBreaks(m_pageText, 1);
            const CRect& band = element->m_rect;
            CString image, stem;
            MakePictureFileName(m_fileName, image, bandNumber++, stem, m_imageExtension);
            // The division rounds down and at least one tile is kept: a band 450 wide and 150 high
            // gives 2 columns and 1 row.
            CSplitPictClass split(std::max(band.Width() / kHtmlTileTarget, 1),
                                  std::max(band.Height() / kHtmlTileTarget, 1));
            split.m_tileFolderPath = m_tileFolderPath;
            split.m_tileFolderName = m_tileFolderName; // the cells escape it
            split.m_imageName = DropExtension(image);
            split.m_extension = m_imageExtension;
            split.m_area = band;
            split.m_quality = m_quality;
            // A failed tile does not stop the page: its name is noted, the table is still added,
            // and ExportHtml reports PartlyWritten.
            if (!split.WriteTiles(dc, element->m_objects))
                m_missingTiles.Add(split.m_failedTile);
            if (s_centeredPics != 0) {
                CString centred;
                centred.Format(LoadResString(kHtmlCentredText), split.m_table.GetString());
                m_pageText += centred;
            } else {
                m_pageText += split.m_table;
            }
            CHtml_Element::WriteBreaks(m_pageText, 1);
            break;
        }
        }
    }
    if (!s_seeAlso.IsEmpty()) {
        WriteSeeAlso(m_pageText);
        WriteReferences(m_pageText);
    }
    if (s_hasVignette != 0)
        WriteVignette(m_pageText);
    m_pageText += LoadResString(kHtmlPageEndText);
    std::string error;
    bool written = true;
    try {
        m_page->File().Write(m_pageText.GetString(), static_cast<UINT>(m_pageText.GetLength()));
    } catch (...) {
        written = false;
    }
    // The commit is skipped after a failed write, so an incomplete page is not put in place.
    written = written && m_page->Commit(error);
    m_pageOpen = false;
    return written;
}

void CHtml_Doc::WriteSeeAlso(CString& page) { page += CString(kHtmlSeeAlsoHeading) + "\n" + s_seeAlso; }

// Looks up the collected keys in the references file and appends the lines that match. Without
// keys it adds nothing, and if the file cannot be read the user gets a message and the page goes
// on without references.
void CHtml_Doc::WriteReferences(CString& page)
{
    if (s_citations.IsEmpty())
        return;
    // The keys need their own copy because s_citations is reused for the output; otherwise
    // MatchReference would search the text it is appending to.
    const CString keys = s_citations;
    s_citations = CString(kHtmlReferencesHeading) + "\n";
    const CString path = GetHtmlsFolder() + "/" + kHtmlReferencesFile;
    CStringArray lines;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ToFileSystemPath(path), ec) || !ReadLinesIntoArray(path, lines)) {
        ShowMessage(HtmlExportFormat(LoadResString(kCannotOpenNamedFileText), path.GetString()),
                    MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    for (int i = 0; i < lines.GetSize(); ++i)
        MatchReference(lines[i], keys, s_citations);
    page += s_citations;
}

// The line's first word is its key, and the part after the last comma is dropped: "Euler2 Title,
// 1748, 12" yields "Euler2 Title, 1748" when Euler2 is among the keys. A line without a word or a
// comma is passed over.
void CHtml_Doc::MatchReference(const CString& line, const CString& keys, CString& out)
{
    int pos = 0;
    CString word;
    if (!NextAlnumWord(line, pos, word))
        return;
    const int at = keys.Find(word);
    if (at < 0)
        return;
    // The match must end where the key ends, so the word "Ab1" is not accepted because of a key
    // "Ab12".
    const int after = at + word.GetLength();
    if (after < keys.GetLength() && IsAlnumChar(keys[after]))
        return;
    const int comma = line.ReverseFind(',');
    if (comma < 0)
        return;
    out += SanitizeMarkup(line.Left(comma));
    out += "<br>\n";
}

// Empty footer texts are filled from the string table and stay in the static members for later
// exports. The left text is sanitized as markup, while the right one is escaped as an attribute
// because it also serves as the quoted target.
void CHtml_Doc::WriteVignette(CString& page)
{
    if (s_vignetteLeft.IsEmpty())
        s_vignetteLeft = LoadResString(kHtmlVignetteLeftText);
    if (s_vignetteRight.IsEmpty())
        s_vignetteRight = LoadResString(kHtmlVignetteRightText);
    const CString left = SanitizeMarkup(s_vignetteLeft);
    const CString right = EscapeHtmlAttribute(s_vignetteRight);
    const CString quotedHundred = "\"100%\"";
    const CString quotedHalf = "\"50%\"";
    const CString target = CString("\"") + right + "\"";
    CString footer;
    footer.Format(LoadResString(kHtmlVignetteText), quotedHundred.GetString(), quotedHalf.GetString(),
                  left.GetString(), quotedHalf.GetString(), "\"right\"", target.GetString(), right.GetString());
    page += footer;
}

// --- The export.

HtmlExportResult ExportHtml(CKorvalineDoc* doc, const CString& path)
{
    CKorvalineView* view = FirstViewOrMessage(doc);
    if (view == nullptr)
        return HtmlExportResult::NoView;
    // MakePictureBand and the screen rectangles depend on the current mapping, so this drawing's
    // sheet has to be active before elements are collected.
    doc->ActivateSheet();
    const SaveAsServices& services = GetSaveAsServices();
    // Without a registered quality service, 75 is used.
    const int quality = services.jpegQuality != nullptr ? services.jpegQuality() : 75;
    CHtml_Doc html(view, doc);
    if (!html.PrepareOutput(path, quality))
        return html.TileFolderPath().IsEmpty() ? HtmlExportResult::NoTileFolder : HtmlExportResult::NoPage;
    if (!html.CollectTextElements() || !html.AddPictureBands())
        return HtmlExportResult::NoPage;
    // These are static and may still hold an earlier export's content, so they are cleared before
    // WritePage collects and uses them.
    CHtml_Doc::s_seeAlso.Empty();
    CHtml_Doc::s_citations.Empty();
    if (!html.WritePage(nullptr)) {
        ShowMessage(HtmlExportFormat(CString(kTilePageNotWrittenText), html.PagePath().GetString()),
                    MB_OK | MB_ICONEXCLAMATION);
        return HtmlExportResult::NoPage;
    }
    // By now the page itself is committed, so missing tiles are listed in one message and give
    // PartlyWritten rather than a failure.
    if (html.MissingTiles().GetSize() > 0) {
        CString names;
        for (int i = 0; i < html.MissingTiles().GetSize(); ++i)
            names += html.MissingTiles()[i] + "\n";
        ShowMessage(HtmlExportFormat(CString(kHtmlTilesMissing), names.GetString()), MB_OK | MB_ICONEXCLAMATION);
        return HtmlExportResult::PartlyWritten;
    }
    return HtmlExportResult::Written;
}
