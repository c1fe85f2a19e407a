// The print dialogs as a user meets them: the job dialog shows the printer set-up's pages,
// copies and collation and gives back what the user changed; the set-up dialog turns the page;
// a stored set-up whose printer has gone is checked and set up again first; the job dialog's
// own set-up button follows the set-up's permission; and nobody to answer cancels both.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "graphics/dialogs/dlg_common.h"
#include "picture/prt_control.h"
#include "support/nobody_answers.h"
#include "support/trace_recorder.h"
#include "task/hook/tsk_hook.h"
#include "tests/window/win_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Finds a child at any depth by its Qt object name. The names used here belong to Qt's own print
// dialogs, so the tests depend on Qt keeping them. A missing child is recorded as a failure and
// returned as null.
template <class Widget> Widget* named(QDialog* dialog, const char* name) {
    auto* widget = dialog->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The job dialog's options (pages, copies, collation) show after its "Options" button.
void optionsShow(QDialog* dialog) {
    // Only the start of the label is compared, because the rest changes with the button's state.
    // The button toggles, so a second call would hide the options again.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().startsWith(QLatin1String("&Options")) && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
}

// The digits replace the selected old value, and Tab then leaves the box so that the entry is
// finished as it is when a user moves on.
void spinType(QSpinBox* spin, int value) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

// The records that PrtRecordGet hands out belong to the caller and are released with free(), so a
// plain unique_ptr with delete would be wrong.
struct FreeRecord {
    void operator()(PrtRecord* record) const { free(record); }
};
using RecordCopy = std::unique_ptr<PrtRecord, FreeRecord>;

class DlgPrint : public testing::Test {
protected:
    void SetUp() override {
        // Printing goes to PDF files of the test's own, whatever printers the machine has.
        setenv("ZELKOR_PRINTER", "", 1);
        // Both variables are set before PrtInit, and the control is created only after it.
        // TearDown goes the other way: control first, then PrtExit, then the environment.
        setenv("ZELKOR_PRINT_DIR", scratch.path.c_str(), 1);
        PrtInit();
        control = std::make_unique<PrtControl>();
        ASSERT_EQ(control->PrtIsAvailable(), 1);
    }
    void TearDown() override {
        control.reset();
        PrtExit();
        unsetenv("ZELKOR_PRINTER");
        unsetenv("ZELKOR_PRINT_DIR");
    }

    // Fetches a fresh copy of the set-up and compares its bytes with the earlier one, so a change
    // in any field shows, including those a test does not name.
    bool sameRecord(const RecordCopy& before) const {
        RecordCopy now(control->PrtRecordGet());
        return memcmp(now.get(), before.get(), control->PrtRecordSize()) == 0;
    }

    ScratchDir scratch;
    std::unique_ptr<PrtControl> control;
};

TEST_F(DlgPrint, TheJobDialogShowsTheSetUpAndGivesBackWhatTheUserChose) {
    // Not all pages, but 2 to 3 out of 1 to 10; PrtPageGet returns the five values in the same
    // order.
    control->PrtPageSet(0, 2, 3, 1, 10);
    control->PrtCopiesSet(2);
    control->PrtCollateSet(0);
    control->PrtFileSet(1, 0);
    // The starting values differ from what the dialog should show, such as collation true where
    // false is expected, so a driver that never ran cannot pass.
    int shownFrom = 0, shownTo = 0, shownMax = 0, shownCopies = 0;
    bool shownRange = false, shownCollate = true;
    QString shownPrinter;
    short idle = -1;
    OnDialog driver([&](QDialog* dialog) {
        ASSERT_TRUE(dialog->inherits("QPrintDialog"));
        idle = TskIdleGet();
        shownPrinter = named<QComboBox>(dialog, "printers")->currentText();
        // The page, copy and collation controls have to be visible before they can take focus and
        // keys.
        optionsShow(dialog);
        QSpinBox* from = named<QSpinBox>(dialog, "from");
        QSpinBox* to = named<QSpinBox>(dialog, "to");
        QSpinBox* copies = named<QSpinBox>(dialog, "copies");
        QCheckBox* collate = named<QCheckBox>(dialog, "collate");
        shownFrom = from->value();
        shownTo = to->value();
        shownMax = to->maximum();
        shownRange = named<QRadioButton>(dialog, "printRange")->isChecked();
        shownCopies = copies->value();
        shownCollate = collate->isChecked();
        // The last page is typed before the first, so the range goes from 2-3 through 2-6 to 4-6.
        // The other order would pass through 4-3, where the first page lies after the last.
        spinType(to, 6);
        spinType(from, 4);
        spinType(copies, 3);
        // Collation was set to off above, so one click turns it on.
        QTest::mouseClick(collate, Qt::LeftButton);
        confirm(dialog);
    });
    TraceRecorder traces;
    ASSERT_EQ(control->PrtDlgJob(), 1);
    EXPECT_EQ(idle, 0);
    EXPECT_EQ(shownPrinter, "Print to File (PDF)");
    EXPECT_TRUE(shownRange);
    EXPECT_EQ(shownFrom, 2);
    EXPECT_EQ(shownTo, 3);
    EXPECT_EQ(shownMax, 10);
    EXPECT_EQ(shownCopies, 2);
    EXPECT_FALSE(shownCollate);

    short all = -1, first = 0, last = 0, lowest = 0, highest = 0;
    control->PrtPageGet(&all, &first, &last, &lowest, &highest);
    EXPECT_EQ(all, 0);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 6);
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 10);
    EXPECT_EQ(control->PrtCollateGet(), 1);
    // With collation on, the three copies are counted as copies of the whole document, and the
    // count for each page is 1.
    EXPECT_EQ(control->PrtDocCopiesGet(), 3);
    EXPECT_EQ(control->PrtPageCopiesGet(), 1);
    // Printing to a PDF file is printing to a file.
    short offered = 0, chosen = 0;
    control->PrtFileGet(&offered, &chosen);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(chosen, 1);
    // One call leaves both traces, the dialog's first and the validation's second.
    EXPECT_EQ(traces.texts("Dlg"), (Strings{"Print Job", "Print Validate"}));
    EXPECT_EQ(TskIdleGet(), 1);
}

TEST_F(DlgPrint, AnUnlimitedLastPageShowsAs65535AndIsStoredBackAsBefore) {
    // 0x7FFF is 32767, the largest value a short holds. The 65535 that the dialog shows for it
    // would not fit back into a short, so an unchanged dialog must give 0x7FFF again.
    control->PrtPageSet(1, 1, 1, 1, 0x7FFF);
    int shownMax = 0;
    OnDialog driver([&](QDialog* dialog) {
        shownMax = named<QSpinBox>(dialog, "to")->maximum();
        confirm(dialog);
    });
    ASSERT_EQ(DlgPrtJob(control.get()), 1);
    EXPECT_EQ(shownMax, 65535);
    short all = 0, highest = 0;
    control->PrtPageGet(&all, nullptr, nullptr, nullptr, &highest);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(highest, 0x7FFF);
}

TEST_F(DlgPrint, TheJobDialogsSetUpButtonFollowsTheSetUpsPermission) {
    for (bool allowed : {false, true}) {
        if (allowed)
            control->PrtSetupInJobEnable();
        else
            control->PrtSetupInJobDisable();
        // Starts as the opposite of the expected answer, so the test fails if the button is never
        // looked at.
        bool enabled = !allowed;
        OnDialog driver([&](QDialog* dialog) {
            enabled = named<QPushButton>(dialog, "properties")->isEnabled();
            cancel(dialog);
        });
        EXPECT_EQ(DlgPrtJob(control.get()), 0);
        EXPECT_EQ(enabled, allowed);
    }
}

TEST_F(DlgPrint, ACancelledDialogLeavesTheSetUpAsItWas) {
    control->PrtPageSet(0, 2, 5, 1, 9);
    const RecordCopy before(control->PrtRecordGet());
    {
        // The inner block ends this driver before the next one is created, so that only one of
        // them is there to answer the set-up dialog.
        OnDialog driver([&](QDialog* dialog) {
            optionsShow(dialog);
            // Makes a real change before cancelling; otherwise an unchanged record would prove
            // nothing.
            spinType(named<QSpinBox>(dialog, "copies"), 7);
            cancel(dialog);
        });
        TraceRecorder traces;
        EXPECT_EQ(control->PrtDlgJob(), 0);
        EXPECT_EQ(traces.texts("Dlg").back(), "... cancelled");
    }
    EXPECT_TRUE(sameRecord(before));
    OnDialog driver([&](QDialog* dialog) {
        named<QRadioButton>(dialog, "landscape")->click();
        cancel(dialog);
    });
    EXPECT_EQ(control->PrtDlgSetup(), 0);
    EXPECT_TRUE(sameRecord(before));
}

TEST_F(DlgPrint, TheSetUpDialogTurnsThePageAndThePageSizeFollows) {
    const int32_t height = control->PrtPageHeightGet();
    const int32_t width = control->PrtPageWidthGet();
    // The test needs a portrait page to start with, or turning it would not swap the sides as
    // expected below.
    ASSERT_GT(height, width);
    OnDialog driver([&](QDialog* dialog) {
        QRadioButton* landscape = named<QRadioButton>(dialog, "landscape");
        // Clicks near the left edge, on the button's circle. A radio button stretched by its
        // layout ignores clicks in the empty space beyond its label, where the centre might lie.
        QTest::mouseClick(landscape, Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, landscape->height() / 2));
        confirm(dialog);
    });
    TraceRecorder traces;
    ASSERT_EQ(control->PrtDlgSetup(), 1);
    EXPECT_EQ(control->PrtToolkitRecordGet()->landscape, 1);
    // Width and height must have changed places to within a fiftieth: for an old height of 5000,
    // the new width may be off by 100.
    EXPECT_NEAR(control->PrtPageWidthGet(), height, height / 50);
    EXPECT_NEAR(control->PrtPageHeightGet(), width, width / 50);
    EXPECT_EQ(traces.texts("Dlg"), (Strings{"Print Setup", "Print Validate"}));
}

TEST_F(DlgPrint, ASetUpWhosePrinterHasGoneIsSetUpAgainBeforeTheJob) {
    // This pointer leads to the control's own record, so writing the name changes the set-up
    // itself, whereas PrtRecordGet returns a copy.
    PRINT_RCD* record = control->PrtToolkitRecordGet();
    snprintf(record->printer, sizeof record->printer, "%s", "No Such Printer");
    const RecordCopy before(control->PrtRecordGet());
    // Validation only reports the missing printer with 0; the comparison after it shows that it
    // repairs nothing.
    EXPECT_EQ(DlgPrtValidate(control.get()), 0);
    EXPECT_TRUE(sameRecord(before));

    Strings kinds;
    // One act for each dialog in the order they come up. A single PrtDlgJob call has to bring up
    // both, the set-up first.
    OnDialog driver(
        std::vector<OnDialog::Act>{[&](QDialog* dialog) {
                                       kinds.push_back(dialog->windowTitle().toStdString());
                                       confirm(dialog);
                                   },
                                   [&](QDialog* dialog) {
                                       kinds.push_back(dialog->windowTitle().toStdString());
                                       confirm(dialog);
                                   }});
    ASSERT_EQ(control->PrtDlgJob(), 1);
    EXPECT_EQ(kinds, (Strings{"Page Setup", "Print"}));
    // The set-up started again from the default printer, a PDF file here.
    EXPECT_STREQ(control->PrtToolkitRecordGet()->printer, "");
    // The same check that gave 0 before the job now gives 1, so the repaired set-up was kept in
    // the control.
    EXPECT_EQ(DlgPrtValidate(control.get()), 1);
}

TEST_F(DlgPrint, WithNobodyToAnswerBothDialogsCancel) {
    const RecordCopy before(control->PrtRecordGet());
    NobodyAnswers nobody;
    EXPECT_EQ(control->PrtDlgSetup(), 0);
    EXPECT_EQ(control->PrtDlgJob(), 0);
    // One message for each dialog, in the order of the calls above.
    EXPECT_EQ(nobody.told(), (Strings{"unattended print set-up dialog \"Page Setup\" -> cancelled",
                                      "unattended print dialog \"Print\" -> cancelled"}));
    EXPECT_TRUE(sameRecord(before));
}

} // namespace
