// The sheet of a drawing: its world window, the process-wide mapping made
// from it, and the grid. The grid never changes the scale (the sheet, its
// size and the figure stay where they are): its cells are the scale over the
// cells per unit, in exact pixels, and its nodes are rounded to pixels.
#include <algorithm>
#include <cmath>

#include "core/IniSeam.h"
#include "core/Tolerance.h"
#include "document/GridCode.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "core/FolderTree.h"
#include "objects/ActiveDrawing.h"
#include "objects/ProgAux.h"
#include "platform/Messages.h"
#include "platform/Trace.h"

namespace {

constexpr char kIniSection[] = "Document";
constexpr char kIniGridKey[] = "gridKind";

// A snapping axis: the nearest node, origin + k cells rounded to a pixel (a
// point half-way goes to the next node). A cell under 2 pixels has a node at
// every pixel.
int SnapAxis(int v, double cell, int origin)
{
    if (!(cell >= 2))
        return v;
    const double k = std::floor((v - origin) / cell + 0.5);
    return origin + static_cast<int>(std::lround(k * cell));
}

} // namespace

int s_gridSelector = kGridChoiceNone;
int s_gridMesh = 5;
int s_gridMesh2 = 5;

int EncodeGridCode(int choice, int cells, int step)
{
    cells = std::clamp(cells, 0, kMaxGridCells);
    step = std::clamp(step, 0, kMaxGridStep);
    const int kind = choice == kGridChoiceLines ? 2 : std::clamp(choice, 0, 2);
    const int style = choice == kGridChoicePoints ? 100 : 200;
    return kind * 10000000 + (style + step) * 10000 + cells;
}

void CKorvalineDoc::ComputeWorldWindow()
{
    const double ox = m_sheet.ox;
    const double oy = m_sheet.oy;
    const double sx = m_sheet.sclx != 0 ? m_sheet.sclx : 1;
    const double sy = m_sheet.scly != 0 ? m_sheet.scly : 1;
    m_worldTopLeft = Ccmplx(-ox / sx, oy / sy);
    m_worldBottomRight = Ccmplx((m_sheet.width - ox) / sx, (oy - m_sheet.height) / sy);
}

void CKorvalineDoc::ActivateSheet()
{
    SetSheetMapping(m_sheet.ox, m_sheet.oy, m_sheet.sclx > 0 ? m_sheet.sclx : 1, m_sheet.scly > 0 ? m_sheet.scly : 1);
    s_unitsPerPixelX = 1.0 / s_scaleX;
    s_unitsPerPixelY = 1.0 / s_scaleY;
    s_unitFactor = m_sheet.bInch != 0 ? 1.0 : 2.54;
    s_sheetHeight = m_sheet.height;
    s_sheetWidth = m_sheet.width;
    s_gridCellX = m_gridCellX;
    s_gridCellY = m_gridCellY;
    s_worldCorner1 = m_worldTopLeft;
    s_worldCorner2 = m_worldBottomRight;
}

int CKorvalineDoc::ApplyGridToScale()
{
    const int code = std::max(GetGridCode(), 0);
    m_iShowUseGrid = code / 10000;
    if (GridKindOf(code) == 0) {
        RestoreExactScale();
        return m_iShowUseGrid;
    }
    const int n = std::max(GridCellsOf(code), 1);
    m_gridCellX = static_cast<double>(m_sheet.sclx) / n;
    m_gridCellY = static_cast<double>(m_sheet.scly) / n;
    return m_iShowUseGrid;
}

void CKorvalineDoc::RestoreExactScale()
{
    if (m_scaleRestX < 1 && m_scaleRestY < 1)
        return;
    m_sheet.sclx += m_scaleRestX;
    m_sheet.scly += m_scaleRestY;
    m_scaleRestX = 0;
    m_scaleRestY = 0;
    if (CAxes* axes = GetSheetAxes())
        axes->SetRange(m_sheet);
}

int CKorvalineDoc::SnapToGrid(POINT* pt)
{
    if (pt == nullptr || m_iShowUseGrid / 1000 == 0)
        return 0;
    pt->x = SnapAxis(pt->x, s_gridCellX, s_originX);
    pt->y = SnapAxis(pt->y, s_gridCellY, s_originY);
    return 1;
}

void CKorvalineDoc::ToggleGrid(BOOL on)
{
    CString trace;
    trace.Format("m_iShowUseGrid = %d\n", m_iShowUseGrid);
    TraceText(trace);
    const int code = std::max(GetGridCode(), 0);
    const int kind = m_iShowUseGrid / 1000;
    const int rest = m_iShowUseGrid % 1000;
    if (kind == 1 && on) {
        SetGridCode(20000000 + rest * 10000 + code % 10000);
    } else if (kind == 2 && !on) {
        SetGridCode(rest * 10000 + code % 10000);
    } else if (kind == 0 && on) {
        // A grid switched off keeps its style digit, step and cells, and
        // comes back visible as it was. A drawing that never had a grid
        // (no cells in its code) takes the dialog's last grid: its cells,
        // its step, and its style when it chose a visible one, else lines.
        // The invisible grid is never the answer: the button would be
        // pressed and nothing drawn, with no press left to switch it off.
        const int style = GridStyleOf(code);
        const bool ownCells = GridCellsOf(code) != 0;
        int choice = kGridChoiceLines;
        if (style == 1)
            choice = kGridChoicePoints;
        else if (style == 0 && !ownCells && s_gridSelector == kGridChoicePoints)
            choice = kGridChoicePoints;
        s_gridSelector = choice;
        SetGridCode(EncodeGridCode(choice, ownCells ? GridCellsOf(code) : s_gridMesh,
                                   ownCells ? GridStepOf(code) : s_gridMesh2));
    } else {
        return;
    }
    ApplyGridToScale();
    ActivateSheet();
    UpdateAllViews(nullptr, 0);
}

bool CKorvalineDoc::IsGridShown() const { return GridKindOf(GetGridCode()) == 2; }

void CKorvalineDoc::LoadSaveIniSettings(BOOL load)
{
    if (load)
        SetGridCode(ReadIniInt(kIniSection, kIniGridKey, 0));
    else
        WriteIniInt(kIniSection, kIniGridKey, GetGridCode());
}

void CKorvalineDoc::StoreActiveSheetSettings()
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(GetActiveDrawing());
    if (doc == nullptr)
        return;
    doc->PutSheetIntoAxes();
    s_defaultSheet[0] = doc->m_sheet;
}

void CKorvalineDoc::ResizeOtherViews(int cx, int cy, const Ccmplx& centre, CView* except)
{
    CSheetResizeHint hint;
    hint.m_cx = cx;
    hint.m_cy = cy;
    hint.m_centre = centre;
    UpdateAllViews(except, kHintSheetResized, &hint);
}

void CKorvalineDoc::RunAxesProgram()
{
    CString text;
    if (!LoadTextFileFromAppTree(CString("KVL_AxesToUse.txt"), text) || FindSchemeByName(CString("AxesTo")) != nullptr) {
        MessageBeep(0);
        return;
    }
    const ProgramServices& programs = GetProgramServices();
    if (programs.findOrCreate == nullptr || programs.compile == nullptr || programs.functionNode == nullptr ||
        programs.execute == nullptr) {
        MessageBeep(0);
        return;
    }
    CProgram* program = programs.findOrCreate(CString("AxesTo"), text, CString());
    if (program == nullptr)
        return;
    // The program stays registered for the drawing's later runs.
    if (programs.retain != nullptr)
        programs.retain(program);
    if (!programs.compile(program))
        return;
    // Function 1 builds the active axes; its run-time error has been reported.
    CFunNode* build = programs.functionNode(program, 1, nullptr);
    if (build == nullptr)
        return;
    const int schemesBefore = m_schemes.GetCount();
    programs.execute(program, build);
    // The scheme it made is the drawing's active axes from now on.
    if (m_schemes.GetCount() > schemesBefore)
        m_schemes.GetTail()->m_name = "AxesTo";
}
