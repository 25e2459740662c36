/*
 * Chooses the text that tells the user what the next click does. For a tool with a command, the
 * first line of the string with the command's number is cut to begin at the step the tool waits
 * for; for a user tool the text is put together from the kinds its remaining stages accept. The
 * step comes from the tool's current stage and the picks made in it, so the prompt has to be shown
 * again after each change. The text leaves through the shell's callbacks, and an unbound callback
 * is passed over.
 */
#include "view/StagePrompts.h"

#include "core/KindGreekNames.h"
#include "language/UserTools.h"
#include "platform/StringTable.h"
#include "view/MyTool.h"
#include "view/PickStages.h"
#include "view/ToolTableShell.h"

namespace {

// Windows-1253 letters of the step markers: omicron and nu.
constexpr char kOmicron = static_cast<char>(0xEF);
constexpr char kLatinO = 'o';

// A plain stage picks nothing: it takes a click.
constexpr char kClickText[] = "κλικ";
constexpr char kDragFirstSideText[] =
    "Η πρώτη πλευρά σχεδιάζεται με σύρσιμο: πατήστε στο A, σύρετε και αφήστε στο B.";
constexpr char kDragShapeText[] = "Σχεδιάζεται με σύρσιμο: πατήστε στο A, σύρετε και αφήστε στο B.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where prompt names step n (1-based): "nο", "nον", "no " or "(n)", never
// inside a longer number; -1 when it does not.
int FindStepMarker(const CString& prompt, int n)
{
    CString number;
    number.Format("%d", n);
    const int length = prompt.GetLength();
    for (int at = prompt.Find(number); at >= 0; at = prompt.Find(number, at + 1)) {
        const int end = at + number.GetLength();
        // Looking for 2 must not stop at the end of "12ο".
        if (at > 0 && IsDigit(prompt[at - 1]))
            continue;
        // A number that ends the prompt has no marker after it, and no later occurrence can
        // follow.
        if (end >= length)
            break;
        const char next = prompt[end];
        if (next == kOmicron)
            return at;
        // A Latin o counts only before a blank, a colon or the end, so that a word starting with o
        // is not taken for a marker.
        if (next == kLatinO && (end + 1 >= length || prompt[end + 1] == ' ' || prompt[end + 1] == ':'))
            return at;
        // The answer is the place of the opening bracket, so the cut prompt keeps it.
        if (next == ')' && at > 0 && prompt[at - 1] == '(')
            return at - 1;
    }
    return -1;
}

CString FirstLine(CString text)
{
    if (const int end = text.Find('\n'); end >= 0)
        text = text.Left(end);
    return text;
}

// An installed user tool: its name, then what each stage from step on picks.
CString UserToolPrompt(const CMyTool& tool, const UserToolRecord& record)
{
    CString text = record.name;
    // Finished stages are left out but the numbering stays: with stage 0 done the list starts at
    // 2.
    for (int i = tool.m_currentStage; i < tool.m_stages.GetCount(); ++i) {
        const CToolStage* stage = tool.GetStage(i);
        CString step;
        step.Format(", %d", i + 1);
        text += step;
        text += kOmicron;
        text += ": ";
        if (stage->m_acceptedKinds.IsEmpty()) {
            text += CString(kClickText);
            continue;
        }
        for (int k = 0; k < stage->m_acceptedKinds.GetCount(); ++k) {
            CString name;
            GetKindGreekName(stage->m_acceptedKinds[k], name);
            if (k > 0)
                text += "/";
            text += name;
        }
    }
    return text;
}

} // namespace

CString PromptFromStep(const CString& prompt, int step)
{
    if (step <= 0)
        return prompt;
    // Steps count from 0 and markers from 1: step 1 of "(1) A, (2) B" looks for 2 and gives "(2)
    // B".
    const int at = FindStepMarker(prompt, step + 1);
    return at >= 0 ? prompt.Mid(at) : prompt;
}

int ToolStep(const CMyTool& tool)
{
    int step = tool.m_currentStage;
    // Two picks made in a multi-pick stage 0 give step 2, so the prompt starts at its third
    // marker.
    if (const auto* many = dynamic_cast<const CToolStagePickExMany*>(tool.GetStage(tool.m_currentStage)))
        step += many->m_pickCount;
    return step;
}

CString ToolStagePrompt(const CMyTool& tool)
{
    if (tool.m_command > 0)
        return PromptFromStep(FirstLine(LoadResString(static_cast<UINT>(tool.m_command))), ToolStep(tool));
    if (const UserToolRecord* record = FindUserToolRecord(&tool))
        return UserToolPrompt(tool, *record);
    return CString();
}

void ShowCurrentStagePrompt()
{
    if (s_currentTool == nullptr)
        return;
    const ToolTableShell& shell = GetToolTableShell();
    const CString text = ToolStagePrompt(*s_currentTool);
    // Without a text, or without a callback that takes one, the shell is given the command's
    // number instead.
    if (!text.IsEmpty() && shell.showStatusText != nullptr)
        shell.showStatusText(text);
    else if (s_currentTool->m_command > 0 && shell.showStatusMessage != nullptr)
        shell.showStatusMessage(static_cast<UINT>(s_currentTool->m_command));
}

void ShowDragNeededPrompt(bool firstSide)
{
    const ToolTableShell& shell = GetToolTableShell();
    if (shell.showStatusText != nullptr)
        shell.showStatusText(firstSide ? CString(kDragFirstSideText) : CString(kDragShapeText));
}
