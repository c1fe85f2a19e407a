// File > Open Design... and New Design... of the task window when no "Drawing" module is there
// to ask: the task window shows the open or the save dialog itself and hands the chosen design
// to every module, as a file dropped on a window would be.
#include <QFileDialog>

#include <string>
#include <vector>

#include "dialog_driver.h"
#include "tests/task/window/task_window_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// A module that records the files handed to it.
class DesignModule : public ShellModule {
public:
    explicit DesignModule(const char* name) : ShellModule(name, 1) {}
    void TskInitFile(FilePath* file) override { files.emplace_back(file->FileStringGet()); }
    Strings files;
};

class DesignCommands : public TaskWindowTest {
protected:
    DesignModule* designModule(const char* name) {
        auto* made = new DesignModule(name);
        modules.push_back(made);
        return made;
    }
};

TEST_F(DesignCommands, OpenDesignHandsTheChosenDesignToEveryModule) {
    ScratchDir designs;
    designs.touch("my design.sch");
    DesignModule* first = designModule("Schematic");
    DesignModule* second = designModule("Netlist");

    QString title;
    OnDialog driver([&](QDialog* dialog) {
        title = dialog->windowTitle();
        fileNameType(dialog, QString::fromStdString(designs.path + "/my design.sch"));
        confirm(dialog);
    });
    command(1103);
    EXPECT_EQ(title, "Open Design");
    EXPECT_EQ(first->files, (Strings{designs.path + "/my design.sch"}));
    EXPECT_EQ(second->files, first->files);
    EXPECT_TRUE(first->hits.empty());
}

TEST_F(DesignCommands, NewDesignNamesAFileThatNeedNotExistYet) {
    ScratchDir designs;
    DesignModule* module = designModule("Schematic");
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    OnDialog driver([&](QDialog* dialog) {
        mode = qobject_cast<QFileDialog*>(dialog)->acceptMode();
        EXPECT_EQ(dialog->windowTitle(), "New Design");
        fileNameType(dialog, QString::fromStdString(designs.path + "/fresh design.sch"));
        confirm(dialog);
    });
    command(1102);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(module->files, (Strings{designs.path + "/fresh design.sch"}));
}

TEST_F(DesignCommands, ACancelledDialogHandsNothingOver) {
    DesignModule* module = designModule("Schematic");
    OnDialog driver([&](QDialog* dialog) { cancel(dialog); });
    command(1103);
    EXPECT_TRUE(driver.seen());
    EXPECT_TRUE(module->files.empty());
}

} // namespace
