#pragma once
// The list object (kind kListObject): a text box that shows computed or
// typed values. The text object's text is the caption; the value text and
// the unit follow it. Two kinds say what a list is: the list kind (how its
// values arise: a constant, a measurement, arithmetic, a table) and the value
// kind (what a value measures).
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/DC.h"
#include "textobjects/TextObj.h"

class CDepData;
class CDrawingBase;
struct param;

class CMyList : public CTextObj {
    DECLARE_SERIAL(CMyList)

public:
    CMyList();
    CMyList(const CMyList& src);
    CMyList& operator=(const CMyList&) = delete;
    void CopyListFields(const CMyList& src);

    // --- The object interface.
    // After the text object's record: the three strings, three int32, the
    // factor, both kinds by name, the unit width, the anchor, (below file
    // version 10) one ignored UINT32, the values and (from version 10) the
    // precision, the sexagesimal parts and the angle-sign byte.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Both corners at p, out of edit, widths 1, factor 1, decimal display;
    // the caption keeps its text.
    void SetAllPoints(const Ccmplx& p) override;
    void Draw(CDC* dc) override;
    // What the list shows, as its drawing lays it out: the caption, the
    // value and the unit on one line; a table's captions and values in two
    // columns.
    void WriteEps(CEps* eps) override;
    void DrawSelection(CDC* dc) override;
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    void SetParameters(CVec<CVnt>& values) override;
    void SetValues(CVec<CVnt>& in) override;
    void ShowInCommandBar(int x, int y) override;
    // The command-line bar's names mode: a hide control's unit, a number's
    // unit with Shift, otherwise the caption; the box measured again.
    void TakeCommandBarText(const CString& text, bool shift);
    // A list's edit ends by reading the typed value (a constant) or by
    // refitting the box.
    void FinishTextEdit(CView* view, CDC* dc, CString* edited) override;
    bool MayBecomeFormula() const override { return false; }

    // --- Display precision: the decimals of real values (0 to 15) and the
    // parts shown of a sexagesimal value (0 to 4). A value beyond what the
    // list can show (from a damaged file, or a setting) is held to it.
    static constexpr int kPrecisionCount = 16;
    static constexpr int kDmsPartCount = 5;
    void SetPrecision(int decimals);
    void SetDmsParts(int parts);

    // --- Values.
    // Value i; the storage grows first when i is past it (the count stays).
    CVnt& ValueAt(int i);
    // Value 0 = v and the decimal text.
    void SetValue(const double& v);
    void SetValueAndUpdate(const double& v);
    // Sexagesimal when m_dms is set, else decimal.
    void SetValueText(const double& v);
    // Value i = v and its text (SetValueTextFromVnt).
    void SetValueFromVnt(const CVnt& v, int i);
    // The value text of a number: an integer " %d  ", a real as
    // SetValueText, a complex number " (x, y)" and a rational as its real
    // value, both in the list's decimals; other types keep the text.
    void SetValueTextFromVnt(const CVnt& v);
    // Value 0 from a typed number (an integer stays one: a real is rounded
    // for a list holding an integer); a bad number beeps and changes nothing.
    bool SetValueFromText(const CString& text);
    bool IsArithmetic() const;
    bool IsTable() const;
    bool IsSingleValued() const;
    // A constant of v: its kinds, the value and its text, the box fitted.
    void InitFromValue(const CVnt& v);
    // The caption (the text object's text).
    CString& Caption() { return m_text; }
    // ">>value" sets the value text, anything else the caption; either way
    // the whole default style follows.
    void SetTextFromProgram(const CString& s);

    // --- Layout and interaction.
    void DrawParts(CDC* dc);
    void DrawConstant(CDC* dc);
    void DrawTable(CDC* dc);
    // Measures the three parts, caches their widths and widens the box when
    // minWidth (its own width when 0) is less than they need; minWidth 10
    // sets the width exactly. out = the screen rectangle afterwards.
    CRect* MeasureParts(CRect* out, int minWidth);
    // Grows the box to the three parts measured with markup in the active
    // view; a wider box keeps its width.
    void FitBoxToText();
    // A table's box: room for its two columns of lines.
    void FitTableBox();
    // Up or down by one step of the value kind and the held keys; dirty =
    // the area to repaint.
    CRect* StepValue(CRect* dirty, int dir);
    // v + step within [value 1, value 2] of a bounded number; false and no
    // change outside.
    bool StepWithinRange(double* v, const double& step);
    void StepPrecision(int dir, int i);
    void StepAnglePrecision(int dir);
    // The typed text of a constant's value: true when value 0 took it.
    bool ParseTypedValue(const CString& typed);
    void ToggleSexagesimal();
    // Lines from corner A to the first point of each master.
    void DrawMasterLinks(CDC* dc);

    // --- Computations of the construction kinds.
    void ComposeCaption(CMyObj* m1, int i1, CMyObj* m2, int i2);
    // The caption of an area or perimeter list of shape ("Ολοκλήρωμα" of a
    // region, "Διαμέριση" of a partition, with its function and bounds).
    void ComposeAreaCaption(CMyObj* shape, CString& caption) const;
    bool ComposeCoordinateCaption(CMyObj* point, int axis, CString& caption);
    void ComposeMeasureCaption();
    void InitAngleOrLength(BOOL dms);
    void InitArithmeticCaption(BOOL dms);
    void InitComputedEntry(CMyObj* m1, int i1, CMyObj* m2, int i2);
    void InitAngleGauge(CMyObj* line1, CMyObj* line2);
    void ComputeVariableValue(CDepData* rec);
    void UpdateAngleGaugeValue(CDepData* rec);
    void UpdateProjectionValue(CDepData* rec);
    void SetValueFromCurvePoint(CDepData* rec);
    void UpdateArithmetic(CDepData* rec);
    void UpdateRepeatedOperation(CDepData* rec);
    void UpdateMinMax(const CVec<CMyObj*>& lists, bool max);
    void ClampToMasterRange(CDepData* rec);
    void SetRealFromSegment(const double& t);
    void SetIntFromSegment(const double& t);
    void SetRealFromHalfLine(const double& t, int direction);
    void SetIntFromHalfLine(const double& t, int direction);
    void SetRealFromLine(const double& t);
    void SetIntFromLine(const double& t);
    // A list showing a formula's value (kEvaluation) at at.
    void InitEvaluation(const Ccmplx& at, BOOL dms);
    // Value 0 = the value of the record's first master (a formula) at the
    // values 0 of the lists its parameters name; a result that is no number
    // leaves the list as it is.
    void EvaluateFormulaValue(CDepData* rec);

protected:
    // The list's statements; moreArgs (", a, b") ends its ObjectParameters.
    void WriteListCode(CScrGenData* writer, CString& name, CString& text, const CString& moreArgs);

public:
    // --- Dependence tables (list kinds kData, kList, kArc) and measurements
    // (kVariable) of the record kind kListDependence.
    // A new table at at, from the list definition's settings; its first
    // computation when it has a record.
    void InitListDependence(const Ccmplx& at);
    void UpdateListDependence(CDepData* rec);
    // The captions of the items and summaries; datum -1 takes the datum of
    // the value kind and keeps the record's summary switches.
    void MakeListCaptions(CDepData* rec, CString& caption, int datum);
    void MakeArcCaptions(CDepData* rec, CString& caption, int datum);
    void AppendSummaryCaptions(CDepData* rec, int datum, const CString& title, int rows, CString& caption);
    void ComputeArcTable(CDepData* rec);
    void ComputeListTable(CDepData* rec);
    void ComputeDataTable(CDepData* rec);
    void AppendSummaryValues(CDepData* rec, const double& sum, const double& alt, const double& product,
                             const double& quotient, int n);
    void AppendPolygonAngleValues(CMyObj* shape);
    void AppendPolygonSideValues(CMyObj* shape);
    void AppendAreaValue(CMyObj* shape);
    // The captions again from the masters' current names; title and footer stay.
    void RebuildCaption();

    // The texts as last drawn: the widths of their parts and their pixels,
    // kept while texts, style and resolution stay (neither stored nor copied).
    struct DrawnTexts {
        std::string key;
        int caption = 0;
        int value = 0;
        int unit = 0;
        CDrawnPicture picture;
    };
    DrawnTexts m_drawn;

    CString m_title;
    CString m_unit;
    CString m_valueText;
    int m_captionWidth = 0;
    int m_valueWidth = 0;
    int m_dms = 0;
    double m_factor = 1.0;
    int m_valueKind = 0;
    int m_listKind = 0;
    int m_unitWidth = -1;
    Ccmplx m_anchor;
    CVec<CVnt> m_values;
    int m_precision = 0;
    int m_dmsParts = 0;
    BYTE m_positiveAngles = 0;

    // Settings: the integer step of constants ("Αρθμς_Βημα") and the real
    // step kept for the settings table and the preferences.
    static int s_intStep;
    static double s_realStep;
};

// The preferences of angle display (ini section "TextData"): angles as
// absolute values, and angles below 180 degrees.
extern int angPos;
extern int less180;

// True only for a list object of a single-valued list kind whose value kind
// is kInteger; *out = the integer of value 0.
bool GetListIntValue(const CMyObj* obj, int* out);
// True only for a list object of a single-valued list kind; *out = value 0
// as a double. *out is untouched otherwise.
bool GetListDoubleValue(const CMyObj* obj, double* out);
// Value 0 of any list as a real: what the constructions that read a number
// take; 0 for an empty list or another object.
double ListValueZero(const CMyObj* obj);
// Value 0 of any list when it is a real number (an int, a real or a
// quotient of ints): what a real argument takes. False, *out untouched, for
// a complex value, an empty list or another object.
bool ListRealValueZero(const CMyObj* obj, double* out);
// Value 0 of any list as a complex number: a complex value as it is, a real
// number on the real axis; 0 for an empty list, another value or object.
Ccmplx ListComplexValueZero(const CMyObj* obj);
// obj is in no scheme, or every dependant of its record is a measurement.
bool MastersAreVariables(CMyObj* obj);
// The constant of a typed text: a number ("12", "2.5") or degrees with ':'
// ("30:", "30:15:10"); null, after a beep, for any other text. Added to the
// document at at, below the second list.
CMyList* CreateConstantFromText(const CString& caption, CString& text, const Ccmplx& at);
// A free text "name = number" becomes a constant in its place; the text is
// deleted from its document unless the caller deletes it (deleteText false).
// Null when the text is no such text.
CMyList* ConvertTextToConstant(CTextObj* text, bool deleteText = true);
// The arrow keys on a selected list: Left and Right the precision (the
// sexagesimal parts of an angle), Up and Down the value, and then what
// depends on it.
void OnListArrowKey(CView* view, CMyList* list, UINT vk);
// The number of a typed text: an integer when it holds no '.', degrees in
// radians with ':' (sexagesimal set). False, with a beep, when a character is
// left over or an integer is out of range; false after the degrees reader's
// message for bad degrees.
bool ReadTypedListNumber(const CString& typed, CVnt& out, bool& sexagesimal);
// The name of vertex i of obj, i taken round its points.
CString ListVertexName(CMyObj* obj, int i);
// caption += the heading of a polygon's angles, one line per vertex and
// the line of their sum; the same for its sides and perimeter.
void AppendPolygonAngleCaptions(CMyObj* shape, CString& caption);
void AppendPolygonSideCaptions(CMyObj* shape, CString& caption);
// Enter on a table or measurement: the captions again from the names of
// its objects, the box fitted. False for any other object.
bool RefreshListDependence(CMyObj* obj);
// The first list of doc captioned "caption = " whose value kind is valueKind.
CMyList* FindListByCaption(CDrawingBase* doc, const CString& caption, int valueKind);
// A program parameter's list.
CMyList* CreateParameterList(const CString& name, const CVnt& value, const Ccmplx& at);
CMyList* FindParameterList(CDrawingBase* doc, const CString& name, const CVnt& value);
