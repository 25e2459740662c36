#pragma once
// The dependency structure of one scheme: a button per member in rows by
// level, and a small link button on each line from a master to one of its
// dependants. Clicking shows what the button stands for and selects it in
// the drawing; a button makes the scheme movable or fixed.
#include <map>
#include <memory>
#include <vector>

#include <QPointer>

#include "core/Cmplx.h"
#include "core/Vec.h"
#include "dialogs/ZelDialog.h"
#include "platform/Rect.h"

class CMyObj;
class CScheme;
class QPushButton;
class QScrollBar;
class QWidget;

// Layout of the buttons, in pixels.
constexpr int kSchemeButtonWidth = 76;
constexpr int kSchemeButtonGap = 8;
constexpr int kSchemeButtonHeight = 20;
constexpr int kSchemeRowGap = 48;
constexpr int kSchemeLinkWidth = 8;
constexpr int kSchemeLinkHeight = 6;
constexpr int kSchemeScrollUnit = 20;
constexpr UINT kSchemeFirstButtonId = 6501;
constexpr UINT kSchemeLastButtonId = 7501;

struct SchButton {
    int m_link = 0; // 0 a member's button, 1 a link's
    UINT m_id = 0;
    QPointer<QPushButton> m_button;
    CRect m_rect{0, 0, 0, 0};
    // A member: the middle of its top and bottom edges. A link: the master's
    // bottom point and the dependant's top point.
    CPoint m_first{0, 0};
    CPoint m_second{0, 0};
    CMyObj* m_obj1 = nullptr;
    CMyObj* m_obj2 = nullptr;

    // The link button between the buttons of master and dependant, placed
    // on their line above the dependant, farther up the more rows it spans.
    void CreateLink(const SchButton& master, const SchButton& dependant, UINT id, int rowGap, QWidget* parent);
};

class CSchemeSchemeDlg : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6041;
    static constexpr int kDetailsStatic = 3200;
    static constexpr int kFixedToggleButton = 3220;

    // where is not used.
    CSchemeSchemeDlg(CMyObj* obj, const Ccmplx& where);
    ~CSchemeSchemeDlg() override;

    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code) override;

    void BuildRows();
    void CreateButtons();
    void CreateLinkButtons();
    void UpdateScrollBars();
    void ShowObjectDetails(CMyObj* obj);
    void ShowMasterDetails(CMyObj* master, CMyObj* dependant);
    void OnToggleFixed();
    // Scrolls the buttons to the positions, in scroll units.
    void ScrollTo(int horizontal, int vertical);

    // What tests and the painting read.
    int MemberCount() const { return m_memberCount; }
    const std::vector<SchButton>& Members() const { return m_members; }
    const std::vector<std::unique_ptr<SchButton>>& Links() const { return m_links; }
    const CVec<int>& LevelCounts() const { return m_levelCounts; }
    const CRect& Area() const { return m_area; }
    int RowGap() const { return m_rowGap; }
    int HorizontalRange() const { return m_horizontalRange; }
    int VerticalRange() const { return m_verticalRange; }
    const CRect& OpenedButtonRect() const { return m_openedRect; }
    CString DetailsText() const { return GetItemText(kDetailsStatic); }

private:
    void OnButtonClicked(UINT id);
    void RepaintObject(CMyObj* obj);

    int m_memberCount = 0;
    CRect m_area{0, 0, 0, 0};
    CRect m_openedRect{0, 0, 0, 0};
    CMyObj* m_obj;
    CScheme* m_scheme;
    std::vector<SchButton> m_members;
    CVec<int> m_levelCounts;
    std::vector<std::unique_ptr<SchButton>> m_links;
    std::map<const CMyObj*, int> m_buttonOf;
    int m_maxLevelCount = 0;
    UINT m_openedId = 0;
    int m_rowGap = kSchemeRowGap;
    int m_horizontalRange = 0;
    int m_verticalPage = 1;
    int m_verticalRange = 0;
    QPointer<QWidget> m_canvas;
    QPointer<QScrollBar> m_horizontalBar;
    QPointer<QScrollBar> m_verticalBar;
};

// The view's Shift + right click on an object of a scheme.
void ShowSchemeStructureDialog(CMyObj* obj, const Ccmplx& where);
