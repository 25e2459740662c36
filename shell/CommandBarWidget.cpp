/*
 * Builds the tool bar of the command line and passes what the user does in it to the
 * CCommandLineBar it was given. Arrows, typing, Enter and the OK button call that bar directly,
 * and ShowFieldText and ShowModeLabel put texts back into the widgets. Colours take another path:
 * each button carries a command number that goes to the handler set from outside, and
 * ShowPressedColours marks the buttons by the same numbers. The bar is held by reference, so it
 * must outlive this widget.
 */
#include "shell/CommandBarWidget.h"

#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QToolButton>

#include "core/Palette.h"
#include "core/SmallUtilities.h"
#include "platform/StringIds.h"
#include "shell/MenuTable.h"
#include "platform/Messages.h"

namespace {

constexpr int kSwatchSize = 12;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Half the spin width each, so the two arrows together take kSpinWidth.
    button->setFixedSize(CEditToolBar::kSpinWidth / 2, CEditToolBar::kControlHeight);
    return button;
}

} // namespace

CEditToolBar::CEditToolBar(CCommandLineBar& bar, QWidget* parent) : QToolBar(parent), m_bar(bar)
{
    setWindowTitle(LoadResString(kBarTitle).ToQString());
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);

    m_previous = MakeArrow(this, Qt::LeftArrow);
    m_next = MakeArrow(this, Qt::RightArrow);
    addWidget(m_previous);
    addWidget(m_next);
    connect(m_previous, &QToolButton::clicked, this, [this] { m_bar.SpinMode(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { m_bar.SpinMode(1); });

    m_label = new QLabel(this);
    m_label->setFrameShape(QFrame::Box);
    m_label->setFixedSize(kLabelWidth, kControlHeight);
    addWidget(m_label);

    m_field = new QLineEdit(this);
    m_field->setFixedSize(kEditWidth, kControlHeight);
    m_field->installEventFilter(this);
    // textEdited comes only from the user's typing, not from setText, so a text put in by
    // ShowFieldText does not run back into the bar.
    connect(m_field, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bar.OnFieldTextChanged(CString::FromQString(text), false); });
    addWidget(m_field);

    m_accept = new QToolButton(this);
    m_accept->setText("OK");
    m_accept->setProperty(kCommandProperty, kAcceptCommand);
    connect(m_accept, &QToolButton::clicked, this, [this] { m_bar.RunCommandBarEntry(); });
    addWidget(m_accept);

    addSeparator();
    for (int i = 0; i < GetPaletteColorCount(); ++i) {
        const COLORREF c = GetPaletteColor(i);
        QPixmap swatch(kSwatchSize, kSwatchSize);
        swatch.fill(QColor(GetRed(c), GetGreen(c), GetBlue(c)));
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(swatch));
        // The command is the palette index plus a base: the third swatch, i = 2, carries
        // kFirstPaletteCommand + 2.
        AddColourButton(button, kFirstPaletteCommand + i);
        m_colours.append(button);
    }
    // No colour: a white swatch struck through.
    QPixmap none(kSwatchSize, kSwatchSize);
    none.fill(Qt::white);
    {
        QPainter painter(&none);
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.drawLine(0, kSwatchSize, kSwatchSize, 0);
    }
    m_noColour = new QToolButton(this);
    m_noColour->setIcon(QIcon(none));
    m_noColour->setToolTip(CString("Χωρίς χρώμα").ToQString());
    AddColourButton(m_noColour, kNoColourCommand);

    // Registered only now that the label and the field exist, and before ShowModeName, so that the
    // name has a view to appear in.
    m_bar.SetView(this);
    m_bar.ShowModeName();
}

// The bar lives on after this widget and must not keep a pointer to it.
CEditToolBar::~CEditToolBar() { m_bar.SetView(nullptr); }

void CEditToolBar::AddColourButton(QToolButton* button, int command)
{
    button->setProperty(kCommandProperty, command);
    button->setCheckable(true);
    connect(button, &QToolButton::clicked, this, [this, command] {
        // The handler is looked up at the click, so it may be set after construction; calling an
        // empty std::function would throw.
        if (m_colourHandler)
            m_colourHandler(command);
    });
    addWidget(button);
}

void CEditToolBar::ShowFieldText(const CString& text) { m_field->setText(text.ToQString()); }

void CEditToolBar::ShowModeLabel(const CString& text) { m_label->setText(text.ToQString()); }

void CEditToolBar::SetColourCommandHandler(std::function<void(int)> handler) { m_colourHandler = std::move(handler); }

// setChecked does not emit clicked, so marking the buttons runs no colour command. It also
// corrects the toggle that a click makes by itself on a checkable button.
void CEditToolBar::ShowPressedColours(const std::function<bool(int)>& pressed)
{
    for (QToolButton* button : m_colours)
        button->setChecked(pressed(button->property(kCommandProperty).toInt()));
    m_noColour->setChecked(pressed(kNoColourCommand));
}

// Palette colours only: the no-colour button is not in the list, so no index reaches it.
QToolButton* CEditToolBar::ColourButton(int index) const
{
    return index >= 0 && index < m_colours.size() ? m_colours[index] : nullptr;
}

bool CEditToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return QToolBar::eventFilter(watched, event);
    // Taken over from the line edit, which would select just the word under the mouse.
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_field->selectAll();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QToolBar::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The flag tells Enter (true) from mere typing (false). The key stops here, so the line
        // edit does not handle it as well.
        m_bar.OnFieldTextChanged(CString::FromQString(m_field->text()), true);
        return true;
    case Qt::Key_Up: m_bar.Step(1); return true;
    case Qt::Key_Down: m_bar.Step(-1); return true;
    // Swallowed: Escape leaves the field's text as it is and goes no further.
    case Qt::Key_Escape: return true;
    default: return QToolBar::eventFilter(watched, event);
    }
}
