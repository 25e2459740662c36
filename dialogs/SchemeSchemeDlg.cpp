/*
 * Shows the members of a scheme as buttons in rows by level, with small buttons on the
 * master-to-dependant lines, and lets the user select objects and fix or free the scheme.
 * OnInitDialog calls BuildRows, which gets the grouped members, sizes the area, then makes the
 * canvas, member buttons, link buttons and scroll bars in that order, as later steps use what
 * earlier ones left. Button ids are the shared key: members come first and links follow, so a
 * click is traced to its objects by arithmetic on the id. The canvas reads the links and the
 * opened rectangle from the dialog when it paints.
 */
#include "dialogs/SchemeSchemeDlg.h"

#include <algorithm>

#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "dialogs/DepDataShowDlg.h"
#include "objects/DrawingBase.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kSchemeCaptionLetters = 4;
constexpr int kSchemeDialogCorner = 20;
constexpr int kOpenedFrameMargin = 3;
constexpr int kSchemeScrollBarSize = 16;

// Only the fixed controls stand here; the member and link buttons are made at run time because
// their number depends on the scheme.
const RegisteredDialogTemplate s_schemeTemplate(CSchemeSchemeDlg::kTemplateId,
    "Εμφάνιση εξαρτήσεων σχημάτων (κάντε κλικ στα πλήκτρα για λεπτομέρειες...)", 420, 260, {
    {CSchemeSchemeDlg::kDetailsStatic, DialogControl::Static, "", 4, 212, 240, 40},
    {CSchemeSchemeDlg::kFixedToggleButton, DialogControl::PushButton, "Ακίνητο / Κινητό", 256, 236, 80, 14},
    {IDOK, DialogControl::DefaultPushButton, "OK", 344, 236, 60, 14},
});

// Returns the name by value so that it can be used inside the text expressions below;
// GetKindNameNoK fills an output argument instead.
CString KindNoK(int kind)
{
    CString name;
    GetKindNameNoK(kind, name);
    return name;
}

CString KindWithK(int kind)
{
    CString name;
    GetKindName(kind, name);
    return name;
}

// The area the buttons live on; it paints the links and the frame of the
// opened object's button, and is moved by the scroll bars.
class SchemeCanvas : public QWidget {
public:
    SchemeCanvas(QWidget* parent, const CSchemeSchemeDlg* owner) : QWidget(parent), m_owner(owner) {}

protected:
    // The links are read afresh at each paint, so the canvas can be created before
    // CreateLinkButtons has filled them. The buttons are child widgets and cover the line ends.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        for (const auto& link : m_owner->Links())
            painter.drawLine(link->m_first.x, link->m_first.y, link->m_second.x, link->m_second.y);
        // The rectangle keeps its initial zero width when the opened object has no button, and
        // then no frame is drawn.
        const CRect& opened = m_owner->OpenedButtonRect();
        if (opened.Width() > 0) {
            painter.setBrush(Qt::NoBrush);
            // The margin is added on both sides, so a 76 by 20 button gets a frame of 82 by 26
            // starting 3 pixels up and left of it.
            painter.drawRect(opened.left - kOpenedFrameMargin, opened.top - kOpenedFrameMargin,
                             opened.Width() + 2 * kOpenedFrameMargin, opened.Height() + 2 * kOpenedFrameMargin);
        }
    }

private:
    const CSchemeSchemeDlg* m_owner;
};

} // namespace

void SchButton::CreateLink(const SchButton& master, const SchButton& dependant, UINT id, int rowGap, QWidget* parent)
{
    m_link = 1;
    m_id = id;
    m_first = master.m_second;
    m_second = dependant.m_first;
    m_obj1 = master.m_obj1;
    m_obj2 = dependant.m_obj1;
    // The vertical distance from the master's bottom edge to the dependant's top edge. With a row
    // gap of 48 it is 48 for the next row, 116 for the second and 184 for the third.
    const double d = m_second.y - m_first.y;
    const double h = kSchemeButtonHeight + rowGap;
    // Counts the rows spanned, with 3 standing for three or more. With a gap of 48, h is 68, so
    // distances of 48, 116 and 184 give 1, 2 and 3. The next step then puts the centre 8, 24 or 40
    // pixels above the dependant, which keeps links of different span apart and inside the gap
    // just above its row.
    const int m = d < h ? 1 : d < 2 * h ? 2 : 3;
    // A dependant level with or above its master (a damaged scheme) gets its
    // link half way along the line.
    const double t = d > 0 ? (d - (2 * m - 1) * rowGap / 6.0) / d : 0.5;
    const int cx = static_cast<int>(m_first.x + t * (m_second.x - m_first.x));
    const int cy = static_cast<int>(m_first.y + t * (m_second.y - m_first.y));
    m_rect = CRect(cx - kSchemeLinkWidth / 2, cy - kSchemeLinkHeight / 2, cx + kSchemeLinkWidth / 2,
                   cy + kSchemeLinkHeight / 2);
    // Without a parent only the geometry and the objects are set, and m_button stays null.
    if (parent != nullptr) {
        m_button = new QPushButton(parent);
        m_button->setGeometry(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height());
        m_button->setProperty(kDialogControlIdProperty, static_cast<int>(id));
    }
}

// A null obj is accepted: it leaves m_scheme null too, and BuildRows then creates nothing.
CSchemeSchemeDlg::CSchemeSchemeDlg(CMyObj* obj, const Ccmplx& /*where*/)
    : CZelDialog(kTemplateId, nullptr), m_obj(obj), m_scheme(obj != nullptr ? obj->m_scheme : nullptr)
{
}

CSchemeSchemeDlg::~CSchemeSchemeDlg() = default;

void CSchemeSchemeDlg::BuildRows()
{
    if (m_obj == nullptr || m_scheme == nullptr || GetDialog() == nullptr)
        return;
    const QSize window = GetDialog()->size();
    m_area = CRect(0, 0, window.width(), window.height());
    // GroupByConnection supplies the number of members in each level and the largest such number,
    // which size the area below.
    CObList list;
    m_levelCounts.RemoveAll();
    m_scheme->GroupByConnection(list, m_levelCounts, &m_maxLevelCount);
    m_scheme->CopyBaseListInto(list);
    m_rowGap = kSchemeRowGap;
    const int levels = m_levelCounts.GetSize();
    // The area starts at the window's size and only grows. With 5 members in the widest row it
    // needs 84 * 7 = 588 pixels, so a window 500 wide gains 88 and one 600 wide gains none.
    m_area.right += std::max(0, (kSchemeButtonGap + kSchemeButtonWidth) * (m_maxLevelCount + 2) - m_area.Width());
    m_area.bottom +=
        std::max(0, (kSchemeButtonHeight + kSchemeRowGap) * levels - m_area.Height() + kSchemeRowGap);
    m_members.clear();
    m_buttonOf.clear();
    // The list order is kept, since CreateButtons deals the members out to the rows by running
    // index and the level counts.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        SchButton button;
        button.m_obj1 = static_cast<CMyObj*>(list.GetNext(pos));
        m_members.push_back(button);
    }
    m_memberCount = static_cast<int>(m_members.size());
    // The canvas must exist before the buttons, which become its children and so move with it when
    // it is scrolled. Lowering it keeps it behind the dialog's own controls.
    m_canvas = new SchemeCanvas(GetDialog(), this);
    m_canvas->setGeometry(m_area.left, m_area.top, m_area.Width(), m_area.Height());
    m_canvas->lower();
    CreateButtons();
    if (m_memberCount >= 2)
        CreateLinkButtons();
    CString title;
    title.Format("%s %s", static_cast<const char*>(LoadResString(kSchemeTitleText)),
                 static_cast<const char*>(m_scheme->m_name));
    GetDialog()->setWindowTitle(title.ToQString());
    UpdateScrollBars();
}

void CSchemeSchemeDlg::CreateButtons()
{
    const int levels = m_levelCounts.GetSize();
    const int windowHeight = GetDialog()->height();
    // Spare window height is spread over the row gaps. Two levels need 3 * 68 = 204 pixels; in a
    // window 400 high the other 196 are divided by 4, and the gap grows from 48 to 97.
    // CreateLinkButtons passes on this enlarged gap, so it has to run after this method.
    const int needed = (levels + 1) * (kSchemeButtonHeight + m_rowGap);
    if (windowHeight > needed)
        m_rowGap += (windowHeight - needed) / (levels + 2);
    const int centreX = (m_area.left + m_area.right) / 2;
    int index = 0;
    int y = m_rowGap / 2 + m_area.top + kSchemeButtonHeight;
    for (int level = 0; level < levels; ++level) {
        const int n = m_levelCounts[level];
        // Centres the row: n buttons take 84 * n - 8 pixels. Three take 244, so with the centre at
        // 294 the row starts at 294 - 122 + 4 = 176. The lower limit keeps a wide row from
        // starting left of 6.
        const int start =
            std::max(centreX - ((kSchemeButtonGap + kSchemeButtonWidth) * n - kSchemeButtonGap) / 2, 2) + 4;
        // The index runs on across the rows; its check stops the loop if the level counts add up
        // to more than the members collected.
        for (int i = 0; i < n && index < m_memberCount; ++i, ++index) {
            SchButton& button = m_members[static_cast<size_t>(index)];
            CMyObj* member = button.m_obj1;
            int x = start + i * (kSchemeButtonWidth + kSchemeButtonGap);
            // A group member moves left by the whole gap, so it touches a left neighbour that has
            // not been moved itself. GetDepKind is asked only of an object that has a scheme.
            if (member != nullptr && member->m_scheme != nullptr && member->GetDepKind() == kGroupMember)
                x -= kSchemeButtonGap;
            button.m_link = 0;
            button.m_id = kSchemeFirstButtonId + static_cast<UINT>(index);
            button.m_rect = CRect(x, y, x + kSchemeButtonWidth, y + kSchemeButtonHeight);
            button.m_first = CPoint(x + kSchemeButtonWidth / 2, y);
            button.m_second = CPoint(x + kSchemeButtonWidth / 2, y + kSchemeButtonHeight);
            // The kind is cut to four letters and the member's name follows in full; a null member
            // shows the name of kind 0.
            CString caption = KindNoK(member != nullptr ? member->m_kind : 0).Left(kSchemeCaptionLetters);
            if (member != nullptr)
                caption += " " + member->m_name;
            button.m_button = new QPushButton(caption.ToQString(), m_canvas);
            button.m_button->setGeometry(x, y, kSchemeButtonWidth, kSchemeButtonHeight);
            button.m_button->setProperty(kDialogControlIdProperty, static_cast<int>(button.m_id));
            // The id is copied into the handler, which outlives this turn of the loop.
            const UINT id = button.m_id;
            QObject::connect(button.m_button.data(), &QPushButton::clicked, GetDialog(),
                             [this, id] { OnCommand(static_cast<int>(id), kNotifyClicked); });
            // CreateLinkButtons looks dependants up here to find the button at the lower end of a
            // line.
            m_buttonOf[member] = index;
            if (member == m_obj) {
                m_openedRect = button.m_rect;
                m_openedId = button.m_id;
            }
        }
        y += kSchemeButtonHeight + m_rowGap;
    }
}

void CSchemeSchemeDlg::CreateLinkButtons()
{
    m_links.clear();
    // Link ids go on where the member ids stop: with 5 members the first link is 6506.
    // OnButtonClicked relies on the ids being consecutive and in the order of m_links.
    UINT next = kSchemeFirstButtonId + static_cast<UINT>(m_memberCount);
    for (const SchButton& master : m_members) {
        CMyObjList* dependants = m_scheme->GetDependentsList(master.m_obj1);
        if (dependants == nullptr)
            continue;
        for (POSITION pos = dependants->GetHeadPosition(); pos != nullptr;) {
            CMyObj* dependant = dependants->GetNext(pos);
            const auto found = m_buttonOf.find(dependant);
            // A dependant without a button is passed over, and so are links once the id range is
            // used up. Such a link gets no line either, because the canvas draws just what m_links
            // holds.
            if (found == m_buttonOf.end() || next > kSchemeLastButtonId)
                continue;
            auto link = std::make_unique<SchButton>();
            link->CreateLink(master, m_members[static_cast<size_t>(found->second)], next, m_rowGap, m_canvas);
            const UINT id = next++;
            QObject::connect(link->m_button.data(), &QPushButton::clicked, GetDialog(),
                             [this, id] { OnCommand(static_cast<int>(id), kNotifyClicked); });
            m_links.push_back(std::move(link));
        }
    }
}

void CSchemeSchemeDlg::UpdateScrollBars()
{
    const QSize window = GetDialog()->size();
    // Ranges count steps of 20 pixels beyond the window, so an area 588 wide in a window 420 wide
    // gives 168 / 20 = 8 steps. An area that fits gives 0, which hides the bar below.
    m_horizontalRange = std::max(0, (m_area.Width() - window.width()) / kSchemeScrollUnit);
    m_verticalRange = std::max(0, (m_area.Height() - window.height()) / kSchemeScrollUnit);
    m_verticalPage = std::max(1, window.height() / kSchemeScrollUnit);
    // The bars are made and connected once; a later call just renews their ranges and positions.
    // Both exist before either is connected, since each handler reads the other bar's value.
    if (m_horizontalBar == nullptr) {
        m_horizontalBar = new QScrollBar(Qt::Horizontal, GetDialog());
        m_verticalBar = new QScrollBar(Qt::Vertical, GetDialog());
        m_horizontalBar->setObjectName("SchemeHorizontalBar");
        m_verticalBar->setObjectName("SchemeVerticalBar");
        m_horizontalBar->setGeometry(0, window.height() - kSchemeScrollBarSize, window.width() - kSchemeScrollBarSize,
                                     kSchemeScrollBarSize);
        m_verticalBar->setGeometry(window.width() - kSchemeScrollBarSize, 0, kSchemeScrollBarSize,
                                   window.height() - kSchemeScrollBarSize);
        QObject::connect(m_horizontalBar.data(), &QScrollBar::valueChanged, GetDialog(),
                         [this](int value) { ScrollTo(value, m_verticalBar->value()); });
        QObject::connect(m_verticalBar.data(), &QScrollBar::valueChanged, GetDialog(),
                         [this](int value) { ScrollTo(m_horizontalBar->value(), value); });
    }
    m_horizontalBar->setRange(0, m_horizontalRange);
    m_horizontalBar->setSingleStep(1);
    m_horizontalBar->setPageStep(kSchemeScrollUnit);
    m_horizontalBar->setValue(0);
    m_horizontalBar->setVisible(m_horizontalRange > 0);
    m_verticalBar->setRange(0, m_verticalRange);
    m_verticalBar->setSingleStep(1);
    m_verticalBar->setPageStep(m_verticalPage);
    m_verticalBar->setValue(0);
    m_verticalBar->setVisible(m_verticalRange > 0);
}

void CSchemeSchemeDlg::ScrollTo(int horizontal, int vertical)
{
    // The limits also cover callers other than the bars, which keep to their own ranges.
    horizontal = std::clamp(horizontal, 0, m_horizontalRange);
    vertical = std::clamp(vertical, 0, m_verticalRange);
    // The canvas moves against the scroll direction: 3 steps to the right put it 60 pixels to the
    // left.
    if (m_canvas != nullptr)
        m_canvas->move(m_area.left - horizontal * kSchemeScrollUnit, m_area.top - vertical * kSchemeScrollUnit);
}

BOOL CSchemeSchemeDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    // The base class call comes first, and the rows must exist before the opened object's button
    // can be looked up.
    BuildRows();
    GetDialog()->move(kSchemeDialogCorner, kSchemeDialogCorner);
    SetItemString(kDetailsStatic, kPressForDetailsText);
    if (m_scheme != nullptr) {
        if (m_openedId != 0) {
            // The id less the first id is the index in m_members. Sending the click through
            // OnCommand selects the opened object and replaces the prompt set above with its
            // details, just as a press by the user would.
            if (QPushButton* opened = m_members[m_openedId - kSchemeFirstButtonId].m_button) {
                opened->setFocus();
                OnCommand(static_cast<int>(m_openedId), kNotifyClicked);
            }
        }
        // The button names the action to come, not the present state: a nonzero last digit of
        // m_attr[1] offers to make the scheme movable.
        SetItemString(kFixedToggleButton, m_scheme->m_attr[1] % 10 != 0 ? kMakeMovableText : kMakeFixedText);
    }
    return TRUE;
}

bool CSchemeSchemeDlg::OnCommand(int id, int code)
{
    if (code == kNotifyClicked && id == kFixedToggleButton) {
        OnToggleFixed();
        return true;
    }
    // The whole id range is claimed here, even ids no button uses; OnButtonClicked ignores those.
    if (code == kNotifyClicked && id >= static_cast<int>(kSchemeFirstButtonId) &&
        id <= static_cast<int>(kSchemeLastButtonId)) {
        OnButtonClicked(static_cast<UINT>(id));
        return true;
    }
    return CZelDialog::OnCommand(id, code);
}

void CSchemeSchemeDlg::RepaintObject(CMyObj* obj)
{
    if (obj != nullptr && obj->m_doc != nullptr)
        obj->m_doc->UpdateAllViews(nullptr, 1, obj);
}

void CSchemeSchemeDlg::OnButtonClicked(UINT id)
{
    // Turns the id back into a position. With 5 members, 6503 gives index 2, a member, and 6507
    // gives index 6, which is link 1. OnCommand has already ruled out ids below the first.
    const int index = static_cast<int>(id - kSchemeFirstButtonId);
    if (index < m_memberCount) {
        CMyObj* member = m_members[static_cast<size_t>(index)].m_obj1;
        if (member == nullptr)
            return;
        // The old selection is dropped first, so that the clicked object stands out alone.
        if (member->m_doc != nullptr)
            member->m_doc->DeselectAll();
        member->Select();
        RepaintObject(member);
        ShowObjectDetails(member);
        // With Ctrl held, the modal data dialog follows once the details are already shown.
        if (CtrlHeld()) {
            DepDataShowDlg data(member);
            data.DoModal();
        }
        return;
    }
    const size_t link = static_cast<size_t>(index - m_memberCount);
    if (link >= m_links.size())
        return;
    CMyObj* master = m_links[link]->m_obj1;
    CMyObj* dependant = m_links[link]->m_obj2;
    if (master == nullptr || dependant == nullptr)
        return;
    if (master->m_doc != nullptr)
        master->m_doc->DeselectAll();
    master->Select();
    dependant->Select();
    RepaintObject(master);
    RepaintObject(dependant);
    ShowMasterDetails(master, dependant);
}

void CSchemeSchemeDlg::ShowObjectDetails(CMyObj* obj)
{
    // The caller has checked obj for null. An object outside a scheme has no dependency kind to
    // ask for, so the name of kind 0 is shown.
    CString text = "ObjKind= " + KindNoK(obj->m_kind) + "\nInternName= " + obj->m_name +
                   "\nDepKind= " + KindNoK(obj->m_scheme != nullptr ? obj->GetDepKind() : 0);
    SetItemText(kDetailsStatic, text);
}

void CSchemeSchemeDlg::ShowMasterDetails(CMyObj* master, CMyObj* dependant)
{
    // The record belongs to the dependant, so the count covers all its masters, not just the one
    // on this line. Without a record the text shows 0 masters and kind 0.
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(dependant) : nullptr;
    CString masters;
    masters.Format("\nNrMasts= %d", record != nullptr ? record->m_masters.GetCount() : 0);
    CString text = "Master-Knd/Name= " + KindWithK(master->m_kind) + " " + master->m_name +
                   "\nDep-Knd/Name= " + KindWithK(dependant->m_kind) + " " + dependant->m_name +
                   "\nDep-kind= " + KindWithK(record != nullptr ? record->m_depKind : 0) + masters;
    SetItemText(kDetailsStatic, text);
}

void CSchemeSchemeDlg::OnToggleFixed()
{
    if (m_scheme == nullptr)
        return;
    // The same digit that OnInitDialog reads picks the direction, and the new caption names the
    // opposite action, ready for the next press.
    if (m_scheme->m_attr[1] % 10 != 0) {
        m_scheme->ChangeSuppression(false);
        SetItemString(kFixedToggleButton, kMakeFixedText);
    } else {
        m_scheme->ChangeSuppression(true);
        SetItemString(kFixedToggleButton, kMakeMovableText);
    }
}

void ShowSchemeStructureDialog(CMyObj* obj, const Ccmplx& where)
{
    CSchemeSchemeDlg dialog(obj, where);
    dialog.DoModal();
}
