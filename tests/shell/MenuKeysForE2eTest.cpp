// The keys that reach a command through the main window's menus, for the
// end-to-end scripts (tests/e2e/*-e2e.sh): they drive the real program with
// the keyboard and ask here for the way to each command, so that a menu
// reordered elsewhere needs no new script. The script names the commands and
// the file to write; without them there is nothing to do.
//
// One line a command: its id, then xdotool key names (Alt and the menu's
// mnemonic, as often as menus before it share the letter; Down to the item;
// Right into a submenu; Return).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "shell/MainFrame.h"

namespace {

// The X key name of a mnemonic letter.
std::string KeyNameOf(QChar letter)
{
    static const char* const kGreek[] = {"alpha", "beta",  "gamma",   "delta", "epsilon", "zeta",    "eta",
                                         "theta", "iota",  "kappa",   "lamda", "mu",      "nu",      "xi",
                                         "omicron", "pi",  "rho",     "finalsmallsigma", "sigma", "tau",
                                         "upsilon", "phi", "chi",     "psi",   "omega"};
    // An accented letter is its plain letter on the key.
    const QChar lower = QString(letter).normalized(QString::NormalizationForm_D).at(0).toLower();
    if (lower.unicode() >= 0x3B1 && lower.unicode() <= 0x3C9)
        return std::string("Greek_") + kGreek[lower.unicode() - 0x3B1];
    return QString(lower).toStdString();
}

QChar MnemonicOf(const QString& text)
{
    const int amp = static_cast<int>(text.indexOf('&'));
    return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1) : QChar();
}

// The items the keyboard walks through, in order.
std::vector<QAction*> Walkable(const QMenu* menu)
{
    const bool disabledToo = menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, menu) != 0;
    std::vector<QAction*> items;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible() && (disabledToo || action->isEnabled()))
            items.push_back(action);
    }
    return items;
}

bool IsCommand(const QAction* action, int id) { return action->data().isValid() && action->data().toInt() == id; }

// The keys inside menu that reach the command, appended to keys.
bool FindIn(const QMenu* menu, int id, std::vector<std::string>& keys)
{
    const std::vector<QAction*> items = Walkable(menu);
    for (size_t i = 0; i < items.size(); ++i) {
        std::vector<std::string> here(i, "Down");
        if (items[i]->menu() != nullptr) {
            here.push_back("Right");
            if (!FindIn(items[i]->menu(), id, here))
                continue;
        } else if (IsCommand(items[i], id)) {
            here.push_back("Return");
        } else {
            continue;
        }
        keys.insert(keys.end(), here.begin(), here.end());
        return true;
    }
    return false;
}

std::string KeysFor(QMenuBar* bar, int id)
{
    std::vector<QChar> seen;
    for (QAction* top : bar->actions()) {
        if (top->menu() == nullptr || !top->isVisible())
            continue;
        const QChar mnemonic = MnemonicOf(top->text()).toLower();
        int presses = 1;
        for (QChar earlier : seen)
            presses += earlier == mnemonic ? 1 : 0;
        seen.push_back(mnemonic);
        std::vector<std::string> keys;
        if (mnemonic.isNull() || !FindIn(top->menu(), id, keys))
            continue;
        std::string line;
        for (int i = 0; i < presses; ++i)
            line += "alt+" + KeyNameOf(mnemonic) + " ";
        for (const std::string& key : keys)
            line += key + " ";
        return line;
    }
    return std::string();
}

class MenuKeysForE2e : public shelltest::MainWindowTest {};

TEST_F(MenuKeysForE2e, WritesTheKeysThatReachEachCommand)
{
    const char* commands = std::getenv("KVL_E2E_MENU_COMMANDS");
    const char* path = std::getenv("KVL_E2E_MENU_KEYS");
    if (commands == nullptr || path == nullptr)
        GTEST_SKIP() << "run by the end-to-end scripts with the commands they need";
    m_frame->UpdateCommandStates();
    std::ofstream out(path);
    std::istringstream ids(commands);
    int id = 0;
    while (ids >> id) {
        const std::string keys = KeysFor(m_frame->menuBar(), id);
        EXPECT_FALSE(keys.empty()) << "no menu holds command " << id;
        out << id << ' ' << keys << '\n';
    }
}

} // namespace
