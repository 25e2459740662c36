// The program chooser on a folder tree of the test's own: only the programs
// are offered, the folders lead up and down, Select waits for a file, and a
// drive that cannot be read leads back to "/".
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "AssoclinkTestSupport.h"
#include "assoclink/ProgramChooser.h"

namespace {

using assoclinktest::ClickListItem;
using assoclinktest::CompanionTest;
using assoclinktest::FindNamed;
using assoclinktest::ItemTexts;

class ProgramChooserTest : public CompanionTest {
protected:
    void SetUp() override
    {
        CompanionTest::SetUp();
        m_bin = Scratch() + QStringLiteral("/root/bin");
        MakeFile(QStringLiteral("root/bin/tool"), true);
        MakeFile(QStringLiteral("root/bin/App"), true);
        MakeFile(QStringLiteral("root/bin/readme.txt"), false);
        MakeFile(QStringLiteral("root/bin/.hidden"), true);
        MakeFile(QStringLiteral("root/bin/sub/inner"), true);
        QDir().mkpath(QStringLiteral("%1/root/bin/Docs").arg(Scratch()));
        QFile::link(m_bin + QStringLiteral("/tool"), m_bin + QStringLiteral("/link"));
    }

    void Open(const QString& folder, const QStringList& drives = {QStringLiteral("/")})
    {
        m_chooser = std::make_unique<ProgramChooser>(nullptr, folder, drives);
        m_chooser->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_chooser.get()));
    }
    QListWidget* Files() const { return FindNamed<QListWidget>(m_chooser.get(), "files"); }
    QListWidget* Folders() const { return FindNamed<QListWidget>(m_chooser.get(), "folders"); }
    QPushButton* Select() const { return FindNamed<QPushButton>(m_chooser.get(), "select"); }

    QString m_bin;
    std::unique_ptr<ProgramChooser> m_chooser;
};

TEST_F(ProgramChooserTest, OnlyTheProgramsOfTheFolderAreOfferedAndItsFoldersLeadOn)
{
    Open(m_bin);
    EXPECT_EQ(m_chooser->windowTitle(), QStringLiteral("Choose the application"));
    EXPECT_EQ(m_chooser->Folder(), m_bin);
    EXPECT_EQ(ItemTexts(Files()).join(u'|'), QStringLiteral("App|link|tool"));
    // The way down from "/" to the folder, then the folders in it; the
    // current folder is the one marked.
    const QStringList folders = ItemTexts(Folders());
    ASSERT_GE(folders.size(), 4);
    EXPECT_EQ(folders.first(), QStringLiteral("/"));
    EXPECT_EQ(folders.mid(folders.size() - 4).join(u'|'), QStringLiteral("root|bin|Docs|sub"));
    EXPECT_EQ(Folders()->currentItem()->text().trimmed(), QStringLiteral("bin"));
    // Deeper folders stand further in.
    EXPECT_LT(Folders()->item(folders.size() - 3)->text().indexOf(u'b'),
              Folders()->item(folders.size() - 1)->text().indexOf(u's'));
    EXPECT_FALSE(Select()->isEnabled());
}

TEST_F(ProgramChooserTest, SelectWaitsForAFileAndGivesItsPath)
{
    Open(m_bin);
    ClickListItem(Files(), QStringLiteral("tool"));
    ASSERT_TRUE(Select()->isEnabled());
    QTest::mouseClick(Select(), Qt::LeftButton);
    EXPECT_EQ(m_chooser->result(), QDialog::Accepted);
    EXPECT_EQ(m_chooser->ChosenPath(), m_bin + QStringLiteral("/tool"));
}

TEST_F(ProgramChooserTest, ADoubleClickOnAFileChoosesIt)
{
    Open(m_bin);
    ClickListItem(Files(), QStringLiteral("App"), true);
    EXPECT_EQ(m_chooser->result(), QDialog::Accepted);
    EXPECT_EQ(m_chooser->ChosenPath(), m_bin + QStringLiteral("/App"));
}

TEST_F(ProgramChooserTest, ADoubleClickOnAFolderOpensItAndSelectWaitsAgain)
{
    Open(m_bin);
    ClickListItem(Files(), QStringLiteral("tool"));
    ASSERT_TRUE(Select()->isEnabled());
    ClickListItem(Folders(), QStringLiteral("sub"), true);
    EXPECT_EQ(m_chooser->Folder(), m_bin + QStringLiteral("/sub"));
    EXPECT_EQ(ItemTexts(Files()), QStringList{QStringLiteral("inner")});
    EXPECT_FALSE(Select()->isEnabled());
    EXPECT_TRUE(m_chooser->isVisible());

    // Back up the way it came.
    ClickListItem(Folders(), QStringLiteral("root"), true);
    EXPECT_EQ(m_chooser->Folder(), Scratch() + QStringLiteral("/root"));
    EXPECT_TRUE(ItemTexts(Files()).isEmpty());
}

TEST_F(ProgramChooserTest, CancelAndEscapeChooseNothing)
{
    Open(m_bin);
    ClickListItem(Files(), QStringLiteral("tool"));
    QTest::mouseClick(FindNamed<QPushButton>(m_chooser.get(), "cancel"), Qt::LeftButton);
    EXPECT_EQ(m_chooser->result(), QDialog::Rejected);
    EXPECT_TRUE(m_chooser->ChosenPath().isEmpty());

    Open(m_bin);
    ClickListItem(Files(), QStringLiteral("tool"));
    QTest::keyClick(m_chooser.get(), Qt::Key_Escape);
    EXPECT_EQ(m_chooser->result(), QDialog::Rejected);
    EXPECT_TRUE(m_chooser->ChosenPath().isEmpty());
}

TEST_F(ProgramChooserTest, ADriveOpensAtItsTopAndOneThatCannotBeReadLeadsBackToTheSystemDrive)
{
    const QString drive = Scratch() + QStringLiteral("/root");
    const QString gone = Scratch() + QStringLiteral("/gone");
    Open(m_bin, {QStringLiteral("/"), drive, gone});
    auto* drives = FindNamed<QComboBox>(m_chooser.get(), "drives");
    EXPECT_EQ(drives->currentText(), QStringLiteral("/"));
    drives->setCurrentIndex(drives->findText(drive));
    EXPECT_EQ(m_chooser->Folder(), drive);
    drives->setCurrentIndex(drives->findText(gone));
    EXPECT_EQ(drives->currentText(), QStringLiteral("/"));
    EXPECT_EQ(m_chooser->Folder(), QStringLiteral("/"));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(ProgramChooserTest, TheChooserStartsOnTheSystemDriveInTheProgramsFolder)
{
    const QStringList drives = MountedDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), QStringLiteral("/"));
    for (const QString& drive : drives)
        EXPECT_TRUE(QFileInfo(drive).isDir()) << drive.toStdString();
    Open(QString::fromLatin1(kProgramsFolder), drives);
    EXPECT_EQ(FindNamed<QComboBox>(m_chooser.get(), "drives")->currentText(), QStringLiteral("/"));
    EXPECT_EQ(m_chooser->Folder(), QStringLiteral("/usr/bin"));
    EXPECT_TRUE(ItemTexts(Files()).contains(QStringLiteral("env")));

    // A folder that is not there: the top of the system drive.
    Open(Scratch() + QStringLiteral("/nowhere"));
    EXPECT_EQ(m_chooser->Folder(), QStringLiteral("/"));
}

} // namespace
