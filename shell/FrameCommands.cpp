/*
 * Carries out the main window's tool, style, sheet and switch commands and keeps their buttons and
 * popups up to date. OnCommand sorts an id by range, the first match winning, and OnUpdateCommand
 * makes the matching tests to check, enable or rebuild. Style commands change the defaults for new
 * shapes or texts and then apply the changed field to the selection of the drawing in front. Tool
 * commands go to the tool table, after which RememberCurrentTool records what was really chosen.
 * The transformations popup and its commands share TransformationList, where an item's place is
 * its index.
 */
#include "shell/FrameCommands.h"

#include <algorithm>

#include "core/KindIds.h"
#include "core/Palette.h"
#include "core/SmallUtilities.h"
#include "dialogs/GridDlg.h"
#include "dialogs/TriaCenters.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "figures/Trans.h"
#include "language/UserTools.h"
#include "objects/DefaultStyles.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "platform/KeyState.h"
#include "platform/DC.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/FrameAccessors.h"
#include "shell/MainFrame.h"
#include "shell/MenuTable.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextObj.h"
#include "view/ScriptView.h"
#include "view/CommandAliases.h"
#include "view/DrawingSplitter.h"
#include "view/MyTool.h"
#include "view/Snapping.h"
#include "view/ToolTable.h"

namespace {

constexpr int kReflectionGroup = 5415;
constexpr int kReflectionTool = 3906;
// Apply masks of the default shape style (the items of ApplyStyleItem).
constexpr int kMaskWidth = 0;
constexpr int kMaskFill = 1;
constexpr int kMaskFrame = 2;
constexpr int kMaskStyle = 5;
constexpr int kMaskOpacity = 6;
// Text style fields (CTextStyle::CopyField): the format holds the alignment.
constexpr UINT kTextFieldColour = 6;
constexpr UINT kTextFieldBackground = 8;
constexpr UINT kTextFieldItalic = 3;
// DT_LEFT is zero, so these two bits tell all three alignments apart and clearing both means left.
constexpr UINT kAlignmentBits = DT_CENTER | DT_RIGHT;
constexpr int kFirstAlignment = 5265;
constexpr int kFirstEmphasis = 5261;

// Both ends belong to the range.
bool InRange(UINT id, UINT first, UINT last) { return id >= first && id <= last; }

// Commands of their own inside the tool range: point matching, the drawing
// order, the list dialog, a new motor, the menu and recent-tools dialogs,
// hovering and the dialogs 4521 to 4525.
bool IsOwnCommandInToolRange(UINT id)
{
    // These ids lie between 3501 and 4500 or just above; without this list those within the tool
    // range would be sent to the tool table and never reach their own cases in OnCommand.
    switch (id) {
    case 3510:
    case 3592:
    case 3594:
    case 3595:
    case 3895:
    case 3898:
    case 3899:
    case 4498:
        return true;
    default:
        return InRange(id, 4521, 4525);
    }
}

// The image tool lies outside the range: the Transformations menu chooses it as a tool too.
bool IsToolCommand(UINT id)
{
    return (InRange(id, 3501, 4500) && !IsOwnCommandInToolRange(id)) || id == 3593 ||
           id == static_cast<UINT>(kApplyTransformationTool);
}

// Every alias of the tool table is a group button, also those that no
// button of the main toolbar carries.
bool IsGroupButton(UINT id)
{
    return InRange(id, 5400, 5440) || InRange(id, 3428, 3432) || InRange(id, 5328, 5330) || id == 3932 ||
           s_commandAliases.count(static_cast<int>(id)) != 0;
}

// Gives the shared record itself, so an assignment through it changes what new shapes start from.
ShapeStyle& DefaultShape() { return *GetDefaultShapeStyle(); }

// A program's tab in front: the text commands then work on its editor, and
// the text and sheet commands leave the drawing active before it alone.
bool ProgramInFront()
{
    int kind = kKindNone;
    GetActiveDocAndKind(&kind);
    return kind == kKindProgram;
}

// DT_LEFT, DT_CENTER, DT_RIGHT for the alignment commands 5265 to 5267.
void SetAlignment(CTextStyle& style, int id)
{
    // 5265 gives 0 (left), 5266 gives 1 (centre) and 5267 gives 2 (right). The other format bits
    // are kept.
    style.m_format = (style.m_format & ~kAlignmentBits) | static_cast<UINT>(id - kFirstAlignment);
}

CMyObj* FirstObjectOf(CKorvalineDoc* doc) { return doc->m_objects.IsEmpty() ? nullptr : doc->m_objects.GetHead(); }

// A text setting given with Ctrl goes to the sheet's axes (the drawing's
// first object), shown at once; nothing when the drawing has none.
template <class Set>
void SetOnSheetAxes(CKorvalineDoc* doc, Set set)
{
    if (auto* axes = dynamic_cast<CAxes*>(FirstObjectOf(doc))) {
        set(*axes);
        doc->UpdateAllViews(nullptr);
    }
}

// The selected object when exactly one is selected.
CMyObj* OnlySelected(CKorvalineDoc* doc)
{
    // With none or several selected this is null, and the callers then treat the selection as a
    // whole.
    return doc->m_selection.GetCount() == 1 ? doc->m_selection.GetHead() : nullptr;
}

// The field of the default text style goes to the selected texts of the
// active drawing.
void ApplyTextField(UINT what)
{
    if (CKorvalineDoc* doc = DrawingInFront())
        doc->ApplyTextStyleToSelection(GetDefaultTextStyle(), what);
}

// The settings that new shapes start from (kept in the ini file) change;
// the style record of new shapes keeps what the frame has set in it.
template <typename Change>
void ChangeDefaultSettings(Change change)
{
    // Works on a copy of the settings, so change sees the present values and touches only the ones
    // it wants.
    DefaultStyleSettings settings = GetDefaultStyleSettings();
    change(settings);
    // Must be a copy, not a reference, since SetDefaultStyles can rewrite the record it would
    // refer to. As the old record is put back, a caller that wants the live style changed too has
    // to set that itself.
    const ShapeStyle kept = DefaultShape();
    SetDefaultStyles(settings);
    DefaultShape() = kept;
}

void SetUpdate(CCmdUI* ui, bool checked) { ui->SetCheck(checked ? 1 : 0); }

// Leaves the first item of menu and replaces the rest by texts, ids from
// firstId; an empty list keeps the first item with emptyText.
void RebuildPopup(CMenu* menu, int firstId, const std::vector<CString>& texts, unsigned emptyText)
{
    // The first item is rewritten in place below, so there has to be one.
    if (menu == nullptr || menu->GetMenuItemCount() == 0)
        return;
    const int items = menu->GetMenuItemCount();
    const int count = static_cast<int>(texts.size());
    // Two or more entries that the popup can hold leave it as it was.
    if (count >= 2 && count <= items && items > 1)
        return;
    // Runs from the end so that the positions still to be deleted do not shift.
    for (int pos = items - 1; pos > 0; --pos)
        menu->DeleteMenu(pos);
    // The first item keeps firstId even for an empty list: OnUpdateCommand rebuilds the popup on
    // that id, so without it the popup would not be filled again.
    menu->m_items[0].id = static_cast<UINT>(firstId);
    menu->m_items[0].text = count == 0 ? LoadResString(emptyText) : texts[0];
    for (int i = 1; i < count; ++i)
        menu->AppendMenu(static_cast<UINT>(firstId + i), texts[static_cast<size_t>(i)]);
}

} // namespace

bool IsFrameToolCommand(UINT id) { return IsToolCommand(id) || IsGroupButton(id); }

// Null while a program is in front, even if a drawing is still active behind it.
CKorvalineDoc* DrawingInFront() { return ProgramInFront() ? nullptr : FindActiveDrawingDoc(); }

// A reference, so that RememberCurrentTool and others can write the command as well as read it.
int& CurrentMenuId() { return CMainFrame::s_menuID; }

void SetNewShapesOutlineColour(COLORREF colour)
{
    // The stored settings come first and the live style after them, because ChangeDefaultSettings
    // puts the old live style back.
    ChangeDefaultSettings([colour](DefaultStyleSettings& settings) { settings.pen = colour; });
    DefaultShape().m_pen.lopnColor = colour;
    DefaultShape().m_hasFrame = 1;
}

void SetNewShapesFillColour(COLORREF colour)
{
    DefaultShape().m_brush.lbColor = colour;
    DefaultShape().m_hasFill = 1;
}

// Holds borrowed pointers in the order of the popup's items. They are as old as the last rebuild,
// so an entry has to be found again in the drawing before it is used.
std::vector<CMyObj*>& TransformationList()
{
    static std::vector<CMyObj*> list;
    return list;
}

int& CFrameCommands::CurrentColourOfTarget()
{
    // Each of the four targets has a colour slot of its own; a target outside them falls back to
    // slot 0, the outline's.
    const int index = m_colourTarget - kTargetOutline;
    return m_colour[index >= 0 && index < 4 ? index : 0];
}

// item is one of the kMask values, and only that part of the default style reaches the selection.
void CFrameCommands::ApplyShapeItem(int item)
{
    if (CKorvalineDoc* doc = DrawingInFront())
        doc->ApplyLineStyleToSelection(DefaultShape(), item);
}

// Takes the ids from the tool now current, not from the command pressed, since a group button's id
// differs from that of the tool it chooses. A tool without a command or a group leaves the
// matching button as it was.
void CFrameCommands::RememberCurrentTool()
{
    if (s_currentTool == nullptr)
        return;
    if (s_currentTool->m_command > 0) {
        m_toolCommand = s_currentTool->m_command;
        CurrentMenuId() = m_toolCommand;
    }
    if (s_currentTool->m_aliasCommand > 0)
        m_toolGroupButton = s_currentTool->m_aliasCommand;
}

void CFrameCommands::OnToolCommand(int id)
{
    // A result of 0 means no tool was chosen, and the earlier tool's buttons then stay pressed.
    if (SelectToolForCommand(id, false) != 0)
        RememberCurrentTool();
}

void CFrameCommands::OnToolGroupButton(int id)
{
    int alternative = 0;
    // secondaryTool may be unset, so it is tested before the call. Without Ctrl, or without a
    // second tool, alternative stays 0.
    if (CtrlHeld() && secondaryTool)
        alternative = secondaryTool(id);
    // A positive alternative is a tool command and is chosen with false. The reflection group
    // without one always takes tool 3906; any other group passes its own id with true, to be
    // looked up as a group button.
    int selected = 0;
    if (id == kReflectionGroup)
        selected = SelectToolForCommand(alternative > 0 ? alternative : kReflectionTool, false);
    else if (alternative > 0)
        selected = SelectToolForCommand(alternative, false);
    else
        selected = SelectToolForCommand(id, true);
    if (selected != 0)
        RememberCurrentTool();
}

void CFrameCommands::OnColourButton(int id)
{
    // Remembered for the present target only, so each target gets its own last colour back when it
    // is chosen again.
    CurrentColourOfTarget() = id;
    // Also read for the no-colour button, but used only where none is false.
    const COLORREF c = GetPaletteColor(id - kFirstColourButton);
    const bool none = id == kNoColourButton;
    ShapeStyle& shape = DefaultShape();
    CTextStyle& text = GetDefaultTextStyle();
    switch (m_colourTarget) {
    case kTargetOutline:
        // The no-colour button only switches the frame off; the pen keeps its colour. A colour
        // goes through SetNewShapesOutlineColour so that the stored settings follow too.
        shape.m_hasFrame = none ? 0 : 1;
        if (!none)
            SetNewShapesOutlineColour(c);
        ApplyShapeItem(kMaskFrame);
        break;
    case kTargetFill:
        shape.m_hasFill = none ? 0 : 1;
        if (!none)
            shape.m_brush.lbColor = c;
        ApplyShapeItem(kMaskFill);
        break;
    case kTargetText:
        // With Ctrl the button works on the text's background, which no-colour switches off.
        // Without Ctrl no-colour changes no text.
        if (CtrlHeld()) {
            text.m_backOn = none ? 0 : 1;
            if (!none)
                text.m_backColor = c;
            ApplyTextField(kTextFieldBackground);
        } else if (!none) {
            text.m_textColor = c;
            ApplyTextField(kTextFieldColour);
        }
        break;
    case kTargetAxes: {
        if (none)
            break;
        // A program in front has no axes: the drawing behind keeps its colour.
        CKorvalineDoc* doc = DrawingInFront();
        if (doc == nullptr) {
            MessageBoxString(kNoActiveDocumentText);
            break;
        }
        // The colour is set on the sheet before the settings are stored, so that the stored ones
        // include it.
        doc->m_sheet.axesColor = c;
        CKorvalineDoc::StoreActiveSheetSettings();
        break;
    }
    default:
        break;
    }
}

void CFrameCommands::OnColourTarget(int id)
{
    // The target has to change first, because both CurrentColourOfTarget and OnColourButton go by
    // it.
    m_colourTarget = id;
    // A target whose colour is none of the buttons keeps its colour.
    const int current = CurrentColourOfTarget();
    // Choosing a target also applies its remembered colour to the selection at once. The -1 that
    // PressNewShapeButtons may leave fails this test.
    if (current >= kFirstColourButton && current <= kNoColourButton)
        OnColourButton(current);
}

// Changes only which buttons look pressed; the styles are not touched. Width 1 presses the first
// width button, and a pen colour outside the palette gives -1, which matches no button.
void CFrameCommands::PressNewShapeButtons(int width, COLORREF pen)
{
    m_lineWidth = (kFirstLineWidth - 1) + width;
    const int index = FindPaletteColor(pen);
    m_colour[0] = index >= 0 ? kFirstColourButton + index : -1;
}

void CFrameCommands::SetLineWidth(int id)
{
    m_lineWidth = id;
    // The first width button means 1, the next 2, and so on.
    const int width = id - (kFirstLineWidth - 1);
    DefaultShape().m_pen.lopnWidth.x = width;
    ChangeDefaultSettings([width](DefaultStyleSettings& settings) { settings.width = width; });
    // Line styles other than solid go with width 1 only, so a wider line is made solid, and the
    // selection gets that style before its width.
    if (width != 1) {
        m_lineStyle = kFirstLineStyle;
        DefaultShape().m_pen.lopnStyle = PS_SOLID;
        ApplyShapeItem(kMaskStyle);
    }
    ApplyShapeItem(kMaskWidth);
}

void CFrameCommands::OnLineStyle(int id)
{
    m_lineStyle = id;
    DefaultShape().m_pen.lopnStyle = static_cast<UINT>(id - kFirstLineStyle);
    // A style other than solid brings the width back to 1. A dashed style chosen at width 3 gives
    // a dashed line of width 1: SetLineWidth leaves the style alone for that width.
    if (id != kFirstLineStyle)
        SetLineWidth(kFirstLineWidth);
    ApplyShapeItem(kMaskStyle);
}

void CFrameCommands::OnThicknessDialog()
{
    // The dialog is a hook and may be unset.
    if (!thicknessDialog)
        return;
    const int current = DefaultShape().m_pen.lopnWidth.x;
    int chosen = current;
    // Cancelling or keeping the same width leaves the selection as it is, even where its lines
    // have other widths.
    if (!thicknessDialog(current, &chosen) || chosen == current)
        return;
    DefaultShape().m_pen.lopnWidth.x = chosen;
    ChangeDefaultSettings([chosen](DefaultStyleSettings& settings) { settings.width = chosen; });
    // A width past the last button gives an id that no width button has, so none looks pressed.
    m_lineWidth = (kFirstLineWidth - 1) + chosen;
    ApplyShapeItem(kMaskStyle);
    ApplyShapeItem(kMaskWidth);
}

void CFrameCommands::OnSymbolFont()
{
    CTextStyle& text = GetDefaultTextStyle();
    // A switch: from another face it goes to Symbol, or with Ctrl to italic Arial. From either of
    // those it goes back to the remembered face without italics.
    if (text.m_face != CString("Symbol") && text.m_face != CString("Arial")) {
        m_rememberedFace = text.m_face;
        if (!CtrlHeld()) {
            text.m_face = "Symbol";
            ApplyTextField(kStyleFieldFace);
            // Only the face has changed on this path, so the italic field is not sent to the
            // selection.
            return;
        }
        text.m_face = "Arial";
        text.m_italic = 1;
    } else {
        text.m_face = m_rememberedFace;
        text.m_italic = 0;
    }
    ApplyTextField(kTextFieldItalic);
    ApplyTextField(kStyleFieldFace);
}

void CFrameCommands::OnStyleFace(const CString& face, bool ctrl)
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    if (doc == nullptr)
        return;
    // The face goes to one of three places: with Ctrl to the sheet's axes, for a single list-like
    // object to the label style, and otherwise to the default text style.
    if (ctrl) {
        SetOnSheetAxes(doc, [&face](CAxes& axes) { axes.m_fontFace = face; });
        return;
    }
    if (CMyObj* only = OnlySelected(doc); only != nullptr && IsListLikeObject(only)) {
        GetDefaultLabelStyle()->m_face = face;
        // Labels and texts have separate initial faces, so choosing one for a label does not
        // change that of new texts.
        TextData::s_iniFontTags = face;
        doc->ApplyTextStyleToSelection(*GetDefaultLabelStyle(), kStyleFieldFace);
        return;
    }
    // Any open text edit is ended before the default style changes and goes to the selection.
    EndTextEdit();
    GetDefaultTextStyle().m_face = face;
    TextData::s_iniFont = face;
    doc->ApplyTextStyleToSelection(GetDefaultTextStyle(), kStyleFieldFace);
}

void CFrameCommands::OnStyleSize(int size, bool ctrl)
{
    TextData::s_iniSize = size;
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    if (doc == nullptr || size <= 0)
        return;
    if (ctrl) {
        SetOnSheetAxes(doc, [size](CAxes& axes) { axes.m_fontSize = size; });
        return;
    }
    CMyObj* only = OnlySelected(doc);
    // A single formula is restyled directly and takes the whole default text style, not just the
    // size. Its box is then refitted to the text, with Update called once before the change and
    // once after it.
    if (auto* formula = dynamic_cast<CTextObj*>(only); formula != nullptr && only->m_kind == kFormula) {
        GetDefaultTextStyle().m_size = static_cast<UINT>(size);
        formula->Update(false);
        formula->SetStyle(GetDefaultTextStyle(), kStyleFieldAll);
        formula->RefitBox(formula->m_text);
        formula->RecalcExtent();
        formula->Update(false);
        return;
    }
    if (only != nullptr && IsListLikeObject(only)) {
        GetDefaultLabelStyle()->m_size = static_cast<UINT>(size);
        TextData::s_iniSizeTags = size;
        doc->ApplyTextStyleToSelection(*GetDefaultLabelStyle(), kStyleFieldSize);
        return;
    }
    EndTextEdit();
    GetDefaultTextStyle().m_size = static_cast<UINT>(size);
    doc->ApplyTextStyleToSelection(GetDefaultTextStyle(), kStyleFieldSize);
}

void CFrameCommands::RebuildTransformationsPopup(CMenu* menu)
{
    std::vector<CMyObj*>& list = TransformationList();
    // Cleared even when there is no drawing, so that no pointers from an earlier one remain.
    list.clear();
    std::vector<CString> texts;
    if (CKorvalineDoc* doc = FindActiveDrawingDoc()) {
        for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
            if (dynamic_cast<CTrans*>(obj) == nullptr)
                continue;
            // Pushed in the same pass as its text, so entry i of the list belongs to the menu item
            // kFirstTransformationItem + i.
            list.push_back(obj);
            CString text;
            FormatTransformMenuText(text, obj);
            texts.push_back(text);
        }
    }
    RebuildPopup(menu, kFirstTransformationItem, texts, kNoTransformationText);
}

void CFrameCommands::RebuildUserToolsPopup(CMenu* menu)
{
    std::vector<CString> texts;
    // Capped at the number of ids in the range; further tools would get ids that belong to other
    // commands.
    const int count = std::min(GetUserToolCount(), kLastUserToolItem - kFirstUserToolItem + 1);
    for (int i = 0; i < count; ++i)
        texts.push_back(GetUserToolRecord(i)->name);
    RebuildPopup(menu, kFirstUserToolItem, texts, kNoUserToolText);
}

// True means the id is handled here, even when there was nothing to act on; false leaves it to the
// caller.
bool CFrameCommands::OnCommand(UINT id)
{
    const int n = static_cast<int>(id);
    // 3932 is both in the tool range and a group button. The second test leaves such ids to the
    // group branch below.
    if (IsToolCommand(id) && !IsGroupButton(id)) {
        OnToolCommand(n);
        return true;
    }
    if (IsGroupButton(id)) {
        OnToolGroupButton(n);
        return true;
    }
    if (InRange(id, kFirstTransformationItem, kLastTransformationItem)) {
        const size_t index = id - kFirstTransformationItem;
        const std::vector<CMyObj*>& list = TransformationList();
        CKorvalineDoc* doc = FindActiveDrawingDoc();
        // The popup may be older than the drawing: an object deleted since, or one from another
        // drawing, is not found and the command does nothing.
        if (doc != nullptr && index < list.size() && doc->m_objects.Find(list[index]) != nullptr) {
            doc->SetCurrentTrans(list[index]);
            OnToolCommand(kApplyTransformationTool);
        }
        return true;
    }
    if (InRange(id, kFirstUserToolItem, kLastUserToolItem)) {
        // The item's place in the popup is the tool's index, as in RebuildUserToolsPopup.
        RunInstalledTool(n - kFirstUserToolItem);
        return true;
    }
    // The style buttons of a range: each handler is given the button's id.
    static constexpr struct {
        UINT first;
        UINT last;
        void (CFrameCommands::*handler)(int id);
    } kStyleButtons[] = {
        {kFirstColourButton, kNoColourButton, &CFrameCommands::OnColourButton},
        {kTargetOutline, kTargetAxes, &CFrameCommands::OnColourTarget},
        {kFirstLineWidth, kLastLineWidth, &CFrameCommands::SetLineWidth},
        {kFirstLineStyle, kLastLineStyle, &CFrameCommands::OnLineStyle},
    };
    for (const auto& buttons : kStyleButtons) {
        if (InRange(id, buttons.first, buttons.last)) {
            (this->*buttons.handler)(n);
            return true;
        }
    }
    CTextStyle& text = GetDefaultTextStyle();
    switch (id) {
    case kThicknessDialogCommand:
        OnThicknessDialog();
        return true;
    case 5261:
    case 5262:
    case 5263:
    case 5264: {
        // Without a drawing in front the command is used up and the default style stays as it was.
        if (DrawingInFront() == nullptr)
            return true;
        // The order must match both the ids and the style fields from kStyleFieldBold on: 5262
        // gives index 1, which is italic and kStyleFieldBold + 1.
        BYTE* flags[4] = {&text.m_bold, &text.m_italic, &text.m_underline, &text.m_strikeOut};
        BYTE& flag = *flags[id - kFirstEmphasis];
        flag = flag != 0 ? 0 : 1;
        ApplyTextField(kStyleFieldBold + (id - kFirstEmphasis));
        return true;
    }
    case 5265:
    case 5266:
    case 5267:
        // For a program the alignment goes to the editor's own style, and no drawing's selection
        // is touched.
        if (ProgramInFront()) {
            m_alignment = n;
            SetAlignment(*GetEditorTextStyle(), n);
        } else if (DrawingInFront() != nullptr) {
            m_alignment = n;
            SetAlignment(text, n);
            ApplyTextField(kStyleFieldFormat);
        }
        return true;
    case 5443:
        if (DrawingInFront() != nullptr)
            OnSymbolFont();
        return true;
    case 5325:
        DefaultShape().m_transparent = DefaultShape().m_transparent != 0 ? 0 : 1;
        ApplyShapeItem(kMaskOpacity);
        return true;
    case 5326:
        if (CKorvalineDoc* doc = DrawingInFront()) {
            // Kind 2 becomes 0 and any other kind becomes 2. With Ctrl the axes program runs after
            // the switch, so it meets the new kind.
            doc->m_sheet.axesKind = doc->m_sheet.axesKind == 2 ? 0 : 2;
            if (CtrlHeld())
                doc->RunAxesProgram();
            CKorvalineDoc::StoreActiveSheetSettings();
            doc->UpdateAllViews(nullptr);
        }
        return true;
    case 5320:
        if (CKorvalineDoc* doc = DrawingInFront()) {
            // Chosen from the old unit, so it has to come before the flag turns: bInch 0 scales by
            // 2.54 and becomes 1, and the next press scales by 1 / 2.54 and returns to 0.
            const double factor = doc->m_sheet.bInch == 0 ? 2.54 : 1.0 / 2.54;
            doc->m_sheet.bInch = doc->m_sheet.bInch == 0 ? 1 : 0;
            doc->m_sheet.sclx = RoundScaled(doc->m_sheet.sclx, factor);
            doc->m_sheet.scly = RoundScaled(doc->m_sheet.scly, factor);
            // Follows the new scales and comes before the settings are stored and the grid is
            // fitted.
            doc->ComputeWorldWindow();
            CKorvalineDoc::StoreActiveSheetSettings();
            doc->ActivateSheet();
            doc->ApplyGridToScale();
            doc->UpdateAllViews(nullptr);
        }
        return true;
    case 5164:
        RunGridDialog(DrawingInFront());
        return true;
    case 5327:
        if (CKorvalineDoc* doc = DrawingInFront())
            doc->ToggleGrid(doc->IsGridShown() ? FALSE : TRUE);
        return true;
    case 3594:
    // These ids get here only because IsOwnCommandInToolRange keeps them out of the tool branch
    // above.
    case 3595:
        OnDrawingOrderCommand(n);
        return true;
    case 3592:
        // Goes from 0 to 1 and back to 0; the button is checked at 1.
        s_magnet = (s_magnet + 1) % 2;
        return true;
    case 5541:
        s_syntaxColouring = s_syntaxColouring != 0 ? 0 : 1;
        return true;
    case 5542:
        m_commentsInPrograms = m_commentsInPrograms != 0 ? 0 : 1;
        return true;
    case 5554:
        s_showBalloons = (s_showBalloons + 1) % 2;
        return true;
    case kSplitCommand:
        if (auto* child = dynamic_cast<CChildFrame*>(GetActiveFrame()))
            child->ToggleSplit();
        return true;
    default:
        return false;
    }
}

bool CFrameCommands::OnUpdateCommand(CCmdUI* ui)
{
    const UINT id = ui->m_nID;
    const int n = static_cast<int>(id);
    CKorvalineDoc* doc = DrawingInFront();
    const CTextStyle& text = GetDefaultTextStyle();
    // Only the popup's first item sets off the rebuild, so the other items do not repeat it.
    if (id == kFirstTransformationItem) {
        RebuildTransformationsPopup(ui->m_pMenu);
        return true;
    }
    if (id == kFirstUserToolItem) {
        RebuildUserToolsPopup(ui->m_pMenu);
        return true;
    }
    // Tested before the tool commands, so that 3932 follows the pressed group button, just as
    // OnCommand treats it as one.
    if (IsGroupButton(id)) {
        SetUpdate(ui, n == m_toolGroupButton);
        return true;
    }
    if (IsToolCommand(id)) {
        SetUpdate(ui, n == m_toolCommand);
        return true;
    }
    if (InRange(id, kFirstColourButton, kNoColourButton)) {
        // A slot holding -1 equals no button's id, so no colour looks pressed for that target.
        SetUpdate(ui, n == CurrentColourOfTarget());
        return true;
    }
    if (InRange(id, kTargetOutline, kTargetAxes)) {
        SetUpdate(ui, n == m_colourTarget);
        return true;
    }
    if (InRange(id, kFirstLineWidth, kLastLineWidth)) {
        SetUpdate(ui, n == m_lineWidth);
        return true;
    }
    if (InRange(id, kFirstLineStyle, kLastLineStyle)) {
        SetUpdate(ui, n == m_lineStyle);
        return true;
    }
    switch (id) {
    case 5261:
    case 5262:
    case 5263:
    case 5264: {
        // In the same order as the flags in OnCommand; without a drawing in front none of the four
        // is checked.
        const BYTE flags[4] = {text.m_bold, text.m_italic, text.m_underline, text.m_strikeOut};
        SetUpdate(ui, doc != nullptr && flags[id - 5261] != 0);
        return true;
    }
    case 5265:
    case 5266:
    case 5267:
        if (ProgramInFront())
            ui->Enable(FALSE);
        else
            SetUpdate(ui, doc != nullptr && n == m_alignment);
        return true;
    case kStyleFaceCombo:
    case kStyleSizeCombo:
        // The two boxes stay usable for a program as well as for a drawing.
        ui->Enable(doc != nullptr || ProgramInFront() ? TRUE : FALSE);
        return true;
    case 5443:
        SetUpdate(ui, text.m_face == CString("Symbol"));
        return true;
    case 5320:
        // Checked while bInch is 0, so the press that turns it to 1 releases the button.
        SetUpdate(ui, doc != nullptr && doc->m_sheet.bInch == 0);
        return true;
    case 5326:
        SetUpdate(ui, doc != nullptr && doc->m_sheet.axesKind == 0);
        return true;
    case 5325:
        // Checked for the opaque state, not for the transparent one.
        SetUpdate(ui, DefaultShape().m_transparent == 0);
        return true;
    case 5327:
        SetUpdate(ui, doc != nullptr && doc->IsGridShown());
        return true;
    case 3592:
        SetUpdate(ui, s_magnet == 1);
        return true;
    case 5541:
        SetUpdate(ui, s_syntaxColouring != 0);
        return true;
    case 5542:
        SetUpdate(ui, m_commentsInPrograms != 0);
        return true;
    case 5554:
        SetUpdate(ui, s_showBalloons != 0);
        return true;
    case kSplitCommand: {
        auto* child = dynamic_cast<CChildFrame*>(GetActiveFrame());
        // A child frame may have no splitter, so it is tested here and again before IsSplit is
        // asked.
        ui->Enable(child != nullptr && child->GetSplitter() != nullptr);
        SetUpdate(ui, child != nullptr && child->GetSplitter() != nullptr && child->GetSplitter()->IsSplit());
        return true;
    }
    default:
        return false;
    }
}
