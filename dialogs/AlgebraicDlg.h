#pragma once
// The coincidence study (modeless, one at a time): the front of the relation
// explorer. Start collects the selected points of its drawing and prepares
// the lines; each search button fills the list with its findings, and
// choosing a row (or stepping with the up-down control) shows that finding
// in the drawing. The explorer writes its report and status line into the
// dialog.
#include <cstdint>
#include <vector>

#include "dialogs/ZelDialog.h"
#include "document/DocExplore.h"
#include "document/ExploreOutput.h"

class CKorvalineDoc;

class CAlgebraicDlg : public CZelDialog, public CExploreOutput {
public:
    static constexpr UINT kTemplateId = 6072;
    static constexpr int kStartButton = 3220;
    static constexpr int kLinesButton = 3221;
    static constexpr int kCirclesButton = 3222;
    static constexpr int kCollinearButton = 3223;
    static constexpr int kIntersectionsButton = 3224;
    static constexpr int kConcyclicButton = 3225;
    static constexpr int kParallelsButton = 3226;
    static constexpr int kAtAngleButton = 3227;
    static constexpr int kEqualSegmentsButton = 3228;
    static constexpr int kEqualAnglesButton = 3229;
    static constexpr int kDeleteAddedButton = 3230;
    static constexpr int kReloadButton = 3231;
    static constexpr int kConcurrentButton = 3232;
    static constexpr int kSaveButton = 3233;
    static constexpr int kPascalButton = 3234;
    static constexpr int kSecondGenerationButton = 3235;
    static constexpr int kBrianchonButton = 3236;
    static constexpr int kStopButton = 7511;
    static constexpr int kListId = 3237;
    static constexpr int kSpinId = 3252;
    static constexpr int kStatusStatic = 3200;
    static constexpr int kResultsEdit = 3111;
    static constexpr int kAngleEdit = 3112;
    // More rows than this are listed only after the user agrees.
    static constexpr int kAskBeforeListing = 40000;

    // The result kinds of the list.
    enum Kind {
        kNone, kPoints, kLines, kCircles, kCollinear, kIntersections, kConcyclic, kParallels, kAtAngle,
        kEqualSegments, kEqualAngles, kConcurrent, kPascal, kBrianchon, kSecondGeneration
    };

    CAlgebraicDlg();
    ~CAlgebraicDlg() override;

    // The dialog studies doc (null: none) with the command's mode.
    void Bind(CKorvalineDoc* doc, int mode);
    // The drawing goes: the dialog lets go of it as Reload does.
    void ForgetDrawing(CKorvalineDoc* doc);

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    bool OnCommand(int id, int code) override;
    // "Τέλος" takes the numbered point labels away and keeps the findings
    // shown in the drawing; "Άκυρο" takes both away, leaving the drawing as
    // before the study.
    void OnOK() override;
    void OnCancel() override;
    void OnDeltaPos(int id, int delta) override;
    void PostNcDestroy() override;

    // The output operations the explorer calls.
    void AppendText(const CString& text) override;
    void SetStatusText(const CString& text) override;

    // Row r of the current kind shown in the drawing; false when nothing
    // could be shown.
    bool ShowFinding(int row);
    // The number of findings of the current kind.
    int KindTotal() const;

    CKorvalineDoc* GetDrawing() const { return m_doc; }
    CDocExplore& Explorer() { return m_explore; }
    int GetKind() const { return m_kind; }
    int GetShownRow() const { return m_shownRow; }
    CListBox* GetList() { return ListBoxOf(kListId); }

private:
    class Labeler : public CExplorePointLabeler {
    public:
        explicit Labeler(CAlgebraicDlg& owner) : m_owner(owner) {}
        void LabelPoint(CMyObj* obj, int i, const CString& text) override;
        // The numbered labels made so far leave the drawing; no undo step.
        void RemoveLabels();

    private:
        CAlgebraicDlg& m_owner;
        std::vector<std::uint64_t> m_labels; // by identity: the user may delete one
    };

    void OnStart();
    void OnSearch(int id);
    void OnReload();
    void OnSave();
    void OnSecondGeneration();
    void OnAtAngle();
    // Groups of findings: counted (searched first while there are none),
    // reported and listed. Equal segments and angles report their members
    // with the groups (withMembers), concyclic and concurrent ones the groups.
    void OnGroups(int (CDocExplore::*count)(int*) const, void (CDocExplore::*find)(),
                  void (CDocExplore::*list)(CListBox&), UINT text, Kind kind, bool withMembers);
    void NothingFound();
    // The list emptied and filled by fill, the kind set, no row shown.
    template <typename Fill>
    void ListFindings(Kind kind, Fill fill);
    void EnableButtons(std::initializer_list<int> ids, bool on);
    void EnableAllSearches(bool on);
    void LetGo();
    // The shown findings and the numbered labels leave the drawing.
    void DeleteAdded();

    CKorvalineDoc* m_doc = nullptr;
    int m_mode = 0;
    CDocExplore m_explore;
    int m_shownRow = -1;
    int m_subStep = 0;
    Kind m_kind = kNone;
    CString m_angleText = "90:00";
    bool m_hexagonsSearched = false;
    Labeler m_labeler{*this};
};

// The open study, null when there is none.
CAlgebraicDlg* GetAlgebraicDialog();
// Command 4603: the study shown (made and bound to doc the first time); its
// status line and report then name the drawing.
CAlgebraicDlg* ShowCoincidenceStudy(CKorvalineDoc* doc, int mode);
// A drawing that goes is let go of by the study.
void CoincidenceStudyDrawingClosing(CKorvalineDoc* doc);
