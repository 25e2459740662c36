#pragma once
// The command-line bar's window: a toolbar holding the mode spin, the mode
// label, the one-line field, the colour buttons of the palette and the accept
// button. It shows what the bar puts into the field and the label, and hands
// the user's typing, Enter, the arrow keys and the spin to the bar.
#include <QToolBar>
#include <functional>

#include "shell/CommandLineBar.h"

class QLabel;
class QLineEdit;
class QToolButton;

class CEditToolBar : public QToolBar, public CCommandBarView {
public:
    // The sizes the main frame gives the three controls, in pixels.
    static constexpr int kSpinWidth = 40;
    static constexpr int kLabelWidth = 80;
    static constexpr int kEditWidth = 360;
    static constexpr int kControlHeight = 18;
    static constexpr int kAcceptCommand = 5506;
    static constexpr int kNoColourCommand = 5305;

    // Becomes bar's view and shows its mode's name.
    explicit CEditToolBar(CCommandLineBar& bar, QWidget* parent = nullptr);
    ~CEditToolBar() override;

    void ShowFieldText(const CString& text) override;
    void ShowModeLabel(const CString& text) override;

    // A colour button's command id (5281 + palette index) goes to handler,
    // which the main frame binds.
    void SetColourCommandHandler(std::function<void(int)> handler);
    // Each colour button (the palette's and no colour) shows itself pressed
    // when pressed(its command id) says so, as the frame's other buttons do.
    void ShowPressedColours(const std::function<bool(int)>& pressed);

    QLineEdit* Field() const { return m_field; }
    QLabel* ModeLabel() const { return m_label; }
    // The spin's two halves: the previous and the next mode.
    QToolButton* SpinButton(int direction) const { return direction < 0 ? m_previous : m_next; }
    QToolButton* ColourButton(int index) const;
    // The button of no colour (5305), after the palette's.
    QToolButton* NoColourButton() const { return m_noColour; }
    QToolButton* AcceptButton() const { return m_accept; }

protected:
    // Up and Down step, Enter runs the entry, Esc is swallowed, a double
    // click selects the whole text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The button sends command to the colour handler.
    void AddColourButton(QToolButton* button, int command);

    CCommandLineBar& m_bar;
    QLineEdit* m_field = nullptr;
    QLabel* m_label = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_accept = nullptr;
    QList<QToolButton*> m_colours;
    QToolButton* m_noColour = nullptr;
    std::function<void(int)> m_colourHandler;
};
