#include "dialogs/AlgebraicDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/UserFolders.h"
#include "core/CmplxPointArrays.h"
#include "dialogs/ListCtrl.h"
#include "document/KorvalineDoc.h"
#include "figures/AngleValue.h"
#include "objects/ActiveDrawing.h"
#include "objects/ObjectLists.h"
#include "platform/KeyState.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/WaitCursor.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

constexpr int kStudyListExtent = 15360;
constexpr int kStudyFontStep = 6;
constexpr int kStudySpinRange = 10000;
constexpr int kSavedTextWidth = 250;
constexpr int kSavedTextHeight = 350;
// The fewest points a study can say something of: the points of one line.
constexpr int kFewestStudiedPoints = 2;

// The counts of the study read wrongly for one in the plural of the string
// table ("Βρέθηκαν 1 ευθείες"): the text for a count of one beside each.
// For a text of two counts the second decides (the groups the first fall
// into; that first count is at least two).
struct CountTexts {
    UINT plural;
    UINT one;
};
constexpr CountTexts kCountTexts[] = {
    {kPointCountText, 1370},       {kLineCountText, 1371},       {kCircleCountText, 1372},
    {kCollinearCountText, 1373},   {kParallelCountText, 1374},   {kConcyclicText, 1375},
    {kAnglesFoundText, 1376},      {kEqualSegmentsText, 1377},   {kEqualAnglesText, 1378},
    {kConcurrentText, 1379},       {kPascalText, 1380},          {kBrianchonText, 1381},
    {kIntersectionCountText, 1382}, {kListingText, 1383},
};

// The text of id for the count, the one for a count of one where it has one.
UINT CountText(UINT id, int count)
{
    if (count == 1) {
        for (const CountTexts& texts : kCountTexts) {
            if (texts.plural == id)
                return texts.one;
        }
    }
    return id;
}

const RegisteredDialogTemplate s_algebraicTemplate(CAlgebraicDlg::kTemplateId, "Μελέτη Συμπτώσεων", 330, 300, {
    {CAlgebraicDlg::kStatusStatic, DialogControl::Static, "", 7, 5, 316, 22},
    {CAlgebraicDlg::kStartButton, DialogControl::DefaultPushButton, "Έναρξη", 7, 30, 74, 16},
    {CAlgebraicDlg::kLinesButton, DialogControl::PushButton, "Ευθείες", 85, 30, 74, 14},
    {CAlgebraicDlg::kCirclesButton, DialogControl::PushButton, "Κύκλοι", 163, 30, 74, 14},
    {CAlgebraicDlg::kCollinearButton, DialogControl::PushButton, "Συνευθειακά ", 241, 30, 82, 14},
    {CAlgebraicDlg::kIntersectionsButton, DialogControl::PushButton, "Τομές ευθειών", 7, 48, 74, 14},
    {CAlgebraicDlg::kConcyclicButton, DialogControl::PushButton, "Ομοκυκλικά ", 85, 48, 74, 14},
    {CAlgebraicDlg::kParallelsButton, DialogControl::PushButton, "Παράλληλες", 163, 48, 74, 14},
    {CAlgebraicDlg::kConcurrentButton, DialogControl::PushButton, "Συντρέχουσες", 241, 48, 82, 14},
    {CAlgebraicDlg::kAtAngleButton, DialogControl::PushButton, "Υπό Γωνία ω = ", 7, 66, 74, 14},
    {CAlgebraicDlg::kAngleEdit, DialogControl::Edit, "", 85, 66, 74, 13},
    {CAlgebraicDlg::kEqualSegmentsButton, DialogControl::PushButton, "Ίσα τμήματα", 163, 66, 74, 14},
    {CAlgebraicDlg::kEqualAnglesButton, DialogControl::PushButton, "Ίσες Γωνίες", 241, 66, 82, 14},
    {CAlgebraicDlg::kPascalButton, DialogControl::PushButton, "Pascal ", 7, 84, 74, 14},
    {CAlgebraicDlg::kSecondGenerationButton, DialogControl::PushButton, "Συνευθεικά (β)", 85, 84, 74, 14},
    {CAlgebraicDlg::kBrianchonButton, DialogControl::PushButton, "Brianchon", 163, 84, 74, 14},
    {CAlgebraicDlg::kStopButton, DialogControl::PushButton, "STOP", 241, 84, 82, 14},
    {CAlgebraicDlg::kListId, DialogControl::ListBox, "", 7, 102, 300, 92},
    {CAlgebraicDlg::kSpinId, DialogControl::UpDown, "", 309, 102, 14, 28},
    {CAlgebraicDlg::kResultsEdit, DialogControl::MultiLineEdit, "", 7, 198, 316, 56},
    {CAlgebraicDlg::kDeleteAddedButton, DialogControl::PushButton, "Διαγραφή  Προσθέτων", 7, 258, 100, 14},
    {CAlgebraicDlg::kReloadButton, DialogControl::PushButton, "Ξαναφόρτωσε", 111, 258, 70, 14},
    {CAlgebraicDlg::kSaveButton, DialogControl::PushButton, "Αποθήκευση", 185, 258, 70, 14},
    {IDOK, DialogControl::PushButton, "Τέλος", 7, 278, 70, 14},
    {IDCANCEL, DialogControl::PushButton, "Άκυρο", 81, 278, 70, 14},
    {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 253, 278, 70, 14},
    {kCollapsedFrame, DialogControl::Frame, "", 0, 100, 1, 1},
    {kExpandedFrame, DialogControl::Frame, "", 0, 300, 1, 1},
});

CAlgebraicDlg* s_algebraic = nullptr;

CString StudyTitleOf(const CKorvalineDoc& doc)
{
    CString title = doc.GetTitle();
    if (title.Right(2) == " *")
        title = title.Left(title.GetLength() - 2);
    return title;
}

// A font 11/10 the height of the widget's.
void EnlargeByTenth(QWidget* widget)
{
    if (widget == nullptr)
        return;
    QFont font = widget->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 11 / 10);
    else
        font.setPointSize(font.pointSize() * 11 / 10);
    widget->setFont(font);
}

constexpr int kAllSearchButtons[] = {3221, 3222, 3223, 3224, 3225, 3226, 3227, 3228,
                                     3229, 3230, 3231, 3232, 3233, 3234, 3235, 3236};

} // namespace

void CAlgebraicDlg::Labeler::LabelPoint(CMyObj* obj, int i, const CString& text)
{
    if (m_owner.m_doc == nullptr)
        return;
    if (CMyObj* label = CreatePointLabel(m_owner.m_doc->GetFirstView(), obj, i, text))
        m_labels.push_back(label->GetIdentity());
}

void CAlgebraicDlg::Labeler::RemoveLabels()
{
    CKorvalineDoc* doc = m_owner.m_doc;
    if (doc != nullptr && CDrawingBase::IsLiveDocument(doc)) {
        for (std::uint64_t identity : m_labels) {
            if (CMyObj* label = FindByIdentity(doc->m_objects, identity)) {
                label->Update(false);
                doc->DeleteWithDependants(label);
            }
        }
        doc->UpdateAllViews(nullptr, kHintRepaint);
    }
    m_labels.clear();
}

void CAlgebraicDlg::DeleteAdded()
{
    m_explore.DeleteShown();
    m_labeler.RemoveLabels();
}

void CAlgebraicDlg::OnOK()
{
    // The findings shown stay in the drawing (the user chose to see them);
    // only the study's numbering goes.
    m_labeler.RemoveLabels();
    CZelDialog::OnOK();
}

void CAlgebraicDlg::OnCancel()
{
    DeleteAdded();
    CZelDialog::OnCancel();
}

CAlgebraicDlg::CAlgebraicDlg() : CZelDialog(kTemplateId, nullptr)
{
    static const DialogCommand kCommands[] = {
        {kStartButton, kNotifyClicked, &CAlgebraicDlg::OnStart},
        {kDeleteAddedButton, kNotifyClicked, &CAlgebraicDlg::DeleteAdded},
        {kReloadButton, kNotifyClicked, &CAlgebraicDlg::OnReload},
        {kSaveButton, kNotifyClicked, &CAlgebraicDlg::OnSave},
    };
    AnswerCommands(kCommands);
}

CAlgebraicDlg::~CAlgebraicDlg() = default;

CAlgebraicDlg* GetAlgebraicDialog() { return s_algebraic; }

void CAlgebraicDlg::Bind(CKorvalineDoc* doc, int mode)
{
    m_doc = doc;
    m_explore.m_doc = doc;
    m_mode = mode;
    m_shownRow = -1;
    m_subStep = 0;
}

BOOL CAlgebraicDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    CListBox* list = GetList();
    list->SetHorizontalExtent(kStudyListExtent);
    m_kind = kNone;
    SetSpin(kSpinId, -kStudySpinRange, kStudySpinRange, 0);
    EnlargeListFont(list, kStudyFontStep);
    EnlargeByTenth(GetDlgItem(kStatusStatic));
    EnlargeByTenth(GetDlgItem(kStartButton));
    if (auto* report = qobject_cast<QPlainTextEdit*>(GetDlgItem(kResultsEdit)))
        report->setReadOnly(true);
    if (auto* status = qobject_cast<QLabel*>(GetDlgItem(kStatusStatic)))
        status->setWordWrap(true);
    m_angleText = "90:00";
    EnableAllSearches(false);
    UpdateData(FALSE);
    return TRUE;
}

void CAlgebraicDlg::DoDataExchange(bool save) { DDX_Text(save, kAngleEdit, m_angleText); }

void CAlgebraicDlg::AppendText(const CString& text) { AppendItemText(kResultsEdit, text + "\n"); }

void CAlgebraicDlg::SetStatusText(const CString& text) { SetItemText(kStatusStatic, text); }

void CAlgebraicDlg::EnableButtons(std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        EnableItem(id, on);
}

void CAlgebraicDlg::EnableAllSearches(bool on)
{
    for (int id : kAllSearchButtons)
        EnableItem(id, on);
}

void CAlgebraicDlg::NothingFound()
{
    MessageBeep(0);
    SetStatusString(kNothingFoundText);
}

template <typename Fill>
void CAlgebraicDlg::ListFindings(Kind kind, Fill fill)
{
    CListBox* list = GetList();
    if (list == nullptr)
        return;
    list->ResetContent();
    fill(*list);
    m_kind = kind;
    m_shownRow = -1;
    m_subStep = 0;
}

void CAlgebraicDlg::OnStart()
{
    if (m_doc == nullptr) {
        // Let go of before (Reload, or its drawing closed): the active
        // drawing is studied from now on.
        if (auto* active = dynamic_cast<CKorvalineDoc*>(FindActiveDrawing()))
            Bind(active, m_mode);
    }
    if (m_doc == nullptr) {
        SetStatusString(kNoDocumentText);
        return;
    }
    UpdateData(TRUE);
    if (m_doc->m_selection.IsEmpty() && m_explore.GetPointCount() == 0) {
        SetStatusString(kNothingSelectedText);
        return;
    }
    m_explore.SetCombinationFolder(GetPreferencesFolder());
    if (m_explore.GetPointCount() == 0) {
        SetStatusString(kCollectingPointsText);
        const bool labels = m_doc->GetFirstView() != nullptr;
        m_explore.SetPointLabeler(labels ? &m_labeler : nullptr);
        m_explore.CollectPoints(*this, m_doc->m_selection);
    }
    const int points = m_explore.GetPointCount();
    if (points < kFewestStudiedPoints) {
        // Nothing to study: no line without two points. The points and
        // their numbers go again, so that the next start collects anew.
        m_explore.Reset();
        m_labeler.RemoveLabels();
        MessageBeep(0);
        CString text;
        text.Format("Σημεία της επιλογής: %d· η μελέτη χρειάζεται τουλάχιστον δύο.\r\nΕπίλεξε περισσότερα "
                    "σημεία ή σχήματα με κορυφές και ξαναπάτα το κουμπί 'Εναρξη.",
                    points);
        SetStatusText(text);
        AppendText(text);
        return;
    }
    ListFindings(kPoints, [this](CListBox& list) { m_explore.ListPoints(list); });
    SetStatusFormat(CountText(kPointCountText, points), points);
    AppendFormat(CountText(kPointCountText, points), points);
    if (m_explore.GetLineCount() > 0)
        return;
    SetStatusString(kIndexingText);
    if (!m_explore.LoadPairsAndTriples(*this))
        return;
    SetStatusString(kMakingLinesText);
    const int lines = m_explore.FindLines(*this);
    AppendFormat(CountText(kLineCountText, lines), lines);
    m_explore.CompleteCollinearSets();
    const int collinear = m_explore.GetCollinearSetCount();
    AppendFormat(CountText(kCollinearCountText, collinear), collinear);
    const int parallels = m_explore.GetParallelCount();
    AppendFormat(CountText(kParallelCountText, parallels), parallels);
    EnableButtons({3221, 3222, 3223, 3224, 3226, 3227, 3228, 3230, 3231, 3233}, true);
    m_explore.KeyGivenPoints();
}

void CAlgebraicDlg::OnAtAngle()
{
    UpdateData(TRUE);
    CAngleValue angle;
    const bool degrees = m_angleText.Find(':') >= 0;
    if (!(degrees ? angle.SetDegreesText(m_angleText) : angle.SetRadiansText(m_angleText)))
        return;
    // The lines at an angle are found among the pairs the intersections
    // met; those are made once.
    m_explore.FindIntersections();
    if (!m_explore.FindLinesAtAngle(angle.m_value) || m_explore.GetLinesAtAngleCount() < 1) {
        NothingFound();
        return;
    }
    const int n = m_explore.GetLinesAtAngleCount();
    CString text;
    text.Format(LoadResString(CountText(kAnglesFoundText, n)), n, (degrees ? angle.m_degreesText : angle.m_radiansText).GetString());
    AppendText(text);
    SetStatusText(text);
    ListFindings(kAtAngle, [this](CListBox& list) { m_explore.ListLinesAtAngle(list); });
}

void CAlgebraicDlg::OnSecondGeneration()
{
    int groups = 0;
    {
        const CWaitCursor wait;
        m_explore.FindSecondGenerationLines(*this);
        if (m_explore.CountCollinear(&groups) == 0)
            m_explore.CollectSecondGeneration(*this);
    }
    const int numbers = m_explore.CountCollinear(&groups);
    if (groups < 1) {
        NothingFound();
        return;
    }
    if (groups > kAskBeforeListing) {
        CString question;
        question.Format(LoadResString(kSecondGenerationFoundText), numbers, groups);
        question += LoadResString(kLongLoadingText);
        if (ShowMessage(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
    }
    {
        const CWaitCursor wait;
        ListFindings(kSecondGeneration, [this](CListBox& list) { m_explore.ListSecondGeneration(*this, list); });
    }
    EnableButtons({kPascalButton, kBrianchonButton}, true);
}

void CAlgebraicDlg::OnSearch(int id)
{
    switch (id) {
    case kLinesButton: {
        const int n = m_explore.GetLineCount();
        if (n < 1)
            return NothingFound();
        ListFindings(kLines, [this](CListBox& list) { m_explore.ListLines(list); });
        SetStatusFormat(CountText(kLineCountText, n), n);
        return;
    }
    case kCirclesButton: {
        if (m_explore.GetCircleCount() == 0) {
            if (m_explore.FindCircles(*this) == nullptr || m_explore.CollectCircles() < 1)
                return NothingFound();
            AppendFormat(CountText(kCircleCountText, m_explore.GetCircleCount()), m_explore.GetCircleCount());
        }
        SetStatusFormat(CountText(kCircleCountText, m_explore.GetCircleCount()), m_explore.GetCircleCount());
        ListFindings(kCircles, [this](CListBox& list) { m_explore.ListCircles(list); });
        EnableItem(kConcyclicButton, true);
        return;
    }
    case kCollinearButton: {
        if (m_explore.GetCollinearSetCount() < 1)
            return NothingFound();
        int rows = 0;
        ListFindings(kCollinear, [&](CListBox& list) { rows = m_explore.ListCollinearSets(list); });
        SetStatusFormat(CountText(kCollinearCountText, rows), rows);
        return;
    }
    case kIntersectionsButton: {
        const CWaitCursor wait;
        m_explore.FindIntersections();
        if (m_explore.GetIntersectionCount() == 0) {
            m_explore.CollectIntersections();
            EnableButtons({kEqualAnglesButton, kConcurrentButton, kSecondGenerationButton}, true);
        }
        const int n = m_explore.GetIntersectionCount();
        if (n < 1)
            return NothingFound();
        AppendFormat(CountText(kIntersectionCountText, n), n);
        SetStatusFormat(CountText(kListingText, n), n);
        ListFindings(kIntersections, [this](CListBox& list) { m_explore.ListIntersections(list); });
        return;
    }
    case kConcyclicButton:
        return OnGroups(&CDocExplore::CountConcyclic, &CDocExplore::FindConcyclic, &CDocExplore::ListConcyclic,
                        kConcyclicText, kConcyclic, false);
    case kParallelsButton: {
        const int n = m_explore.GetParallelCount();
        if (n < 1)
            return NothingFound();
        SetStatusFormat(CountText(kParallelCountText, n), n);
        ListFindings(kParallels, [this](CListBox& list) { m_explore.ListParallels(list); });
        return;
    }
    case kAtAngleButton:
        return OnAtAngle();
    case kEqualSegmentsButton:
        return OnGroups(&CDocExplore::CountEqualSegments, &CDocExplore::FindEqualSegments,
                        &CDocExplore::ListEqualSegments, kEqualSegmentsText, kEqualSegments, true);
    case kEqualAnglesButton:
        return OnGroups(&CDocExplore::CountEqualAngles, &CDocExplore::FindEqualAngles, &CDocExplore::ListEqualAngles,
                        kEqualAnglesText, kEqualAngles, true);
    case kConcurrentButton: {
        const CWaitCursor wait;
        return OnGroups(&CDocExplore::CountConcurrent, &CDocExplore::FindConcurrent, &CDocExplore::ListConcurrent,
                        kConcurrentText, kConcurrent, false);
    }
    case kPascalButton:
    case kBrianchonButton: {
        if (!m_hexagonsSearched) {
            m_hexagonsSearched = true;
            m_explore.FindHexagonTheorems(*this);
        }
        const bool pascal = id == kPascalButton;
        const int n = pascal ? m_explore.m_pascal.GetRows() : m_explore.m_brianchon.GetRows();
        if (n < 1)
            return NothingFound();
        const UINT found = CountText(pascal ? kPascalText : kBrianchonText, n);
        SetStatusFormat(found, n);
        AppendFormat(found, n);
        if (pascal)
            ListFindings(kPascal, [this](CListBox& list) { m_explore.ListPascal(list); });
        else
            ListFindings(kBrianchon, [this](CListBox& list) { m_explore.ListBrianchon(list); });
        return;
    }
    case kSecondGenerationButton:
        return OnSecondGeneration();
    default:
        return;
    }
}

void CAlgebraicDlg::OnGroups(int (CDocExplore::*count)(int*) const, void (CDocExplore::*find)(),
                             void (CDocExplore::*list)(CListBox&), UINT text, Kind kind, bool withMembers)
{
    int groups = 0;
    if ((m_explore.*count)(&groups) == 0)
        (m_explore.*find)();
    const int m = (m_explore.*count)(&groups);
    if ((withMembers ? m : groups) < 1)
        return NothingFound();
    const UINT found = CountText(text, groups);
    if (withMembers) {
        AppendFormat2(found, m, groups);
        SetStatusFormat2(found, m, groups);
    } else {
        SetStatusFormat(found, groups);
        AppendFormat(found, groups);
    }
    ListFindings(kind, [this, list](CListBox& rows) { (m_explore.*list)(rows); });
}

void CAlgebraicDlg::LetGo()
{
    m_explore.Reset();
    m_explore.m_doc = nullptr;
    m_doc = nullptr;
    m_hexagonsSearched = false;
    m_kind = kNone;
    m_shownRow = -1;
    m_subStep = 0;
    if (CListBox* list = GetList())
        list->ResetContent();
    SetItemText(kResultsEdit, CString());
    EnableAllSearches(false);
    SetStatusString(kReloadedText);
}

void CAlgebraicDlg::OnReload()
{
    if (m_doc != nullptr)
        m_doc->DeselectAll();
    LetGo();
}

void CAlgebraicDlg::ForgetDrawing(CKorvalineDoc* doc)
{
    if (doc != nullptr && doc == m_doc)
        LetGo();
}

void CAlgebraicDlg::OnSave()
{
    CKorvalineView* view = m_doc != nullptr ? m_doc->GetFirstView() : nullptr;
    if (view == nullptr)
        return;
    m_doc->ActivateSheet();
    // The box is in the sheet's pixels, as texts are made: its corner stays
    // at the origin whatever part of the sheet the view shows.
    const CPoint origin = WorldToDevicePoint(Ccmplx(0.0, 0.0));
    const CRect rect(origin, CSize(kSavedTextWidth, kSavedTextHeight));
    CreateTextInRect(view, GetItemText(kResultsEdit), 0, rect);
}

int CAlgebraicDlg::KindTotal() const
{
    int groups = 0;
    switch (m_kind) {
    case kPoints: return m_explore.GetPointCount();
    case kLines: return m_explore.GetLineCount();
    case kCircles: return m_explore.GetCircleCount();
    case kCollinear: return m_explore.GetCollinearSetCount();
    case kIntersections: return m_explore.GetIntersectionCount();
    case kConcyclic: m_explore.CountConcyclic(&groups); return groups;
    case kParallels: return m_explore.GetParallelCount();
    case kAtAngle: return m_explore.GetLinesAtAngleCount();
    case kEqualSegments: m_explore.CountEqualSegments(&groups); return groups;
    case kEqualAngles: m_explore.CountEqualAngles(&groups); return groups;
    case kConcurrent: m_explore.CountConcurrent(&groups); return groups;
    case kPascal: return m_explore.m_pascal.GetRows();
    case kBrianchon: return m_explore.m_brianchon.GetRows();
    case kSecondGeneration: m_explore.CountCollinear(&groups); return groups;
    default: return 0;
    }
}

bool CAlgebraicDlg::ShowFinding(int row)
{
    CListBox* list = GetList();
    if (list == nullptr || row < 0)
        return false;
    bool shown = false;
    switch (m_kind) {
    case kPoints: shown = m_explore.ShowPoint(row); break;
    case kLines: shown = m_explore.ShowLine(row); break;
    case kCircles: shown = m_explore.ShowCircle(row); break;
    case kCollinear: shown = m_explore.ShowCollinearSet(row); break;
    case kIntersections: shown = m_explore.ShowIntersection(*list, row); break;
    case kConcyclic: shown = m_explore.ShowConcyclic(*list, row); break;
    case kParallels: shown = m_explore.ShowParallels(row); break;
    case kAtAngle: shown = m_explore.ShowLinesAtAngle(*list, row); break;
    case kEqualSegments: shown = m_explore.ShowEqualSegments(*list, row); break;
    case kEqualAngles: shown = m_explore.ShowEqualAngles(*list, row); break;
    case kConcurrent: shown = m_explore.ShowConcurrent(*list, row); break;
    case kPascal: shown = m_explore.ShowPascal(*list, row); break;
    case kBrianchon: shown = m_explore.ShowBrianchon(*list, row); break;
    case kSecondGeneration: shown = m_explore.ShowSecondGeneration(*list, row); break;
    default: return false;
    }
    SetStatusFormat2(kChosenFindingText, row + 1, KindTotal());
    m_shownRow = row;
    if (m_doc != nullptr)
        m_doc->UpdateAllViews(nullptr, kHintRepaint);
    return shown;
}

void CAlgebraicDlg::OnDeltaPos(int id, int delta)
{
    if (id != kSpinId)
        return;
    CListBox* list = GetList();
    const int count = list != nullptr ? list->GetCount() : 0;
    if (count == 0) {
        SetStatusString(kNoPointsForStepText);
        MessageBeep(0);
        return;
    }
    const int direction = delta < 0 ? -1 : 1;
    if (CtrlHeld() && m_kind == kSecondGeneration && m_shownRow >= 0) {
        m_explore.StepThroughGroup(*this, m_shownRow, &m_subStep, direction);
        if (m_doc != nullptr)
            m_doc->UpdateAllViews(nullptr, kHintRepaint);
        return;
    }
    const int row = ((count + m_shownRow + direction) % count + count) % count;
    ShowFinding(row);
    list->SetCurSel(row);
    m_subStep = 0;
}

bool CAlgebraicDlg::OnCommand(int id, int code)
{
    if (id == kListId && code == kNotifySelChange) {
        const int row = GetList() != nullptr ? GetList()->GetCurSel() : -1;
        if (row >= 0 && row != m_shownRow)
            ShowFinding(row);
        return true;
    }
    // The command table first: its buttons lie among the searches' ids.
    if (CZelDialog::OnCommand(id, code))
        return true;
    if (code == kNotifyClicked && id == kStopButton) {
        MessageBeep(0);
        return true;
    }
    if (code == kNotifyClicked && id >= kLinesButton && id <= kBrianchonButton) {
        OnSearch(id);
        return true;
    }
    return false;
}

void CAlgebraicDlg::PostNcDestroy()
{
    if (s_algebraic == this)
        s_algebraic = nullptr;
    delete this;
}

CAlgebraicDlg* ShowCoincidenceStudy(CKorvalineDoc* doc, int mode)
{
    CAlgebraicDlg* dialog = s_algebraic;
    if (dialog != nullptr) {
        if (QDialog* window = dialog->GetDialog())
            window->showNormal();
        dialog->ShowAgain();
    } else {
        dialog = new CAlgebraicDlg;
        s_algebraic = dialog;
        dialog->Bind(doc, mode);
        if (!dialog->Create()) {
            delete dialog;
            s_algebraic = nullptr;
            return nullptr;
        }
    }
    if (CKorvalineDoc* studied = dialog->GetDrawing()) {
        const CString title = StudyTitleOf(*studied);
        CString status;
        status.Format(LoadResString(kFileReadyText), title.GetString());
        dialog->SetStatusText(status);
        dialog->AppendText(title);
    }
    return dialog;
}

void CoincidenceStudyDrawingClosing(CKorvalineDoc* doc)
{
    if (s_algebraic != nullptr)
        s_algebraic->ForgetDrawing(doc);
}
