#pragma once
// The mouse-driven view of MouseToolTest on a sheet of any size and place:
// one unit of the test's figures is `unit` world units and the figures are
// drawn about `centre`, so one test body runs from 1e-3 to 1e4 and far from
// the origin. Tools are chosen from their menu group as the user finds them.
#include <QEvent>

#include <string>

#include "MouseToolTest.h"

namespace viewtest {

struct SheetPlace {
    double unit;
    Ccmplx centre;
};

// The places every construction is tried at.
extern const SheetPlace kSheetPlaces[4];

class ScaledToolTest : public MouseToolTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sheet shows 20 x 20 of the test's units about the place's centre.
    void UseSheetPlace(const SheetPlace& place);
    // The world point of the test's point p (in units about the centre).
    Ccmplx W(const Ccmplx& p) const { return m_place.centre + m_place.unit * p; }
    // The world point the pixel of W(p) stands for (where a click lands).
    Ccmplx Snapped(const Ccmplx& p) const;
    // A length of the test's units in world units.
    double L(double units) const { return units * m_place.unit; }

    void Press(const Ccmplx& p, Qt::KeyboardModifiers keys = Qt::NoModifier);
    void Move(const Ccmplx& p, Qt::KeyboardModifiers keys = Qt::NoModifier);
    void Release(const Ccmplx& p, Qt::KeyboardModifiers keys = Qt::NoModifier);
    // Press at from, two moves, release at to (test units).
    void DragUnits(const Ccmplx& from, const Ccmplx& to, Qt::KeyboardModifiers keys = Qt::NoModifier);
    void ClickUnits(const Ccmplx& at, Qt::KeyboardModifiers keys = Qt::NoModifier);
    // The command's tool, after checking that the menu group offers it.
    void ChooseFromMenu(int menu, int command);
    // The drawing saved by its own writer and read back by its own loader.
    void SaveAndReload();

    SheetPlace m_place{1.0, Ccmplx()};
    std::string m_savedPath;

private:
    void SendScaled(QEvent::Type type, const Ccmplx& p, Qt::KeyboardModifiers keys);
};

} // namespace viewtest
