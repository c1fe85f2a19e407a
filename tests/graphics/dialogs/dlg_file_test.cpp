// The file and directory dialogs as a user meets them, on Qt's file dialog driven from the
// event loop: the filter list with its "All Files" group and its limit, where a dialog starts,
// choosing one file or several (names with blanks) and the multiple form, saving over a file,
// the directory dialog, cancelling, the bookkeeping around an open dialog, the path classes and
// the source reader that open them, and a run where nobody answers.
#include <QDir>
#include <QFileDialog>

#include <cstring>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "foundation/containers/ram_array.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "foundation/paths/file_path_list.h"
#include "foundation/source/par_source.h"
#include "graphics/dialogs/dlg_common.h"
#include "graphics/dialogs/dlg_common_p.h"
#include "support/modal_answer.h"
#include "support/nobody_answers.h"
#include "support/trace_recorder.h"
#include "task/hook/tsk_hook.h"
#include "tests/window/win_fixture.h"
#include "window/layers/win_layers.h"

namespace {

using Strings = std::vector<std::string>;

// The texts of a list of terminated texts that ends with an empty one.
Strings textsOf(const char* list, size_t size) {
    Strings texts;
    // The walk stops at an empty text or at size, so an empty list gives no texts. The size is
    // checked only where a text starts, so each text must have its own zero inside the list.
    for (size_t at = 0; at < size && list[at];) {
        texts.emplace_back(list + at);
        // One more than the length steps over the zero: after "Text Files" (10 characters) the
        // next text starts at 11.
        at += texts.back().size() + 1;
    }
    return texts;
}

// The size is passed along because the string holds zeros in its middle; a plain C string would
// end at the first one.
Strings textsOf(const std::string& list) {
    return textsOf(list.data(), list.size());
}

// For a dialog that is not Qt's file dialog the cast gives null, which is recorded as a failure.
// EXPECT is needed here because gtest's ASSERT macros only work in functions that return void.
QFileDialog* fileDialogOf(QDialog* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    EXPECT_NE(files, nullptr);
    return files;
}

class DlgFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        dir = scratch.path;
    }

    // The returned path is joined with '/' in the same way as the expected values, so tests can
    // compare it directly with what a dialog hands back.
    std::string touch(const std::string& name) {
        scratch.touch(name);
        return dir + "/" + name;
    }

    // gtest builds a new fixture object for each test, so files touched in one test do not show up
    // in the dialogs of another.
    ScratchDir scratch;
    std::string dir;
};

TEST(DlgFilter, TheListHasEveryGroupAndAllFilesAndTheFirstExtensionIsTheDefault) {
    struct Case {
        const char* filter;
        Strings texts;
        std::string extension;
    };
    // Fields come in threes. In "Designs;sch;x;Pictures;pict;" the first of each group is the
    // shown name and the second becomes the pattern "*.sch" or "*.pict", while the third ("x")
    // does not reach the list. The default extension is the second field of the first group, here
    // "sch"; without a filter it is "*".
    const Case cases[] = {
        {"Text Files;txt;txt", {"Text Files", "*.txt", "All Files", "*.*"}, "txt"},
        {nullptr, {"All Files", "*.*"}, "*"},
        {"Designs;sch;x;Pictures;pict;",
         {"Designs", "*.sch", "Pictures", "*.pict", "All Files", "*.*"},
         "sch"},
        // Two separators in a row give an empty field.
        {"Any;;", {"Any", "*.", "All Files", "*.*"}, ""},
    };
    for (const Case& c : cases) {
        DlgFilterList built;
        ASSERT_TRUE(DlgFilterBuild(c.filter, &built)) << (c.filter ? c.filter : "null");
        // textsOf stops at the first empty text, so this comparison does not see how the list
        // ends; the check of its last two characters covers that.
        EXPECT_EQ(textsOf(built.list), c.texts) << (c.filter ? c.filter : "null");
        EXPECT_EQ(built.extension, c.extension);
        // One more zero ends the list.
        EXPECT_EQ(built.list.substr(built.list.size() - 2), std::string(2, '\0'));
    }
}

TEST(DlgFilter, ACombinedTextOver127CharactersOrAListOver128BytesIsRefused) {
    // With ";All Files;*;" (13 characters) a filter of 114 characters just fits.
    const std::string fits = "Long;" + std::string(109, 'x');
    DlgFilterList built;
    EXPECT_TRUE(DlgFilterBuild(fits.c_str(), &built));
    // "Long;" and 109 letters make 114 characters, and 13 more reach exactly 127. The added "y"
    // makes 128, the first length refused.
    EXPECT_FALSE(DlgFilterBuild((fits + "y").c_str(), &built));
    // Groups with empty third fields make a list longer than their text.
    std::string groups;
    // Each group takes 5 characters of filter but 6 bytes of list: "a" and "*.b" with a zero after
    // each. The 22 groups alone therefore need 132 bytes, over 128.
    for (int i = 0; i < 22; ++i)
        groups += "a;b;;";
    // The text added behind the filter begins with its own separator, so the last one is dropped
    // here. That leaves 109 characters, and 109 + 13 = 122 stays under the text limit, so only the
    // list limit can cause the refusal.
    groups.pop_back();
    ASSERT_LE(groups.size() + 13, 127u);
    EXPECT_FALSE(DlgFilterBuild(groups.c_str(), &built));
}

TEST(DlgStartSplit, TheDirectoryIsUpToTheLastSlashAndANameOrAPatternFollows) {
    struct Case {
        const char* path;
        const char* directory;
        const char* file;
    };
    // A path that ends in a slash, or whose last part starts with a dot, counts as having no file
    // name, so the pattern "*.txt" is built from the extension: "/data/.hidden" gives "/data" and
    // "*.txt". The slash is cut from the directory except for the root, which stays "/". A
    // backslash separates too.
    const Case cases[] = {
        {"/data/", "/data", "*.txt"},
        {".txt", "", "*.txt"},
        {"/data/report.txt", "/data", "report.txt"},
        {"/data/.hidden", "/data", "*.txt"},
        {"report.txt", "", "report.txt"},
        {"/x.txt", "/", "x.txt"},
        {"C:\\data\\r.txt", "C:\\data", "r.txt"},
        {nullptr, "", "*.txt"},
    };
    for (const Case& c : cases) {
        const DlgStart start = DlgStartSplit(c.path, "txt");
        EXPECT_EQ(start.directory, c.directory) << (c.path ? c.path : "null");
        EXPECT_EQ(start.file, c.file) << (c.path ? c.path : "null");
    }
    // "*" is the extension that DlgFilterBuild gives for a null filter, so such a dialog starts
    // with a pattern that fits its "All Files" group.
    EXPECT_EQ(DlgStartSplit("/data/", "*").file, "*.*");
}

TEST_F(DlgFile, OpeningOneFileGivesItsPathWhileTheOtherWindowsWaitDisabled) {
    const std::string chosen = touch("a b.txt");
    touch("other.doc");
    ProbeWindow document;
    ASSERT_EQ(document.WinCreateRes(resSentinel), eWinWindowCreated);
    document.WinShow();
    // The idle pass is on beforehand, so a 0 read while the dialog is open comes from the dialog
    // and not from the starting state.
    ASSERT_EQ(TskIdleGet(), 1);

    // The buffer goes in as the start directory, with a final slash and no file name, and comes
    // back holding the chosen path.
    char path[256];
    snprintf(path, sizeof path, "%s/", dir.c_str());
    QStringList filters;
    QString shownDir;
    QString title;
    QPoint place;
    QSize size;
    // The starting values of idle, open and documentEnabled differ from what is expected later, so
    // the checks fail if the action never ran.
    short idle = -1;
    HWND open = 0;
    short documentEnabled = -1;
    // The driver must exist before the dialog call, which blocks: its timer fires from the
    // dialog's own event loop. The state is copied out here because it is undone by the time
    // DlgFileOpen returns.
    OnDialog driver([&](QDialog* dialog) {
        QFileDialog* files = fileDialogOf(dialog);
        filters = files->nameFilters();
        shownDir = files->directory().absolutePath();
        title = files->windowTitle();
        // The frame geometry includes the title bar and borders, and the centring is computed for
        // that outer size.
        place = files->frameGeometry().topLeft();
        size = files->frameGeometry().size();
        idle = TskIdleGet();
        open = WinCommonDialogGet();
        documentEnabled = xvt_vobj_is_enabled(document.WinXvtGet());
        fileNameType(dialog, "a b.txt");
        confirm(dialog);
    });
    TraceRecorder traces;
    ASSERT_EQ(DlgFileOpen(path, "Open Design", "Text Files;txt;txt"), 1);
    EXPECT_EQ(std::string(path), chosen);

    EXPECT_EQ(title, "Open Design");
    EXPECT_EQ(filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
    EXPECT_EQ(shownDir, QDir(QString::fromStdString(dir)).absolutePath());
    // A confirmed dialog leaves only its opening line; a cancelled one adds a second.
    EXPECT_EQ(traces.texts("Dlg"), (Strings{"File Open"}));
    // While it was open: no idle pass, the dialog blocked the other windows, centred on the
    // screen.
    EXPECT_EQ(idle, 0);
    EXPECT_NE(open, 0u);
    EXPECT_EQ(documentEnabled, 0);
    const int screenWidth = static_cast<int>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH));
    const int screenHeight = static_cast<int>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT));
    // Integer division drops the half pixel: on a screen 800 wide, a dialog 601 wide starts at 199
    // / 2 = 99.
    EXPECT_EQ(place, QPoint((screenWidth - size.width()) / 2, (screenHeight - size.height()) / 2));
    // Closed, all that is undone.
    EXPECT_EQ(TskIdleGet(), 1);
    EXPECT_EQ(WinCommonDialogGet(), 0u);
    EXPECT_EQ(xvt_vobj_is_enabled(document.WinXvtGet()), 1);
}

TEST_F(DlgFile, ADialogOpenedDuringAModalWaitLeavesTheIdlePassOffUntilTheWaitEnds) {
    ProbeWindow modal(nullptr, eWinLayerModal);
    ASSERT_EQ(modal.WinCreateRes(resSentinel), eWinWindowCreated);
    modal.WinShow();
    short result = -1;
    short idleAfterDialog = -1;
    OnDialog driver([&](QDialog* dialog) { cancel(dialog); });
    // The timer cannot fire until WinModalWait runs the event loop, so the file dialog opens
    // nested inside the modal wait.
    QTimer::singleShot(0, [&] {
        char path[256] = "/";
        result = DlgFileOpen(path, "Open", nullptr);
        // Read after the dialog has closed but before the wait ends, the moment when the dialog
        // could wrongly switch the idle pass back on.
        idleAfterDialog = TskIdleGet();
        // This ends the wait; without it WinModalWait below would not return.
        modal.WinModalExit();
    });
    modal.WinModalWait();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(idleAfterDialog, 0);
    EXPECT_EQ(TskIdleGet(), 1);
}

TEST_F(DlgFile, ACancelledDialogLeavesThePathAndTellsWhy) {
    // The file has to exist so that the dialog can select it from the start path.
    touch("a.txt");
    char path[256];
    snprintf(path, sizeof path, "%s/a.txt", dir.c_str());
    // A copy is taken because the dialog call gets the buffer itself and could write to it.
    const std::string before = path;
    QString selected;
    OnDialog driver([&](QDialog* dialog) {
        // The start file is chosen already.
        selected = fileDialogOf(dialog)->selectedFiles().value(0);
        cancel(dialog);
    });
    TraceRecorder traces;
    EXPECT_EQ(DlgFileOpen(path, "Open", nullptr), 0);
    EXPECT_EQ(std::string(path), before);
    EXPECT_EQ(selected.toStdString(), before);
    EXPECT_EQ(traces.texts("Dlg"), (Strings{"File Open", "... cancelled"}));
    EXPECT_EQ(TskIdleGet(), 1);
}

TEST_F(DlgFile, AFilterOverTheLimitShowsNoDialog) {
    char path[256] = "/data/";
    TraceRecorder traces;
    // 115 characters and the 13 added ones make 128, one over the limit. No driver is set up, as
    // the refusal comes before a dialog is opened; the traces accordingly lack a "File Open".
    EXPECT_EQ(DlgFileOpen(path, "Open", std::string(115, 'x').c_str()), 0);
    EXPECT_EQ(DlgFileSaveAs(path, "Save", std::string(115, 'x').c_str()), 0);
    char buffer[100] = "";
    EXPECT_EQ(
        DlgFileOpenMultiple(path, buffer, sizeof buffer, "Open", std::string(200, 'x').c_str()), 0);
    EXPECT_STREQ(path, "/data/");
    EXPECT_EQ(traces.texts("Dlg"),
              (Strings{"... filter too long", "... filter too long", "... filter too long"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DlgFile, SeveralFilesComeAsTheDirectoryAndTheirNamesAndOneFileInTheSameForm) {
    touch("a b.txt");
    touch("c d.txt");
    touch("e.txt");
    char start[256];
    snprintf(start, sizeof start, "%s/", dir.c_str());

    char buffer[1000];
    // The filler makes a missing final zero visible: textsOf would run on into the z's and return
    // an extra text.
    memset(buffer, 'z', sizeof buffer);
    {
        // The inner scope ends the driver before the next one starts, and its destructor reports a
        // dialog that did not come up.
        OnDialog driver([&](QDialog* dialog) {
            EXPECT_EQ(fileDialogOf(dialog)->fileMode(), QFileDialog::ExistingFiles);
            // The quotes keep names with blanks whole; the blank between the quoted names
            // separates them.
            fileNameType(dialog, "\"a b.txt\" \"c d.txt\"");
            confirm(dialog);
        });
        ASSERT_EQ(DlgFileOpenMultiple(start, buffer, sizeof buffer, "Open", "Text;txt;"), 1);
    }
    EXPECT_EQ(textsOf(buffer, sizeof buffer), (Strings{dir, "a b.txt", "c d.txt"}));

    // One file is rewritten into the same form; its directory keeps its final '/'.
    {
        OnDialog driver([&](QDialog* dialog) {
            fileNameType(dialog, "e.txt");
            confirm(dialog);
        });
        ASSERT_EQ(DlgFileOpenMultiple(start, buffer, sizeof buffer, "Open", nullptr), 1);
    }
    // The zeros are added as counted strings because a literal with a zero inside would be cut off
    // there when converted to std::string.
    const std::string single = dir + "/" + std::string(1, '\0') + "e.txt" + std::string(2, '\0');
    EXPECT_EQ(std::string(buffer, single.size()), single);

    // A buffer that only just holds the path of one file holds its multiple form too.
    const size_t exact = dir.size() + strlen("/e.txt") + 3;
    std::vector<char> tight(exact, 'z');
    {
        OnDialog driver([&](QDialog* dialog) {
            fileNameType(dialog, "e.txt");
            confirm(dialog);
        });
        ASSERT_EQ(
            DlgFileOpenMultiple(start, tight.data(), static_cast<short>(exact), "Open", nullptr),
            1);
    }
    EXPECT_EQ(std::string(tight.data(), exact), single);
    // One byte less does not hold it: the dialog fails instead of writing past the buffer.
    std::vector<char> small(exact, 'z');
    {
        OnDialog driver([&](QDialog* dialog) {
            fileNameType(dialog, "e.txt");
            confirm(dialog);
        });
        TraceRecorder traces;
        // The buffer really has exact bytes but is announced as one shorter, so its last byte
        // serves as a guard that can be checked afterwards.
        EXPECT_EQ(DlgFileOpenMultiple(start, small.data(), static_cast<short>(exact - 1), "Open",
                                      nullptr),
                  0);
        EXPECT_EQ(traces.texts("Dlg").back(), "... Windows Error 0x3003: BUFFERTOOSMALL");
    }
    EXPECT_EQ(small.back(), 'z');
}

TEST_F(DlgFile, TheFileListTakesTheChosenFilesInOrder) {
    touch("one file.txt");
    touch("two.txt");
    FilePath start;
    ASSERT_EQ(start.FileStringSet((dir + "/one file.txt").c_str()), 1);
    FilePathList list;
    // Without a start path the list returns 0 and shows no dialog, which is why this call can
    // stand before the driver.
    EXPECT_EQ(list.FileDialogOpen(nullptr, "Open", nullptr), 0);
    OnDialog driver([&](QDialog* dialog) {
        // The names are typed against alphabetical order, so a sorted result would be told apart
        // from the typed order.
        fileNameType(dialog, "\"two.txt\" \"one file.txt\"");
        confirm(dialog);
    });
    ASSERT_EQ(list.FileDialogOpen(&start, "Open", nullptr), 1);
    Strings chosen;
    // FileFirst puts the walk at the start; FileNext then gives one file per call and null after
    // the last.
    list.FileFirst();
    while (FilePath* file = list.FileNext())
        chosen.emplace_back(file->FileStringGet());
    // Qt's dialog gives the names as they were typed.
    EXPECT_EQ(chosen, (Strings{dir + "/two.txt", dir + "/one file.txt"}));
}

TEST_F(DlgFile, SavingAsksBeforeAnExistingFileIsReplaced) {
    const std::string existing = touch("kept.sch");
    FilePath file;
    ASSERT_EQ(file.FileStringSet((dir + "/x.sch").c_str()), 1);

    // A new name is taken as it is.
    {
        OnDialog driver([&](QDialog* dialog) {
            EXPECT_EQ(fileDialogOf(dialog)->acceptMode(), QFileDialog::AcceptSave);
            fileNameType(dialog, "new design.sch");
            confirm(dialog);
        });
        ASSERT_EQ(file.FileDialogSaveAs("Save Design", "Designs;sch;sch"), 1);
    }
    EXPECT_EQ(std::string(file.FileStringGet()), dir + "/new design.sch");

    // An existing one only when the user agrees to replace it.
    ModalAnswer replace("Yes");
    {
        // The question about replacing the file is left to ModalAnswer: this driver has a single
        // action, and the file dialog has used it up by then.
        OnDialog driver([&](QDialog* dialog) {
            fileNameType(dialog, "kept.sch");
            confirm(dialog);
        });
        ASSERT_EQ(file.FileDialogSaveAs("Save Design", "Designs;sch;sch"), 1);
    }
    // This proves that the question was asked; the path alone would look the same if the file had
    // been accepted silently.
    EXPECT_TRUE(replace.done());
    EXPECT_EQ(std::string(file.FileStringGet()), existing);
}

TEST_F(DlgFile, TheDirectoryDialogGivesTheDirectoryItShowsWithoutAFile) {
    ASSERT_TRUE(QDir(QString::fromStdString(dir)).mkdir("sub dir"));
    DirPath directory;
    ASSERT_EQ(directory.DirStringSet(dir.c_str()), 1);
    OnDialog driver([&](QDialog* dialog) {
        QFileDialog* files = fileDialogOf(dialog);
        EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(files->windowTitle(), "Where to?");
        // The dialog is moved into the directory and no name is typed, so confirming has only the
        // shown directory to return.
        files->setDirectory(QString::fromStdString(dir + "/sub dir"));
        confirm(dialog);
    });
    TraceRecorder traces;
    ASSERT_EQ(directory.DirDialogOpen("Where to?"), 1);
    EXPECT_EQ(std::string(directory.DirStringGet()), dir + "/sub dir");
    EXPECT_EQ(traces.texts("Dlg"), (Strings{"Dir Open"}));
}

TEST_F(DlgFile, ADirectoryTooLongForTheCallersRoomFailsTheDialog) {
    std::string deep = dir;
    // Each round adds 21 characters until the length reaches DlgDirSize, where the path can no
    // longer fit together with its final zero. Short parts keep the single directory names within
    // the file system's limit.
    while (deep.size() < DlgDirSize)
        deep += "/" + std::string(20, 'd');
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(deep)));
    char room[DlgDirSize + 8];
    memset(room, 'z', sizeof room);
    // snprintf writes at most DlgDirSize bytes, so the 8 extra ones keep their 'z' and show a
    // write past the caller's room.
    snprintf(room, DlgDirSize, "%s", dir.c_str());
    OnDialog driver([&](QDialog* dialog) {
        fileDialogOf(dialog)->setDirectory(QString::fromStdString(deep));
        confirm(dialog);
    });
    TraceRecorder traces;
    EXPECT_EQ(DlgDirOpen(room, "Where to?"), 0);
    EXPECT_EQ(std::string(room), dir);
    EXPECT_EQ(room[DlgDirSize], 'z');
    EXPECT_EQ(traces.texts("Dlg").back(), "... Windows Error 0x3003: BUFFERTOOSMALL");
}

TEST_F(DlgFile, TheSourceReaderAsksForAFileWithoutAName) {
    const std::string text = touch("statements.txt");
    FilePath unnamed;
    // Only the directory is set, so ParOpen has to ask for the file and starts its dialog there.
    ASSERT_EQ(unnamed.FileDirGet()->DirStringSet(dir.c_str()), 1);
    ParSource reader(nullptr);
    QStringList filters;
    {
        OnDialog driver([&](QDialog* dialog) {
            filters = fileDialogOf(dialog)->nameFilters();
            fileNameType(dialog, "statements.txt");
            confirm(dialog);
        });
        ASSERT_EQ(reader.ParOpen(&unnamed, 0, nullptr, ParModeStatement, 0, 0), 0);
    }
    EXPECT_EQ(filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
    // The choice is written back into the caller's FilePath.
    EXPECT_EQ(std::string(unnamed.FileStringGet()), text);
    // A current character is there without a further call, so ParOpen has already read from the
    // file.
    EXPECT_EQ(reader.ParCharCurrent(), 'x');

    // Cancelled, the reader stays closed.
    OnDialog driver([&](QDialog* dialog) { cancel(dialog); });
    // The path has had a name since the first open, yet with 1 as the second argument a dialog
    // still comes up; the driver would fail the test otherwise.
    EXPECT_EQ(reader.ParOpen(&unnamed, 1, nullptr, ParModeStatement, 0, 0), -1);
    EXPECT_EQ(reader.ParFileEnd(), 1);
}

TEST_F(DlgFile, WithNobodyToAnswerEveryDialogTellsItsTitleAndCancels) {
    char path[256] = "/data/a.txt";
    char buffer[64] = "";
    char directory[128] = "/data";
    NobodyAnswers nobody;
    EXPECT_EQ(DlgFileOpen(path, "Open Design", nullptr), 0);
    EXPECT_EQ(DlgFileSaveAs(path, "New Design", nullptr), 0);
    EXPECT_EQ(DlgFileOpenMultiple(path, buffer, sizeof buffer, "Open Several", nullptr), 0);
    EXPECT_EQ(DlgDirOpen(directory, "Where to?"), 0);
    EXPECT_STREQ(path, "/data/a.txt");
    EXPECT_STREQ(directory, "/data");
    // The calls need no driver because they return by themselves, and the messages stand in the
    // order of the calls.
    EXPECT_EQ(nobody.told(), (Strings{"unattended open dialog \"Open Design\" -> cancelled",
                                      "unattended save dialog \"New Design\" -> cancelled",
                                      "unattended open dialog \"Open Several\" -> cancelled",
                                      "unattended directory dialog \"Where to?\" -> cancelled"}));
    // The unattended way out must also leave the idle pass on, as a closed dialog does.
    EXPECT_EQ(TskIdleGet(), 1);
}

} // namespace
