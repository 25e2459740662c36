/*
 * Maps figures given in small test units onto a sheet of chosen scale and origin, and drives the
 * view there with synthetic mouse events. UseSheetPlace stores the place and sets the document's
 * sheet; later presses, moves and releases read both to find their pixel, so it has to run before
 * any of them. Snapped repeats the same rounding to tell a test where a click really lands.
 */
#include "ScaledToolTest.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>

#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "shell/MenuTable.h"
#include "view/ToolTable.h"
#include "view/ViewMenus.h"

namespace viewtest {

// With ten pixels to a test unit these give scales of 10000, 10, 10 and 1 pixels per world unit.
const SheetPlace kSheetPlaces[4] = {
    {0.001, Ccmplx(0.02, -0.03)},
    {1.0, Ccmplx(0, 0)},
    {1.0, Ccmplx(40, 25)},
    {10.0, Ccmplx(3000, -2000)},
};

namespace {

// Where a pick meets several objects, the first candidate is taken (the
// earliest in the drawing), as the user takes it from the menu.
UINT TakeFirstCandidate(CKorvalineView*, const CMenu& menu, CPoint)
{
    return menu.m_items.empty() ? 0 : menu.m_items.front().id;
}

} // namespace

void ScaledToolTest::SetUp()
{
    MouseToolTest::SetUp();
    SetPopupMenuRunner(&TakeFirstCandidate);
}

void ScaledToolTest::TearDown()
{
    // The runner is cleared before the base class tears down, and the error code keeps a file that
    // cannot be removed from throwing.
    SetPopupMenuRunner(nullptr);
    if (!m_savedPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_savedPath, ec);
    }
    MouseToolTest::TearDown();
}

void ScaledToolTest::UseSheetPlace(const SheetPlace& place)
{
    m_place = place;
    AxesRange sheet = m_doc->m_sheet;
    // Ten pixels to a test unit.
    const int scale = static_cast<int>(std::lround(10.0 / place.unit));
    // The scale is a whole number, so a unit should divide 10 evenly. A unit above 20 would round
    // to scale 0, by which Snapped divides.
    sheet.sclx = scale;
    sheet.scly = scale;
    // Puts the centre at pixel (100, 100); y is added because pixels count downwards. Centre (40,
    // 25) at scale 10 gives ox = -300 and oy = 350.
    sheet.ox = static_cast<int>(std::lround(100 - place.centre.x * scale));
    sheet.oy = static_cast<int>(std::lround(100 + place.centre.y * scale));
    m_doc->m_sheet = sheet;
    if (CAxes* axes = m_doc->GetSheetAxes())
        axes->SetRange(sheet);
    m_doc->ComputeWorldWindow();
    m_doc->ActivateSheet();
}

Ccmplx ScaledToolTest::Snapped(const Ccmplx& p) const
{
    const AxesRange& sheet = m_doc->m_sheet;
    const Ccmplx w = W(p);
    // Must round as SendScaled does. At unit 1 about the origin, x = 0.26 falls on pixel 103 and
    // comes back as 0.3.
    const double px = std::lround(sheet.ox + w.x * sheet.sclx);
    const double py = std::lround(sheet.oy - w.y * sheet.scly);
    return Ccmplx((px - sheet.ox) / sheet.sclx, (sheet.oy - py) / sheet.scly);
}

void ScaledToolTest::SendScaled(QEvent::Type type, const Ccmplx& p, Qt::KeyboardModifiers keys)
{
    const AxesRange& sheet = m_doc->m_sheet;
    const Ccmplx w = W(p);
    const QPointF local(std::lround(sheet.ox + w.x * sheet.sclx), std::lround(sheet.oy - w.y * sheet.scly));
    // Qt reports no changed button for a move, only the held ones, and a release no longer counts
    // its own button as held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, m_client->mapToGlobal(local), button, held, keys);
    QApplication::sendEvent(m_client, &event);
}

void ScaledToolTest::Press(const Ccmplx& p, Qt::KeyboardModifiers keys) { SendScaled(QEvent::MouseButtonPress, p, keys); }
void ScaledToolTest::Move(const Ccmplx& p, Qt::KeyboardModifiers keys) { SendScaled(QEvent::MouseMove, p, keys); }
void ScaledToolTest::Release(const Ccmplx& p, Qt::KeyboardModifiers keys)
{
    SendScaled(QEvent::MouseButtonRelease, p, keys);
}

void ScaledToolTest::DragUnits(const Ccmplx& from, const Ccmplx& to, Qt::KeyboardModifiers keys)
{
    Press(from, keys);
    Move(0.5 * (from + to), keys);
    Move(to, keys);
    Release(to, keys);
}

void ScaledToolTest::ClickUnits(const Ccmplx& at, Qt::KeyboardModifiers keys)
{
    Press(at, keys);
    Release(at, keys);
}

void ScaledToolTest::ChooseFromMenu(int menu, int command)
{
    const MenuDef* def = FindMenuDef(menu);
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_NE(def, nullptr) << menu;
    const bool offered = std::any_of(def->items.begin(), def->items.end(),
                                     [&](const MenuItemDef& item) { return item.id == command; });
    ASSERT_TRUE(offered) << "menu " << menu << " has no command " << command;
    ASSERT_EQ(SelectToolForCommand(command, false), 1) << command;
}

void ScaledToolTest::SaveAndReload()
{
    // The process id keeps test processes running side by side off each other's file.
    m_savedPath = (std::filesystem::temp_directory_path() /
                   ("kvl-tools-" + std::to_string(getpid()) + ".kvl")).string();
    SetCurrentTool(nullptr);
    ASSERT_TRUE(m_doc->OnSaveDocument(m_savedPath.c_str()));
    // Kept on request as starting inputs of the drawing loader's fuzzer.
    if (const char* keep = std::getenv("KVL_KEEP_SAVED_DRAWINGS")) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name() + ".kvl";
        // Parameterised test names contain slashes, which would otherwise be read as folders.
        std::replace(name.begin(), name.end(), '/', '-');
        std::error_code ec;
        std::filesystem::copy_file(m_savedPath, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    ASSERT_TRUE(m_doc->OnOpenDocument(m_savedPath.c_str()));
}

} // namespace viewtest
