#pragma once
// The menus and toolbars of the main window as data: the main menu, the
// popups of the main toolbar's tool-group buttons, the three toolbars and
// which button opens which popup. The widgets are built from these tables
// (shell/MainFrameBars.cpp); the menu profiles and the tests read them too.
#include <vector>

#include "platform/CString.h"

// One item of a menu. A separator has id 0, no popup and no text; a
// submenu names its popup resource. An item without text takes the Greek
// name of the kind that its tool builds.
struct MenuItemDef {
    int id = 0;
    const char* text = nullptr; // UTF-8
    int popup = 0;
};

struct MenuDef {
    int id = 0;
    const char* title = nullptr; // UTF-8; the main menu has none
    std::vector<MenuItemDef> items;
};

// A toolbar's buttons in order; 0 is a separator.
struct ToolbarDef {
    int id = 0;
    const char* title = nullptr;
    std::vector<int> buttons;
};

// The key that runs a command ("Ctrl+S", in Qt's portable form).
struct ShortcutDef {
    int command = 0;
    const char* keys = nullptr;
};

// A command that no menu, button or context menu carries, and the way a
// user reaches it instead.
struct OtherWayDef {
    int command = 0;
    const char* way = nullptr;
};

struct DropDownButtonDef {
    int button = 0;
    int popup = 0;
};

// The property under which a button that carries no action of its own
// (the command-line bar's colour buttons and its accept button) keeps its
// command id.
inline constexpr char kCommandProperty[] = "kvlCommand";

constexpr int kMainMenuId = 129;
constexpr int kMainToolbarId = 128;
constexpr int kLineToolbarId = 5911;
constexpr int kProgramToolbarId = 5907;
// The popup that lists the transformations of the active drawing, and the
// one that lists the installed user tools: their first items are rebuilt
// whenever they are shown.
constexpr int kTransformationsPopupId = 5932;
constexpr int kUserToolsPopupId = 5939;
constexpr int kRecentFilesPopupId = 5940;
// The popup of the hidden sets of the active drawing: "show all", then one
// item for each hidden hide control.
constexpr int kHiddenSetsPopupId = 5947;
constexpr int kFirstHiddenSetItem = 4000;
// The sub-menus of the tool groups and of the Tools menu.
constexpr int kSchemesPopupId = 5960;
constexpr int kRatiosPopupId = 5961;
constexpr int kPointSumsPopupId = 5962;
constexpr int kExtremaPopupId = 5963;
constexpr int kLineFormsPopupId = 5964;
constexpr int kHyperbolasPopupId = 5965;
constexpr int kConicFamiliesPopupId = 5966;
constexpr int kConicPartsPopupId = 5967;
constexpr int kSpecialTransformationsPopupId = 5968;
constexpr int kImagesPopupId = 5969;
constexpr int kListsPopupId = 5970;
constexpr int kFunctionsPopupId = 5971;
constexpr int kRegionsPopupId = 5972;
constexpr int kQuickToolsPopupId = 5973;
constexpr int kRecorderPopupId = 5974;
constexpr int kProgramPopupId = 5975;
constexpr int kFirstTransformationItem = 5701;
constexpr int kLastTransformationItem = 5801;
constexpr int kFirstUserToolItem = 3302;
constexpr int kLastUserToolItem = 3400;
// The drawing enlarged and reduced by the sheet's zoom factor about the
// mouse (View menu, Ctrl++ and Ctrl+-; Ctrl and the wheel in the view).
constexpr int kZoomInCommand = 4948;
constexpr int kZoomOutCommand = 4949;
// The framework's recent-file entries (16 of them).
constexpr int kFirstRecentFileCommand = 57616;
constexpr int kRecentFileCommandCount = 16;

const std::vector<MenuDef>& MenuDefs();
// Null for an id without a menu.
const MenuDef* FindMenuDef(int id);
const std::vector<ToolbarDef>& ToolbarDefs();
const ToolbarDef* FindToolbarDef(int id);
// The eighteen drop-down buttons of the main toolbar, in the order they are
// registered.
const std::vector<DropDownButtonDef>& DropDownButtonDefs();
// The popup of a drop-down button; 0 for any other id.
int DropDownPopupOf(int button);

// The only commands that the window does not carry, each with its way.
const std::vector<OtherWayDef>& CommandsReachedOtherwise();

// Every command that has a key, with its key.
const std::vector<ShortcutDef>& ShortcutDefs();
// The key of a command; null for a command without one.
const char* CommandShortcut(int id);
// Further keys that run the command (the same key of another keyboard
// row); empty for most.
std::vector<const char*> CommandOtherShortcuts(int id);

// The text shown for a command: the first menu item carrying it, else the
// Greek name of its tool's kind, else "#id".
CString CommandText(int id);
// The caption of one item: its text (its own, else as CommandText), then
// the command's key after a tab when it has one.
CString MenuItemText(const MenuItemDef& item);
