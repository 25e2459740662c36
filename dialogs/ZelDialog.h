#pragma once
// The dialog base. A dialog is described by a template (its title, size and
// controls in dialog units, registered under its id) and is built on a Qt
// dialog each time it runs.
#include <map>
#include <memory>
#include <vector>

#include <QPointer>

#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/Types.h"

class QDialog;
class QWidget;

#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif

// One control of a template; position and size in dialog units.
struct DialogControl {
    enum Type { PushButton, DefaultPushButton, ListBox };
    int id;
    Type type;
    const char* text; // UTF-8
    int x, y, cx, cy;
};

struct DialogTemplate {
    UINT id;
    const char* title; // UTF-8
    int cx, cy;        // client size in dialog units
    const char* fontFace;
    int fontPoints;
    std::vector<DialogControl> controls;
};

// Templates live as long as the program; registering an id again replaces it.
void RegisterDialogTemplate(const DialogTemplate* dialogTemplate);
const DialogTemplate* FindDialogTemplate(UINT id);

class CZelDialog {
public:
    CZelDialog(UINT templateId, QWidget* parent, const CVec<CVnt>* values = nullptr);
    virtual ~CZelDialog();
    CZelDialog(const CZelDialog&) = delete;
    CZelDialog& operator=(const CZelDialog&) = delete;

    // Builds the dialog from its template, initialises it and waits until it
    // is closed: the id of the button that closed it, IDCANCEL when it was
    // dismissed otherwise, -1 when the template is unknown.
    int DoModal();
    // Called once the controls exist; answers TRUE.
    virtual BOOL OnInitDialog();
    // Closes the running dialog with result.
    void EndDialog(int result);

    // While the dialog runs: its window and the control with the id; null
    // otherwise.
    QDialog* GetDialog() const { return m_dialog.get(); }
    QWidget* GetDlgItem(int id) const;

    UINT GetTemplateId() const { return m_templateId; }

protected:
    const CVec<CVnt>* m_values;

private:
    void Create(const DialogTemplate& dialogTemplate);

    UINT m_templateId;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QDialog> m_dialog;
    std::map<int, QPointer<QWidget>> m_controls;
};
