#pragma once
// The object data dialog: the data of one drawing object as rows of a name,
// a separator and a value; a row whose name is a property and whose
// separator is '=' is stepped with the up-down control, the drawing
// following each step. The rows can become a text box of the drawing, and
// the dialog can go on with a copy of the object.
#include "dialogs/ListHit.h"
#include "dialogs/ZelDialog.h"

class CKorvalineDoc;
class CMyObj;

constexpr int kDataUpDownId = 2902;
constexpr int kDataListId = 3237;
constexpr int kDataStepId = 3219;
constexpr int kDataTextBoxButton = 3210;
constexpr int kDataCopyButton = 3218;
constexpr double kDataMinStep = 0.000001;
constexpr double kDataMaxStep = 10.0;

// The list's rows of obj, with the item data the steps read (a vertex row's
// axis, a program value's number); a program curve's rows of its globals
// and of its plot values are recorded in the ranges (first, last; -1 none).
struct DataRowRanges {
    int globalsFirst = -1;
    int globalsLast = -1;
    int plotFirst = -1;
    int plotLast = -1;
};
void FillObjectDataRows(CMyObj* obj, CListBox* list, DataRowRanges& ranges);

class CDataDlg : public CZelDialog {
public:
    CDataDlg(CMyObj* obj, QWidget* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnDeltaPos(int id, int delta) override;

    void OnSelectRow();
    // The step field's number from now on; its range is checked at OK.
    void OnStepEdited();
    void OnStep(int delta);
    void OnCopy();
    void OnTextBox();

    CMyObj* GetObject() const { return m_obj; }
    const CListHit& GetHit() const { return m_hit; }
    double GetStep() const { return m_step; }

private:
    void Refill();

    CMyObj* m_obj;
    CListHit m_hit;
    double m_step = 0.01;
    DataRowRanges m_ranges;
};

// Runs the dialog on obj modally; 0 without a document. The document's
// selection and its first view's hover are cleared first.
int ShowObjectDataDialog(CMyObj* obj, CKorvalineDoc* doc);
