/*
 * Edits a copy of the active drawing's sheet record in a dialog, and rescales the sheet itself by
 * key. OnCommand passes each edit notification to OnEditChanged, whose handlers turn axis units
 * into pixels and store them in m_sheet at once. A side has to be stored before the origin that
 * depends on it, because the origin is checked against the side. After OK, RunDrawingSheetDialog
 * copies m_sheet into the document and refreshes its views. The extension mode it keeps in a
 * static then decides what ChangeSheetByKey scales.
 */
#include "dialogs/DrawSheetDlg.h"

#include "core/SmallUtilities.h"
#include "core/WorldHelpers.h"
#include "dialogs/DialogBalloons.h"
#include "document/FirstView.h"
#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "view/KorvalineView.h"

namespace {

// The largest side that ApplySheetSide accepts from a size in units; a side that grows because its
// unit length changed is held to kMaxScaledSide instead. Both limits are themselves allowed.
constexpr int kMaxEditedSide = 32000;
constexpr int kMaxScaledSide = 32767;
// What F11 and F12 may make of the sheet.
constexpr int kMinKeySide = 441;
constexpr int kMaxKeySide = 31999;
constexpr int kMinKeyUnit = 3;
constexpr int kMaxKeyUnit = 15999;
constexpr UINT kSheetKeyShrink = 122;
constexpr UINT kSheetKeyEnlarge = 123;
// A quarter inch above the bottom edge for the presets at the bottom.
constexpr double kBottomPresetInches = 0.25;

// The radio ids of each group must stay consecutive and in this order, because the handlers turn
// an id into an index by subtraction: 913 - 911 gives preset 2, and 917 - 915 gives extension mode
// 2.
const RegisteredDialogTemplate s_drawSheetTemplate(CDrawSheetDlg::kTemplateId,
    "Όρισε πλάτος-φύλλου, ύψος, μονάδα-μήκους, άξονες κέντρo, ετικέτες σε άξονες κλπ.", 336, 196, {
    {CDrawSheetDlg::kUnitNameStatic, DialogControl::Static, "", 8, 6, 60, 10},
    {0, DialogControl::Static, "&Πλάτος:", 8, 22, 40, 10},
    {CDrawSheetDlg::kWidthEdit, DialogControl::Edit, "", 50, 20, 50, 13},
    {0, DialogControl::Static, "&Υψος:", 8, 40, 40, 10},
    {CDrawSheetDlg::kHeightEdit, DialogControl::Edit, "", 50, 38, 50, 13},
    {0, DialogControl::Static, "o&x:", 8, 58, 40, 10},
    {CDrawSheetDlg::kOriginXEdit, DialogControl::Edit, "", 50, 56, 50, 13},
    {0, DialogControl::Static, "o&y:", 8, 76, 40, 10},
    {CDrawSheetDlg::kOriginYEdit, DialogControl::Edit, "", 50, 74, 50, 13},
    {0, DialogControl::Static, "x-&μονάδα:", 108, 22, 44, 10},
    {CDrawSheetDlg::kUnitXEdit, DialogControl::Edit, "", 154, 20, 40, 13},
    {0, DialogControl::Static, "y-μονά&δα:", 108, 40, 44, 10},
    {CDrawSheetDlg::kUnitYEdit, DialogControl::Edit, "", 154, 38, 40, 13},
    {0, DialogControl::Static, "&ανά x-μον.:", 108, 58, 44, 10},
    {CDrawSheetDlg::kTicksXEdit, DialogControl::Edit, "", 154, 56, 40, 13},
    {0, DialogControl::Static, "α&νά y-μον.:", 108, 76, 44, 10},
    {CDrawSheetDlg::kTicksYEdit, DialogControl::Edit, "", 154, 74, 40, 13},
    {0, DialogControl::Static, "&Μεγεθυνση :", 210, 6, 60, 10},
    {CDrawSheetDlg::kZoomEdit, DialogControl::Edit, "", 210, 18, 50, 13},
    {0, DialogControl::Static, "χρησιμ/ται από F11(σμίκρ.)/F12(μεγέθ)", 210, 33, 118, 18},
    {CDrawSheetDlg::kFirstPresetRadio, DialogControl::RadioButton, "&Mέση του φύλλου", 8, 96, 94, 10},
    {912, DialogControl::RadioButton, "Κάτω &Αριστερά φύλλου", 8, 108, 94, 10},
    {913, DialogControl::RadioButton, "&Κέντρο-Αριστερά φύλ.", 8, 120, 94, 10},
    {914, DialogControl::RadioButton, "Κέντρο Κάτ&ω φύλλου", 8, 132, 94, 10},
    {CDrawSheetDlg::kFirstExtensionRadio, DialogControl::RadioButton, "Επέκταση και των 2", 108, 96, 98, 10},
    {916, DialogControl::RadioButton, "Επέκταση φύλλου μόνο", 108, 108, 98, 10},
    {917, DialogControl::RadioButton, "Επέκταση μονάδων μόνο", 108, 120, 98, 10},
    {CDrawSheetDlg::kShowAxesBox, DialogControl::CheckBox, "&Εμφάνισε Αξονες", 210, 56, 118, 10},
    {CDrawSheetDlg::kShowNumbersBox, DialogControl::CheckBox, "Εμφάνισε αριθμούς άξ.", 210, 68, 118, 10},
    {CDrawSheetDlg::kBalloonsBox, DialogControl::CheckBox, "Ασκοί βοήθειας", 210, 80, 118, 10},
    {CDrawSheetDlg::kPrinterPageButton, DialogControl::PushButton, "Μέγεθος = σελ. εκτυπωτή", 8, 150, 104, 14},
    {CDrawSheetDlg::kAddPageWidthButton, DialogControl::PushButton, "Αύξησε κατά 1 πλάτος σελίδ.", 116, 150,
     104, 14},
    {CDrawSheetDlg::kAddPageHeightButton, DialogControl::PushButton, "Αύξησε κατά 1 ύψος σελίδας", 224, 150,
     104, 14},
    {IDOK, DialogControl::DefaultPushButton, "OK", 108, 174, 56, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 172, 174, 56, 14},
});

// The plain numbers are the control ids of the class, such as 3111 for kWidthEdit and 911 for
// kFirstPresetRadio, so a constant that is renumbered there must be changed here too.
constexpr DialogBalloonString kDrawSheetBalloons[] = {
    {IDOK, 40040}, {IDCANCEL, 40041}, {3111, 40042}, {3112, 40043}, {3113, 40044}, {3114, 40045},
    {3115, 40046}, {3116, 40047},     {3117, 40048}, {3118, 40049}, {3119, 40050}, {911, 40051},
    {912, 40052},  {913, 40053},      {914, 40054},  {915, 40055},  {916, 40056},  {917, 40057},
    {3220, 40058}, {3211, 40059},     {3243, 40060}, {901, 40061},  {902, 40062},  {903, 40063},
};

double DrawSheetUnitFactor(const AxesRange& sheet) { return sheet.bInch == 0 ? 2.54 : 1.0; }

// The page that start-up made from the default printer (or the page
// without one), in units of the working copy.
double PrinterPageSide(const AxesRange& page, bool width, double unitFactor)
{
    // Pixels divided by pixels per unit give the page side, which the factor converts to the
    // dialog's unit. A width of 850 at 100 pixels per unit is 8.5, or 21.59 with the factor 2.54.
    // The cast keeps the division from dropping the fraction.
    return width ? static_cast<double>(page.width) / page.sclx * unitFactor
                 : static_cast<double>(page.height) / page.scly * unitFactor;
}

} // namespace

// Set from the dialog after OK, so Cancel keeps the previous preset for the next time the dialog
// opens.
int CDrawSheetDlg::s_originPreset = 0;
// Also read by ChangeSheetByKey: 0 scales the sides and the unit lengths, 1 the sides alone, 2 the
// unit lengths alone.
int CDrawSheetDlg::s_extensionMode = 0;
// Written as soon as its box is clicked, so Cancel does not take it back.
int CDrawSheetDlg::s_bBalloons = 1;

// Derives the field values from the pixels of the record: a width of 800 at sclx 40 is shown as
// 20. Both unit lengths are divisors here and must not be zero.
CDrawSheetDlg::CDrawSheetDlg(const AxesRange& sheet) : CZelDialog(kTemplateId, nullptr), m_sheet(sheet)
{
    m_unitFactor = DrawSheetUnitFactor(sheet);
    m_zoom = sheet.zoom;
    m_width = static_cast<double>(sheet.width) / sheet.sclx;
    m_height = static_cast<double>(sheet.height) / sheet.scly;
    m_originX = static_cast<double>(sheet.ox) / sheet.sclx;
    m_originY = static_cast<double>(sheet.oy) / sheet.scly;
    m_unitX = sheet.sclx;
    m_unitY = sheet.scly;
    m_ticksX = sheet.xL;
    m_ticksY = sheet.yL;
    // axesKind packs two boxes into one number: 1 is axes alone, 2 is axes with numbers, and other
    // values show both boxes clear. RunDrawingSheetDialog packs them again after OK.
    m_showAxes = sheet.axesKind == 1 || sheet.axesKind == 2 ? 1 : 0;
    m_showNumbers = sheet.axesKind == 2 ? 1 : 0;
    m_preset = s_originPreset;
    m_extension = s_extensionMode;
    m_balloons = s_bBalloons;
}

BOOL CDrawSheetDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    SetItemString(kUnitNameStatic, m_unitFactor > 1.0 ? kCentimetresText : kInchesText);
    m_tips = AttachDialogBalloons(*this, &s_bBalloons, kBalloonsBox, kDrawSheetBalloons);
    UpdateData(FALSE);
    FocusItemSelectAll(kWidthEdit);
    return TRUE;
}

void CDrawSheetDlg::DoDataExchange(bool save)
{
    // Sizes, origins and ticks have their ranges in axis units, the unit lengths in pixels. The
    // handlers that follow typing do not use these ranges; those for the sides and the origin make
    // their own tests in pixels.
    DDX_TextInRange(save, kZoomEdit, m_zoom, 1.0, 20.0);
    DDX_TextInRange(save, kWidthEdit, m_width, 1.0, 1000.0);
    DDX_TextInRange(save, kHeightEdit, m_height, 1.0, 1000.0);
    // The origin may lie on the left or the bottom edge: the presets put it
    // there.
    DDX_TextInRange(save, kOriginXEdit, m_originX, 0.0, 100.0);
    DDX_TextInRange(save, kOriginYEdit, m_originY, 0.0, 100.0);
    DDX_TextInRange(save, kUnitXEdit, m_unitX, 4, 10000);
    DDX_TextInRange(save, kUnitYEdit, m_unitY, 4, 10000);
    DDX_TextInRange(save, kTicksXEdit, m_ticksX, 0.1, 10.0);
    DDX_TextInRange(save, kTicksYEdit, m_ticksY, 0.1, 10.0);
    DDX_Radio(save, kFirstPresetRadio, m_preset);
    DDX_Radio(save, kFirstExtensionRadio, m_extension);
    DDX_Check(save, kShowAxesBox, m_showAxes);
    DDX_Check(save, kShowNumbersBox, m_showNumbers);
    DDX_Check(save, kBalloonsBox, m_balloons);
}

double CDrawSheetDlg::FieldValue(int id, double fallback) const
{
    // The result of GetItemDouble is not looked at: value starts as the fallback, so that is what
    // comes back whenever the call stores nothing.
    double value = fallback;
    GetItemDouble(id, &value);
    return value;
}

void CDrawSheetDlg::SetEditAndNotify(int id, double value)
{
    CString text;
    // %g keeps six significant digits, and the handlers of the sides and the origin read the field
    // back, so 12.34567 takes effect as 12.3457.
    text.Format("%g", value);
    SetItemText(id, text);
    OnEditChanged(id);
}

double CDrawSheetDlg::PresetOrigin(bool x, double size) const
{
    // Presets 0 and 3 centre the origin horizontally, while 1 and 2 put it on the left edge.
    if (x)
        return m_preset == 0 || m_preset == 3 ? size / 2 : 0.0;
    // The origin's y counts from the top, so the bottom presets 1 and 3 subtract their margin from
    // the height. With a height of 20 and the factor 2.54 that is 20 - 0.25 * 2.54 = 19.365.
    return m_preset == 0 || m_preset == 2 ? size / 2 : size - kBottomPresetInches * m_unitFactor;
}

void CDrawSheetDlg::ApplyPreset(bool x, double size)
{
    // With no valid preset the origin stays as it is when the side changes.
    if (m_preset < 0 || m_preset > 3)
        return;
    SetEditAndNotify(x ? kOriginXEdit : kOriginYEdit, PresetOrigin(x, size));
}

void CDrawSheetDlg::OnWidthOrHeight(bool width)
{
    const int id = width ? kWidthEdit : kHeightEdit;
    double& units = width ? m_width : m_height;
    units = FieldValue(id, units);
    ApplySheetSide(width, units);
}

void CDrawSheetDlg::ApplySheetSide(bool width, double units)
{
    // Units times pixels per unit: 20 units at 40 pixels make 800. A side over the limit is
    // refused with a message before m_sheet or the origin changes.
    const int pixels = RoundScaled(width ? m_unitX : m_unitY, units);
    if (pixels > kMaxEditedSide) {
        MessageBoxString(kTooManyPixelsText);
        return;
    }
    (width ? m_sheet.width : m_sheet.height) = pixels;
    // Must follow the assignment of the side, because the new origin goes through OnOrigin, which
    // compares it with the side in m_sheet. When a height grows from 10 to 30, preset 1 puts the
    // origin near 30, which the old side would refuse.
    ApplyPreset(width, units);
}

void CDrawSheetDlg::OnOrigin(bool x)
{
    double& units = x ? m_originX : m_originY;
    units = FieldValue(x ? kOriginXEdit : kOriginYEdit, units);
    const int pixels = RoundScaled(x ? m_unitX : m_unitY, units);
    // The comparison is in pixels and lets equality pass, so the origin may lie exactly on the far
    // edge. A refused value leaves the last accepted origin in m_sheet.
    if (pixels > (x ? m_sheet.width : m_sheet.height)) {
        MessageBoxString(kOriginOutsideText);
        return;
    }
    (x ? m_sheet.ox : m_sheet.oy) = pixels;
}

// Changes the pixels per unit of one axis and scales the side and the origin with it, so their
// lengths in units stay the same and their edits need no rewriting. A side of 800 at 40 pixels per
// unit and one of 1000 at 50 are both 20 units.
void CDrawSheetDlg::OnUnitLength(bool x)
{
    const int typed = GetItemInt(x ? kUnitXEdit : kUnitYEdit);
    int& remembered = x ? m_unitX : m_unitY;
    int& scale = x ? m_sheet.sclx : m_sheet.scly;
    // A transient zero (or a sign) while the user types rescales nothing.
    if (typed == remembered || typed < 1 || scale < 1)
        return;
    int& side = x ? m_sheet.width : m_sheet.height;
    int& origin = x ? m_sheet.ox : m_sheet.oy;
    UnitRescaleBase& base = m_unitBase[x ? 0 : 1];
    // If the side or the origin is no longer what the last unit edit made, something else has
    // changed it and a new run starts from the present values. The other handlers therefore need
    // not reset the base. A scale below 1 marks a base that was never filled.
    if (side != base.madeSide || origin != base.madeOrigin || base.scale < 1)
        base = UnitRescaleBase{scale, side, origin, -1, -1};
    // The ratio is taken from the start of the run, not from the last key. With side 801 at scale
    // 40, typing 5 makes 100 and then 50 makes 801 * 1.25, rounded to 1001; scaling the 100 again
    // would give 1000.
    const double ratio = static_cast<double>(typed) / base.scale;
    const int resized = RoundScaled(base.side, ratio);
    // Refused before anything is stored, so the side, the origin and the scale still belong
    // together.
    if (resized > kMaxScaledSide) {
        MessageBoxString(kTooManyPixelsText);
        return;
    }
    side = resized;
    origin = RoundScaled(base.origin, ratio);
    scale = typed;
    remembered = typed;
    // Remembering both results is what lets the next key recognise that the run goes on.
    base.madeSide = side;
    base.madeOrigin = origin;
}

// Works out both origins from the size in the edits, with the stored size as fallback, then writes
// them to the edits and, in pixels, to m_sheet. Preset 0 with a width of 20 at 40 pixels per unit
// gives an origin x of 10, stored as 400.
void CDrawSheetDlg::OnPresetRadio(int id)
{
    m_preset = id - kFirstPresetRadio;
    const double width = FieldValue(kWidthEdit, m_width);
    const double height = FieldValue(kHeightEdit, m_height);
    m_originX = PresetOrigin(true, width);
    m_originY = PresetOrigin(false, height);
    CString text;
    text.Format("%g", m_originX);
    SetItemText(kOriginXEdit, text);
    text.Format("%g", m_originY);
    SetItemText(kOriginYEdit, text);
    m_sheet.ox = RoundScaled(m_unitX, m_originX);
    m_sheet.oy = RoundScaled(m_unitY, m_originY);
}

// Keeps the rule that numbers need axes: clearing the axes box clears the numbers box, and
// checking numbers checks axes. Numbers also need a positive tick distance on both axes.
void CDrawSheetDlg::OnShowAxes(bool numbers)
{
    if (!numbers) {
        if (IsDlgButtonChecked(kShowAxesBox) == 0)
            CheckDlgButton(kShowNumbersBox, 0);
        return;
    }
    if (IsDlgButtonChecked(kShowNumbersBox) == 0)
        return;
    CheckDlgButton(kShowAxesBox, 1);
    bool replaced = false;
    for (int id : {kTicksXEdit, kTicksYEdit}) {
        // The fallback of 0.0 makes a field that yields no number count as not positive, so it is
        // set to 1 as well.
        if (FieldValue(id, 0.0) <= 0.0) {
            SetItemText(id, CString("1"));
            OnEditChanged(id);
            replaced = true;
        }
    }
    // Shown after the loop, so the user gets one message even when both fields were replaced.
    if (replaced)
        MessageBoxString(kTicksResetText);
}

void CDrawSheetDlg::OnPrinterPage()
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing());
    // Without a first view the command ends here, before the working copy is touched.
    if (FirstViewOrMessage(doc) == nullptr)
        return;
    const AxesRange& page = s_defaultSheet[1];
    const int inches = m_sheet.bInch;
    // Takes over the whole record of the page, then puts back what the dialog decides: the inch
    // flag at once, the zoom, unit lengths and ticks below. The axes kind needs no care here, as
    // it is set from the check boxes after OK.
    m_sheet = page;
    m_sheet.bInch = inches;
    SetEditAndNotify(kWidthEdit, PrinterPageSide(page, true, m_unitFactor));
    SetEditAndNotify(kHeightEdit, PrinterPageSide(page, false, m_unitFactor));
    m_sheet.zoom = FieldValue(kZoomEdit, m_sheet.zoom);
    // The two sides above were computed with m_unitX and m_unitY, so the record must carry these
    // unit lengths and not those of the page; otherwise its pixels would stand for other sizes
    // than the edits show.
    m_sheet.sclx = m_unitX;
    m_sheet.scly = m_unitY;
    m_sheet.xL = FieldValue(kTicksXEdit, m_sheet.xL);
    m_sheet.yL = FieldValue(kTicksYEdit, m_sheet.yL);
}

void CDrawSheetDlg::OnAddPage(bool width)
{
    const double step = PrinterPageSide(s_defaultSheet[1], width, m_unitFactor);
    const int id = width ? kWidthEdit : kHeightEdit;
    double value = FieldValue(id, width ? m_width : m_height);
    // With Ctrl the page is taken off, but only while more than one page is left, so the size
    // stays positive. For a step of 21.59, 30 becomes 8.41, and a further click with Ctrl leaves
    // 8.41.
    if (CtrlHeld()) {
        if (value > step)
            value -= step;
    } else {
        value += step;
    }
    CString text;
    text.Format("%g", value);
    SetItemText(id, text);
    (width ? m_width : m_height) = value;
    // Passes the value itself and not the text of the field, so the pixels do not depend on the
    // six digits shown.
    ApplySheetSide(width, value);
}

void CDrawSheetDlg::OnEditChanged(int id)
{
    switch (id) {
    case kWidthEdit: OnWidthOrHeight(true); break;
    case kHeightEdit: OnWidthOrHeight(false); break;
    case kOriginXEdit: OnOrigin(true); break;
    case kOriginYEdit: OnOrigin(false); break;
    case kZoomEdit: m_sheet.zoom = FieldValue(kZoomEdit, m_sheet.zoom); break;
    case kTicksXEdit: m_sheet.xL = FieldValue(kTicksXEdit, m_sheet.xL); break;
    case kTicksYEdit: m_sheet.yL = FieldValue(kTicksYEdit, m_sheet.yL); break;
    case kUnitXEdit: OnUnitLength(true); break;
    case kUnitYEdit: OnUnitLength(false); break;
    default: break;
    }
}

bool CDrawSheetDlg::OnCommand(int id, int code)
{
    // Edit changes are dealt with before clicks; ids that OnEditChanged does not know are ignored
    // there, yet still count as handled.
    if (code == kNotifyChanged) {
        OnEditChanged(id);
        return true;
    }
    if (code != kNotifyClicked)
        return CZelDialog::OnCommand(id, code);
    if (id >= kFirstPresetRadio && id < kFirstPresetRadio + 4) {
        OnPresetRadio(id);
        return true;
    }
    if (id >= kFirstExtensionRadio && id < kFirstExtensionRadio + 3) {
        // Only recorded: the mode changes nothing in the working copy and takes effect with the
        // sheet keys, once OK has stored it.
        m_extension = id - kFirstExtensionRadio;
        return true;
    }
    switch (id) {
    case kShowAxesBox: OnShowAxes(false); return true;
    case kShowNumbersBox: OnShowAxes(true); return true;
    case kBalloonsBox:
        m_balloons = IsDlgButtonChecked(kBalloonsBox);
        s_bBalloons = m_balloons;
        return true;
    case kPrinterPageButton: OnPrinterPage(); return true;
    case kAddPageWidthButton: OnAddPage(true); return true;
    case kAddPageHeightButton: OnAddPage(false); return true;
    default: return CZelDialog::OnCommand(id, code);
    }
}

void RunDrawingSheetDialog()
{
    auto* doc = dynamic_cast<CKorvalineDoc*>(GetActiveDrawing());
    if (doc == nullptr)
        return;
    // Must come before the dialog is built, because the constructor copies the zoom into its field
    // value.
    doc->m_sheet.ValidateZoom();
    CDrawSheetDlg dialog(doc->m_sheet);
    if (dialog.DoModal() != IDOK)
        return;
    CDrawSheetDlg::s_originPreset = dialog.m_preset;
    CDrawSheetDlg::s_extensionMode = dialog.m_extension;
    dialog.m_sheet.axesKind = dialog.m_showAxes == 0 ? 0 : (dialog.m_showNumbers == 0 ? 1 : 2);
    dialog.m_sheet.bInch = doc->m_sheet.bInch;
    // Has to be read before the record is replaced on the next line, as the box ratio below needs
    // both the old and the new unit length.
    const int oldScale = doc->m_sheet.sclx;
    doc->m_sheet = dialog.m_sheet;
    CKorvalineDoc::StoreActiveSheetSettings();
    CKorvalineView* view = doc->GetFirstView();
    Ccmplx centre;
    if (view != nullptr) {
        view->GetCentreWorldPoint(&centre);
        // Boxes are rescaled only when the horizontal unit length changed: from 40 to 50 the
        // factor is 1.25. An old scale of zero or less is skipped because it is the divisor.
        if (doc->m_sheet.sclx != oldScale && oldScale > 0)
            view->RescaleBoxes(static_cast<double>(doc->m_sheet.sclx) / oldScale);
    }
    // Runs after the new record is in the document, and the resize gets the centre that was read
    // before it. ChangeSheetByKey uses the same sequence when the sides change.
    doc->ActivateSheet();
    doc->ResizeOtherViews(doc->m_sheet.width, doc->m_sheet.height, centre, nullptr);
    doc->ComputeWorldWindow();
    doc->ActivateSheet();
    doc->UpdateAllViews(nullptr, kHintRepaint);
}

void ChangeSheetByKey(CKorvalineDoc* doc, UINT key)
{
    if (doc == nullptr || (key != kSheetKeyShrink && key != kSheetKeyEnlarge))
        return;
    CKorvalineView* view = doc->GetFirstView();
    Ccmplx centre;
    // Read before the sheet changes, so that the resize below gets the centre the user was looking
    // at.
    if (view != nullptr)
        view->GetCentreWorldPoint(&centre);
    AxesRange& sheet = doc->m_sheet;
    sheet.ValidateZoom();
    // Shrinking uses the reciprocal, so the two keys undo each other except for rounding: with
    // zoom 1.2, a width of 800 grows to 960 and shrinks back to 800.
    const double f = key == kSheetKeyEnlarge ? sheet.zoom : 1.0 / sheet.zoom;
    const int w = RoundScaled(sheet.width, f);
    const int h = RoundScaled(sheet.height, f);
    const int sx = RoundScaled(sheet.sclx, f);
    const int sy = RoundScaled(sheet.scly, f);
    // The candidates are tested before anything is stored, and each mode below asks only for the
    // limits of what it changes. A width of 500 shrunk by 1.2 would be about 417, below 441, so
    // modes 0 and 1 refuse it while mode 2 may still go ahead.
    const bool sidesFit = w >= kMinKeySide && w <= kMaxKeySide && h >= kMinKeySide && h <= kMaxKeySide;
    const bool unitsFit = sx >= kMinKeyUnit && sx <= kMaxKeyUnit && sy >= kMinKeyUnit && sy <= kMaxKeyUnit;
    const int mode = CDrawSheetDlg::s_extensionMode;
    bool changed = false;
    if (mode == 0 && sidesFit && unitsFit) {
        // The result of Scale decides here, so a false from it is reported to the user like a
        // value outside the limits.
        changed = sheet.Scale(f);
    } else if (mode == 1 && sidesFit) {
        // The origin and the unit lengths keep their pixels, so the sheet gains or loses room at
        // its right and bottom edges.
        sheet.width = w;
        sheet.height = h;
        changed = true;
    } else if (mode == 2 && unitsFit) {
        // The sides keep their pixels, so with a larger unit length the same sheet covers fewer
        // units.
        sheet.sclx = sx;
        sheet.scly = sy;
        changed = true;
    }
    if (changed) {
        CKorvalineDoc::StoreActiveSheetSettings();
        // Only a new unit length changes what a box's pixels are in units.
        if (mode != 1 && view != nullptr)
            view->RescaleBoxes(f);
        // Mode 2 leaves the sides alone, so the views need no new size and the repaint below is
        // enough.
        if (mode == 0 || mode == 1) {
            doc->ApplyGridToScale();
            doc->ActivateSheet();
            doc->ResizeOtherViews(sheet.width, sheet.height, centre, nullptr);
            doc->ComputeWorldWindow();
            doc->ActivateSheet();
        }
    }
    doc->UpdateAllViews(nullptr, kHintRepaint);
    if (!changed)
        MessageBoxString(kSheetKeyRangeText);
    doc->SetModifiedFlag(TRUE);
}
