#pragma once
// The folder browser behind every "Πλοήγηση" button: a folder chooser with
// an optional root it cannot leave, a folder selected at the start, a prompt
// and, when asked, a status text that a subclass computes for each folder
// the user selects (and whether OK is allowed for it).
#include "platform/CString.h"

class QWidget;

class CDirDialog {
public:
    CDirDialog() = default;
    virtual ~CDirDialog() = default;
    CDirDialog(const CDirDialog&) = delete;
    CDirDialog& operator=(const CDirDialog&) = delete;

    // True with m_path the chosen folder; false on Cancel, or when the root
    // is set and is no folder.
    bool Browse(QWidget* parent);
    // Whether OK is allowed for path (empty when the selection has none);
    // text is shown as the status text when m_statusText is set.
    virtual bool OnSelectionChange(const CString& path, CString& text);

    CString m_title;
    CString m_path;
    CString m_root;
    CString m_initial;
    CString m_prompt;
    int m_image = 0;
    bool m_statusText = false;
};
