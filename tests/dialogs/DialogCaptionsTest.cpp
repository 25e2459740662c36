// Every dialog's captions read whole at the dialogs' font: no caption of a
// button, check box or radio button is cut off by its place, and a static's
// '&' shows as the underlined letter of its mnemonic, never as a literal
// '&', the letter with Alt giving the field after it the focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include "DialogRunner.h"
#include "TestSupport.h"
#include "dialogs/DrawSheetDlg.h"
#include "dialogs/ZelDialog.h"

using dialogtest::RunDialog;
using kvltest::Messages;

namespace {

// The caption without its mnemonic mark, as it is read.
QString ReadCaption(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            out += text[i];
        else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            out += text[i++];
    }
    return out;
}

bool HoldsMnemonic(const QString& text) { return ReadCaption(text) != text && text.count(QLatin1Char('&')) % 2 == 1; }

// The width a button's caption needs: a check box's or radio button's
// size hint; a push button's hint without the least width its style gives
// every captioned button (80 pixels for a caption as short as "OK", which is
// no cut): the text, the style's margin and its frame on both sides.
int CaptionWidth(const QAbstractButton& button)
{
    if (qobject_cast<const QPushButton*>(&button) == nullptr)
        return button.sizeHint().width();
    const QStyle* style = button.style();
    return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width() +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

// The sheet that start-up gives a drawing without preferences.
AxesRange DefaultSheet()
{
    AxesRange sheet{};
    sheet.zoom = 1.2;
    sheet.sclx = sheet.scly = 47;
    sheet.width = 963;
    sheet.height = 1372;
    sheet.ox = 481;
    sheet.oy = 686;
    sheet.xL = sheet.yL = 2;
    sheet.axesKind = 2;
    return sheet;
}

class DialogCaptionsTest : public kvltest::MessagesTest {};

TEST_F(DialogCaptionsTest, NoCaptionOfAnyDialogIsCutOffOrShowsItsMnemonicMark)
{
    constexpr UINT kLastTemplateId = 70000;
    bool sawSheet = false;
    for (UINT id = 1; id < kLastTemplateId; ++id) {
        const DialogTemplate* dialogTemplate = FindDialogTemplate(id);
        if (dialogTemplate == nullptr)
            continue;
        SCOPED_TRACE(::testing::Message() << id << " " << dialogTemplate->title);
        sawSheet = sawSheet || id == CDrawSheetDlg::kTemplateId;
        CZelDialog dialog(id, nullptr);
        ASSERT_TRUE(dialog.Create());
        QDialog* window = dialog.GetDialog();
        ASSERT_NE(window, nullptr);
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty())
                continue;
            EXPECT_LE(CaptionWidth(*button), button->width()) << button->text().toStdString();
            EXPECT_LE(button->fontMetrics().height(), button->height()) << button->text().toStdString();
        }
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (HoldsMnemonic(label->text()))
                EXPECT_NE(label->buddy(), nullptr) << "a literal '&' in " << label->text().toStdString();
        }
        dialog.DestroyWindow();
    }
    EXPECT_TRUE(sawSheet) << "the drawing sheet dialog was not among the templates";
}

// The drawing sheet's statics: "o&x:" and "x-&μονάδα:" give their fields
// the focus with Alt and their letter.
TEST_F(DialogCaptionsTest, TheSheetDialogsMnemonicsGoToTheirFields)
{
    const AxesRange sheet = DefaultSheet();
    CDrawSheetDlg dialog(sheet);
    const auto run = RunDialog(dialog, [](CZelDialog& d, QDialog& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        struct Case {
            Qt::Key key;
            int field;
        };
        const Case cases[] = {
            {Qt::Key_X, CDrawSheetDlg::kOriginXEdit},
            {static_cast<Qt::Key>(QChar(u'Μ').unicode()), CDrawSheetDlg::kUnitXEdit},
            {static_cast<Qt::Key>(QChar(u'Π').unicode()), CDrawSheetDlg::kWidthEdit},
        };
        for (const Case& c : cases) {
            QWidget* from = d.GetDlgItem(CDrawSheetDlg::kZoomEdit);
            from->setFocus();
            // Alt and the letter, as the keyboard sends it (a Greek letter
            // has no ASCII key of the test kit).
            const QString letter = QString(QChar(static_cast<char16_t>(c.key))).toLower();
            QTest::sendKeyEvent(QTest::Press, from, c.key, letter, Qt::AltModifier);
            QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), c.key, letter, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(c.field)) << c.field;
        }
        d.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(run.shown);
}

// A field that reads as no number is refused on OK with a Greek message;
// the dialog stays open and the field has the focus.
TEST_F(DialogCaptionsTest, TheSheetDialogRefusesAFieldThatIsNoNumber)
{
    const AxesRange sheet = DefaultSheet();
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {CDrawSheetDlg::kWidthEdit, "abc", "Εισάγετε έναν αριθμό."},
        {CDrawSheetDlg::kWidthEdit, "12abc", "Εισάγετε έναν αριθμό."},
        {CDrawSheetDlg::kZoomEdit, "", "Εισάγετε έναν αριθμό."},
        {CDrawSheetDlg::kUnitXEdit, "4x7", "Εισάγετε έναν ακέραιο αριθμό."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Messages().Clear();
        CDrawSheetDlg dialog(sheet);
        bool stayedOpen = false;
        const auto run = RunDialog(dialog, [&](CZelDialog& d, QDialog& window) {
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            auto* field = qobject_cast<QLineEdit*>(d.GetDlgItem(c.field));
            ASSERT_NE(field, nullptr);
            field->setText(QString::fromUtf8(c.text));
            qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
            stayedOpen = window.isVisible();
            EXPECT_EQ(QApplication::focusWidget(), field);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(run.result, IDCANCEL);
        ASSERT_EQ(Messages().messages.size(), 1u);
        EXPECT_EQ(Messages().LastText(), CString::FromUtf8(c.message));
    }
}

} // namespace
