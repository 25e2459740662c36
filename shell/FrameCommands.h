#pragma once
// The main frame's commands that need no window: the construction tools and
// the tool-group buttons, the colour buttons and their targets, line widths
// and styles, the text emphasis and alignment, the sheet switches and the
// dynamic popups of transformations and installed tools. The frame's
// current ids drive the pressed state of the buttons.
#include <functional>
#include <vector>

#include "objects/TextStyle.h"
#include "platform/CmdTarget.h"

class CKorvalineDoc;
class CMyObj;

// Colour targets and the colour button that stands for no colour.
constexpr int kTargetOutline = 5321;
constexpr int kTargetFill = 5322;
constexpr int kTargetText = 5323;
constexpr int kTargetAxes = 5324;
constexpr int kNoColourButton = 5305;
constexpr int kFirstColourButton = 5281;
constexpr int kFirstLineWidth = 5221;
constexpr int kLastLineWidth = 5226;
constexpr int kFirstLineStyle = 5241;
constexpr int kLastLineStyle = 5245;
constexpr int kThicknessDialogCommand = 5230;
// The style bar's face and size combos, enabled while a document is active.
constexpr UINT kStyleFaceCombo = 3109;
constexpr UINT kStyleSizeCombo = 3110;
// The View menu's "Διαίρεση": the active drawing's splitter in four panes,
// or back to one.
constexpr int kSplitCommand = 57653;

// A construction tool of the tool range or a tool-group button (an alias
// of the tool table, the selection tool), as the frame handles them.
bool IsFrameToolCommand(UINT id);

// The drawing whose tab is in front; none while a program is in front, so
// that the style and sheet commands leave the drawing behind it alone.
CKorvalineDoc* DrawingInFront();

// The tool chosen last (ini "LastToolData"), 3932 by default.
int& CurrentMenuId();

// The outline (kept in the ini file) or the fill colour of new shapes; the
// default shape style's outline or fill turns on.
void SetNewShapesOutlineColour(COLORREF colour);
void SetNewShapesFillColour(COLORREF colour);

class CFrameCommands : public CCmdTarget {
public:
    // What the window around supplies: the secondary tool of a group button
    // (0: none) while Ctrl is held over the main toolbar, and the thickness
    // dialog (false when cancelled). Unset: no secondary tool, no dialog.
    std::function<int(int groupId)> secondaryTool;
    std::function<bool(int current, int* chosen)> thicknessDialog;

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CCmdUI* ui) override;

    void OnToolCommand(int id);
    void OnToolGroupButton(int id);
    void OnColourButton(int id);
    void OnColourTarget(int id);
    void SetLineWidth(int id);
    void OnLineStyle(int id);
    void OnThicknessDialog();
    // Without Ctrl the default text face becomes "Symbol", with Ctrl
    // "Arial" in italics; given again, the face before returns.
    void OnSymbolFont();
    // The style bar's face and size (in points): with a drawing active, the
    // default text style (the label style when the one selected object is
    // list-like) takes it and so does the selection; with ctrl the axes of
    // the drawing take it instead; a formula alone selected takes the whole
    // default style at that size.
    void OnStyleFace(const CString& face, bool ctrl);
    void OnStyleSize(int size, bool ctrl);
    void RememberCurrentTool();
    // The width and outline colour buttons show those of new shapes: the
    // width button of width (none pressed when it has no button) and the
    // palette button of pen (none when the colour is not in the palette).
    void PressNewShapeButtons(int width, COLORREF pen);
    // Rebuilds menu (whose first item has the id 5701 or 3302) from the
    // transformations of the active drawing or from the installed tools.
    void RebuildTransformationsPopup(CMenu* menu);
    void RebuildUserToolsPopup(CMenu* menu);

    int m_colourTarget = kTargetOutline;
    int m_colour[4] = {5293, kNoColourButton, 5281, 5284}; // outline, fill, text, axes
    int m_lineStyle = kFirstLineStyle;
    int m_lineWidth = 5222;
    int m_alignment = 5265;
    int m_toolCommand = 0;
    int m_toolGroupButton = 0;
    int m_commentsInPrograms = 1;

private:
    int& CurrentColourOfTarget();
    CString m_rememberedFace = "Times New Roman";
    void ApplyShapeItem(int item);
};

// The transformations of the active drawing that its popup lists, refilled
// each time the popup is shown.
std::vector<CMyObj*>& TransformationList();
