// The printer-lines mode from the older key alone. The mode is read once per process, so this
// program holds the one case that needs a settings file without "ScalePrinterLines".
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "graphics/coords/win_coord_frame.h"
#include "tests/foundation/paths/scratch_dir.h"

TEST(WinPrinterLines, TheOlderKeyIsReadWhenTheNewOneIsAbsent) {
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    ASSERT_EQ(DirInit(), 1);
    DirStandardSet(eDirExecutable, scratch.path.c_str());
    std::ofstream(scratch.path + "/zk.ini") << "[System]\nPrinterScaleLines = all\n";
    ASSERT_EQ(IniInit(), 1);

    EXPECT_EQ(WinPrinterLinesMode(), eWinPrinterLinesAll);

    // 300 dots per inch at 1:1: a 1-pixel pen prints (300 + 36) / 72 = 4 dots.
    WinCoordFrame printer;
    WinFrameDerivePrinter(&printer, 300, 300);
    EXPECT_EQ(WinFramePenWidth(printer, 1, 1, WinPrinterLinesMode(), 300), 4);

    IniExit();
    DirExit();
}
