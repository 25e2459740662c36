/*
 * Keeps the command bar's text and mode and carries out its entries, using an attached view and
 * attached actions, either of which may be null. Typing comes in through OnFieldTextChanged, and
 * Enter goes on to RunCommandBarEntry, which picks the run method of the current mode. Text going
 * out passes through ShowField, which keeps m_fieldText, m_barText and the view equal;
 * SetCommandBarText also remembers it for the mode. The mode is static and can be set from
 * outside, so it is checked for range before it indexes the remembered texts.
 */
#include "shell/CommandLineBar.h"

#include <algorithm>
#include <climits>

#include "core/FieldExpression.h"
#include "core/Palette.h"
#include "core/SmallUtilities.h"
#include "core/TaggedText.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/SettingsTable.h"
#include "shell/ValueParsers.h"

namespace {

constexpr int kFirstShapeKind = 32;
constexpr int kLastShapeKind = 349;

// The tool commands that show a setting, with the string-table text of its key.
struct ToolSetting {
    int command;
    UINT keyText;
};
// The rows are not in order of command (3606 follows 3937), so the lookup has to be linear.
// Several commands share one key.
constexpr ToolSetting kToolSettings[] = {
    {3505, 42008}, {3506, 42008}, {3507, 42008}, {3508, 42009}, {3531, 42005}, {3535, 42006},
    {3588, 42013}, {3597, 42012}, {3599, 42010}, {3603, 42003}, {3723, 42003}, {3937, 42003},
    {3606, 42007}, {3607, 42007}, {3629, 42002}, {3691, 42002}, {3703, 42002}, {3942, 42002},
    {3673, 42004}, {3674, 42004}, {3675, 42004}, {3940, 42004}, {3705, 42011}, {3933, 42001},
};

// C++ gives a remainder the sign of the dividend, so count is added before the second remainder:
// -1 with count 5 gives -1, then 4. count must be positive.
int Wrapped(long long value, int count) { return static_cast<int>(((value % count) + count) % count); }

// Below 0 becomes 255, above 255 becomes 0.
int MappedComponent(long long v) { return v < 0 ? 255 : v > 255 ? 0 : static_cast<int>(v); }

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

CString ColourText(int r, int g, int b)
{
    CString text;
    text.Format(" %d , %d , %d ", r, g, b);
    return text;
}

} // namespace

int CCommandLineBar::s_mode = kNamesMode;
CString CCommandLineBar::s_helpIndexFindString;

CCommandLineBar::CCommandLineBar()
{
    // Mode i has the prompt kFirstModePrompt + i, so the order of the modes and that of the
    // strings must agree.
    for (int i = 0; i < kCommandBarModeCount; ++i)
        m_remembered[i] = LoadResString(kFirstModePrompt + static_cast<UINT>(i));
}

// Only stores the pointer: a newly attached view shows nothing until the next ShowModeName or
// ShowField.
void CCommandLineBar::SetView(CCommandBarView* view) { m_view = view; }

void CCommandLineBar::SetActions(CCommandBarActions* actions) { m_actions = actions; }

const CString& CCommandLineBar::GetRememberedText(int mode) const
{
    // Static, so that the reference returned for a mode out of range stays valid.
    static const CString none;
    return mode >= 0 && mode < kCommandBarModeCount ? m_remembered[mode] : none;
}

void CCommandLineBar::ShowField(const CString& text)
{
    m_fieldText = text;
    m_barText = text;
    if (m_view != nullptr)
        m_view->ShowFieldText(text);
}

void CCommandLineBar::SetCommandBarText(const CString& text)
{
    ShowField(text);
    if (IsValidMode())
        m_remembered[s_mode] = text;
}

void CCommandLineBar::SetCommandBarMode(int mode)
{
    if (mode == s_mode)
        return;
    // Only the label follows the mode here; the field keeps its text, unlike in SpinMode.
    s_mode = mode;
    ShowModeName();
}

void CCommandLineBar::ShowModeName()
{
    m_label = IsValidMode() ? LoadResString(kFirstModeName + static_cast<UINT>(s_mode)) : CString();
    if (m_view != nullptr)
        m_view->ShowModeLabel(m_label);
}

void CCommandLineBar::ShowModePrompt()
{
    if (IsValidMode())
        SetCommandBarText(LoadResString(kFirstModePrompt + static_cast<UINT>(s_mode)));
}

void CCommandLineBar::ShowNameInCommandBar(const CString& text)
{
    if (s_mode == kNamesMode)
        SetCommandBarText(text);
}

void CCommandLineBar::ShowParameterInCommandBar(const CString& key)
{
    if (s_mode != kParametersMode)
        return;
    CMyConst entry;
    const int index = FindSetting(key, entry);
    if (index < 0)
        return;
    // Step goes on from this index, so the arrow keys move from the setting last shown, whoever
    // asked for it.
    m_settingsIndex = index;
    CString value;
    entry.FormatValue(value);
    CString text;
    // RunParameter reads this form back: it cuts at the first '=' and trims the blanks round the
    // key.
    text.Format(" %s = %s ", entry.m_key.GetString(), value.GetString());
    SetCommandBarText(text);
}

void CCommandLineBar::ShowToolParameterInCommandBar(int command)
{
    if (s_mode != kParametersMode)
        return;
    const auto* found = std::find_if(std::begin(kToolSettings), std::end(kToolSettings),
                                     [command](const ToolSetting& row) { return row.command == command; });
    if (found != std::end(kToolSettings))
        ShowParameterInCommandBar(LoadResString(found->keyText));
}

void CCommandLineBar::ShowObjectColorInCommandBar(const CMyObj* obj)
{
    if (s_mode != kColoursMode || obj == nullptr || IsKeyHeld(FunctionKeyCode(3)))
        return;
    // The kind alone does not prove the class, so the cast below is still tested.
    if (obj->m_kind < kFirstShapeKind || obj->m_kind > kLastShapeKind)
        return;
    const auto* shape = dynamic_cast<const CShapeObj*>(obj);
    if (shape == nullptr)
        return;
    const COLORREF c = IsKeyHeld(kVirtualKeyControl) ? shape->m_brush.lbColor : shape->m_pen.lopnColor;
    SetCommandBarText(ColourText(GetRed(c), GetGreen(c), GetBlue(c)));
}

void CCommandLineBar::OnFieldTextChanged(const CString& text, bool enter)
{
    // Typed text is not remembered here: spinning to another mode and back brings the text last
    // set through SetCommandBarText.
    m_fieldText = text;
    m_barText = text;
    if (enter)
        RunCommandBarEntry();
}

void CCommandLineBar::RunCommandBarEntry()
{
    if (m_barText.IsEmpty())
        return;
    // A copy, because the run methods take a reference and change m_barText through
    // SetCommandBarText while they still hold it.
    const CString text = m_barText;
    switch (s_mode) {
    case kParametersMode: RunParameter(text); break;
    case kNamesMode: RunNames(text); break;
    case kMenuMode: RunMenu(text); break;
    case kHelpMode: RunHelp(text); break;
    case kColoursMode: RunColour(text); break;
    default: MessageBoxString(kNoSuchModeText); break;
    }
}

// "key = expression": the setting of that key takes the expression's value
// when its kind takes the value's type.
void CCommandLineBar::RunParameter(const CString& text)
{
    const int equals = text.Find('=');
    if (equals < 0) {
        SetCommandBarText(LoadResString(kParameterHintText));
        MessageBoxString(kNoSuchSettingText);
        return;
    }
    const CString key = Trimmed(text.Left(equals));
    CVec<CVnt> values;
    bool stored = !key.IsEmpty() && EvaluateFieldExpression(text.Mid(equals + 1), values);
    if (!stored) {
        MessageBoxString(kNumberFormatText);
    } else {
        // An expression may succeed without giving a value; a default CVnt then makes sure that
        // values[0] exists. Values after the first are ignored.
        if (values.IsEmpty())
            values.Add(CVnt());
        CMyConst entry;
        stored = FindSetting(key, entry) >= 0 && entry.SetValue(values[0]);
    }
    if (!stored)
        MessageBoxString(kNoSuchSettingText);
}

void CCommandLineBar::RunNames(const CString& text)
{
    CString name = text;
    name.TrimRight();
    // The field gets the name before the conversion, so it keeps the typed form while the object
    // receives the converted one.
    SetCommandBarText(name);
    ConvertScriptsToMarkup(name);
    if (!name.IsEmpty() && m_actions != nullptr)
        m_actions->NameSelectedObject(name);
}

void CCommandLineBar::RunMenu(const CString& text)
{
    const CString typed = Trimmed(text);
    int n = 0;
    ParseInt(typed.GetString(), n);
    const int count = m_actions != nullptr ? m_actions->GetMenuRecordCount() : 0;
    // Record 0 cannot be run from the bar: with 10 records the numbers 1 to 9 are accepted.
    if (n > 0 && n < count) {
        int commandId = 0;
        CString recordText;
        m_actions->GetMenuRecord(n, commandId, recordText);
        if (commandId > 0) {
            m_actions->RunToolCommand(commandId);
            CString shown;
            shown.Format("%d  %s", n, recordText.GetString());
            // Written after the command has run, so this line replaces whatever the command itself
            // put into the bar.
            SetCommandBarText(shown);
            return;
        }
    }
    CString shown;
    shown.Format("%s -- %s --", typed.GetString(), LoadResString(kNoToolText).GetString());
    SetCommandBarText(shown);
}

void CCommandLineBar::RunHelp(const CString& text)
{
    const CString typed = Trimmed(text);
    // A blank entry keeps the last search text. Any other is stored before the help is shown,
    // because the help index looks it up.
    if (typed.IsEmpty())
        return;
    s_helpIndexFindString = typed;
    if (m_actions != nullptr)
        m_actions->ShowHelpContents();
}

void CCommandLineBar::RunColour(const CString& text)
{
    const CString typed = Trimmed(text);
    SetCommandBarText(typed);
    int values[5] = {};
    // Fewer than three components colour nothing, though the trimmed text is already shown and
    // remembered. Components 300, -5 and 10 reach the object as 0, 255 and 10.
    if (ParseColourValue(typed, values) <= 2 || m_actions == nullptr)
        return;
    m_actions->ColourSelectedObject(
        RGB(MappedComponent(values[0]), MappedComponent(values[1]), MappedComponent(values[2])));
}

// Only the menu mode runs the stepped entry at once; a stepped name or colour reaches no object
// until Enter. The help mode has nothing to step.
void CCommandLineBar::Step(int step)
{
    switch (s_mode) {
    case kParametersMode:
        // Wraps at both ends, and is stored before the lookup so that the next step moves on even
        // from a key that FindSetting does not find.
        m_settingsIndex = Wrapped(static_cast<long long>(m_settingsIndex) + step, CMyConst::s_nConstants);
        ShowParameterInCommandBar(GetSetting(m_settingsIndex).m_key);
        break;
    case kNamesMode:
        if (!m_barText.IsEmpty()) {
            CString text = m_barText;
            // Read as unsigned char so that bytes above 127 do not count as negative. 'A' steps up
            // to 'B', and 255 steps up to 0.
            text.SetAt(0, static_cast<char>(Wrapped(static_cast<unsigned char>(text[0]) + step, 256)));
            SetCommandBarText(text);
        }
        break;
    case kMenuMode:
        if (!m_barText.IsEmpty()) {
            int n = 0;
            ParseInt(Trimmed(m_barText).GetString(), n);
            CString text;
            // The sum is made in long long and clamped, so a step up from INT_MAX stays there
            // instead of overflowing.
            text.Format("%d", static_cast<int>(std::clamp(static_cast<long long>(n) + step,
                                                          static_cast<long long>(INT_MIN),
                                                          static_cast<long long>(INT_MAX))));
            SetCommandBarText(text);
            RunCommandBarEntry();
        }
        break;
    case kColoursMode: StepColour(step); break;
    default: break;
    }
}

void CCommandLineBar::StepColour(int step)
{
    int values[5] = {};
    if (ParseColourValue(Trimmed(m_barText), values) <= 2)
        return;
    // F3 steps the third component, F2 the second and neither key the first; F3 wins when both are
    // held. With F2 held, a step of 1 turns 10, 255, 0 into 10, 0, 0.
    const int component = IsKeyHeld(FunctionKeyCode(3)) ? 2 : IsKeyHeld(FunctionKeyCode(2)) ? 1 : 0;
    long long parts[3] = {values[0], values[1], values[2]};
    parts[component] += step;
    SetCommandBarText(ColourText(MappedComponent(parts[0]), MappedComponent(parts[1]), MappedComponent(parts[2])));
}

void CCommandLineBar::SpinMode(int delta)
{
    if (delta == 0)
        return;
    // Only the sign of delta counts. Modulo five, adding 4 is one mode back and adding 6 one
    // forward: mode 0 goes back to 4, and mode 4 goes forward to 10 % 5 = 0. Another number of
    // modes needs other addends.
    s_mode = Wrapped(static_cast<long long>(s_mode) + (delta < 0 ? 4 : 6), kCommandBarModeCount);
    ShowModeName();
    ShowField(m_remembered[s_mode]);
}

CCommandLineBar& GetCommandLineBar()
{
    // Built on the first call, when the constructor loads the prompts, so the string table must be
    // readable by then.
    static CCommandLineBar bar;
    return bar;
}

int PaletteIndexOfCommand(int command)
{
    // Command 5283 gives index 2, provided the palette has at least three colours.
    const int index = command - kFirstPaletteCommand;
    return index >= 0 && index < GetPaletteColorCount() ? index : -1;
}
