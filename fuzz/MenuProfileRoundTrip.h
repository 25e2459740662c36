#pragma once
// Bytes as a menu profile and as the tool-usage text: a profile is loaded
// and checked; a sound one is rebuilt into menus and saved again, and what
// was saved loads and checks again to as many records. The text is read and
// written, and what was written reads back to the same text.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <string_view>
#include <vector>

#include "core/MenuProfile.h"
#include "dialogs/ToolUsage.h"
#include "shell/MenuManagement.h"

// A menu bar and eighteen drop-down menus, made once, that profiles are
// rebuilt into; every command gets an action of its own.
class FuzzMenus {
public:
    FuzzMenus()
    {
        m_menus.menuBar = m_bar.get();
        for (int i = 0; i < kDropDownButtonCount; ++i) {
            m_buttonMenus.push_back(std::make_unique<QMenu>());
            m_menus.buttonMenus.emplace_back(5901 + i, m_buttonMenus.back().get());
        }
        m_menus.command = [this](int id, const CString& caption) {
            m_actions.push_back(std::make_unique<QAction>(caption.ToQString()));
            m_actions.back()->setData(id);
            return m_actions.back().get();
        };
    }
    const LiveMenus& Menus() const { return m_menus; }
    // The actions the rebuilds made go with their menus' items.
    void Clear()
    {
        ClearMenus(m_menus);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_actions.clear();
    }

private:
    std::unique_ptr<QMenuBar> m_bar = std::make_unique<QMenuBar>();
    std::vector<std::unique_ptr<QMenu>> m_buttonMenus;
    std::vector<std::unique_ptr<QAction>> m_actions;
    LiveMenus m_menus;
};

// False when a profile that was taken does not survive its own saving, or
// the tool-usage text does not read back the same.
inline bool MenuProfileSurvives(std::string_view bytes, FuzzMenus& menus)
{
    bool sound = true;
    CPtrVecList<CMnItm> list;
    if (LoadCheckedMenuProfileBytes(list, std::vector<BYTE>(bytes.begin(), bytes.end()), CString("fuzz"))) {
        RebuildMenus(list, menus.Menus());
        menus.Clear();
        CPtrVecList<CMnItm> again;
        sound = LoadCheckedMenuProfileBytes(again, StoreMenuProfileBytes(list), CString("fuzz")) &&
                again.GetCount() == list.GetCount();
        ClearMenuRecords(again);
    }
    ClearMenuRecords(list);

    LoadToolUsage(CString(std::string(bytes).c_str()));
    CString text;
    FormatToolUsage(text);
    LoadToolUsage(text);
    CString again;
    FormatToolUsage(again);
    GetToolUsage().RemoveAll();
    return sound && again == text;
}
