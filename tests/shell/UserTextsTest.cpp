// The words a user reads in the menus, the buttons' tips and the file
// choosers the program writes itself: Greek, spelt as today's readers spell
// it, with the names that stay names (file formats, the program, the
// geometers) in Latin letters. The kinds' display names are checked with
// the kinds (tests/kinds/KindGreekNamesTest.cpp): a menu item that shows one
// is left to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include "DialogProbe.h"
#include "ShellTestSupport.h"
#include "core/KindGreekNames.h"
#include "core/KindNames.h"
#include "shell/MenuTable.h"
#include "shell/RunApplication.h"

namespace {

// Names a Greek text keeps in Latin letters.
const QSet<QString>& LatinNames()
{
    static const QSet<QString> names = {"Korvaline", "Pascal", "Euler", "Simson", "Bezier", "Moebius", "Brianchon",
                                        "Min", "Max", "BMP", "EMF", "EPS", "HTML", "html", "CHM", "Ctrl", "Shift"};
    return names;
}

// What a reader of the text would stop at: a word in Latin letters that is
// no kept name, an ordinal in English, a spelling of an older day, or a
// blank at either end.
QStringList Faults(const QString& shown)
{
    QStringList faults;
    // Neither the accelerator's mark, the key after the tab nor a file
    // chooser's patterns ("(*.txt)") are read as words.
    static const QRegularExpression patterns("\\([^)]*\\*[^)]*\\)");
    const QString text = QString(shown).remove('&').section('\t', 0, 0).remove(patterns);
    static const QRegularExpression latin("[A-Za-z]+");
    for (auto it = latin.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured();
        if (!LatinNames().contains(word))
            faults << "English \"" + word + "\"";
    }
    static const QRegularExpression ordinal("\\b\\d+(st|nd|rd|th)\\b");
    if (text.contains(ordinal))
        faults << "an English ordinal";
    // Words of one syllable take no accent; "πένα" has one ν; an opening
    // capital vowel of a word written in small letters takes its accent.
    static const QRegularExpression older(QString::fromUtf8(
        "(?<![\\p{L}])([Πп]ιό|[Μμ]ιά|[Γγ]ιά|[Ππ]ιά|[Δδ]υό)(?![\\p{L}])|[Ππ]ένν|"
        "(?<![\\p{L}])(Ελλειψ|Υψος|Αξον|Ονομα|Ολα|Ιχνος|Ακρο|Εναρξη)"));
    if (const auto found = older.match(text); found.hasMatch())
        faults << "spelt \"" + found.captured() + "\"";
    if (shown != shown.trimmed())
        faults << "a blank at an end";
    return faults;
}

bool IsDisplayName(const CString& text)
{
    for (const auto& [kind, name] : s_kindGreekNames) {
        if (name == text)
            return true;
    }
    return false;
}

class UserTextsTest : public shelltest::ShellTest {};

TEST_F(UserTextsTest, TheFaultsAreTold)
{
    struct Case {
        const char* text;
        bool fault;
    };
    const Case cases[] = {
        {"Άνοιγμα σχεδίου...", false},      {"Εξαγωγή &EPS...\tCtrl+E", false}, {"Ευθείες Pascal", false},
        {"Πιό παχές γραμμές", true},         {"Πιο παχιές γραμμές", false},     {"Χρώμα-πέννας", true},
        {"Ελλειψη", true},                   {"Έλλειψη από άξονες", false},     {"Υψος", true},
        {"1st, 2nd: Επιλογή", true},         {"Text Files", true},             {" Bezier κυβική", true},
        {"Αρχεία κειμένου (*.txt)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Faults(QString::fromUtf8(c.text)).isEmpty(), c.fault) << c.text;
}

TEST_F(UserTextsTest, TheMenusAndButtonsSpeakGreek)
{
    for (const MenuDef& menu : MenuDefs()) {
        if (menu.title != nullptr)
            EXPECT_TRUE(Faults(QString::fromUtf8(menu.title)).isEmpty()) << menu.title;
        for (const MenuItemDef& item : menu.items) {
            if (item.id == 0 && item.popup == 0)
                continue;
            const CString text = item.text != nullptr ? CString::FromUtf8(item.text) : CommandText(item.id);
            if (item.text == nullptr && IsDisplayName(text))
                continue;
            const QStringList faults = Faults(MenuItemText(item).ToQString());
            EXPECT_TRUE(faults.isEmpty()) << menu.id << " " << item.id << " " << text.ToUtf8() << ": "
                                          << faults.join(", ").toStdString();
        }
    }
    for (const ToolbarDef& bar : ToolbarDefs()) {
        EXPECT_TRUE(Faults(QString::fromUtf8(bar.title)).isEmpty()) << bar.title;
        for (int id : bar.buttons) {
            const CString text = CommandText(id);
            if (id == 0 || IsDisplayName(text))
                continue;
            const QStringList faults = Faults(text.ToQString());
            EXPECT_TRUE(faults.isEmpty()) << id << " " << text.ToUtf8() << ": " << faults.join(", ").toStdString();
        }
    }
}

// The console's chooser of the program to run names its kinds of file in
// Greek, as the program's other choosers do ("PNG Αρχεία (*.png)").
TEST_F(UserTextsTest, TheConsolesChooserNamesItsFilesInGreek)
{
    CRunApplicationn console;
    ASSERT_TRUE(console.Create());
    QStringList filters;
    QTimer::singleShot(0, [&] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filters = chooser->nameFilters();
            chooser->reject();
        }
    });
    console.SetItemText(CRunApplicationn::kPathEdit, CString());
    console.OnRun();
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[0].toStdString(), "Προγράμματα (*)");
    for (const QString& filter : filters)
        EXPECT_TRUE(Faults(filter).isEmpty()) << filter.toStdString() << ": " << Faults(filter).join(", ").toStdString();
    console.DestroyWindow();
    shelltest::RunDeferredDeletions();
}

} // namespace
