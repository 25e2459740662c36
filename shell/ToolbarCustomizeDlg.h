#pragma once
// The main toolbar's customisation: its buttons and separators in a list
// whose check boxes show or hide them and whose order is the bar's; up and
// down move the chosen entry, "Επαναφορά" gives the default back. OK puts
// the list on the bar; the frame keeps it with the bar layout.
#include <utility>
#include <vector>

#include <QDialog>

class CMainFrame;
class QListWidget;
class QPushButton;

class CToolbarCustomizeDlg : public QDialog {
public:
    explicit CToolbarCustomizeDlg(CMainFrame* frame);

    // The entries as the list shows them: (command id or 0, shown).
    std::vector<std::pair<int, bool>> Layout() const;
    void MoveCurrent(int step);
    void RestoreDefault();

    QListWidget* List() const { return m_list; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QPushButton* DefaultButton() const { return m_default; }

private:
    void Fill(const std::vector<std::pair<int, bool>>& layout);

    CMainFrame* m_frame;
    QListWidget* m_list;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_default;
};

// Command 32773: the dialog; OK applies the list to the main toolbar.
void RunToolbarCustomization(CMainFrame* frame);
