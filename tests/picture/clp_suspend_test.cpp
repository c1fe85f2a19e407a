// The application's moves between background and foreground as the native hook hears them: a
// suspend adds the bitmap rendering of a picture the program put, a resume makes the default
// print record again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "picture/clp_clipboard.h"
#include "picture/pic_picture.h"
#include "picture/prt_control.h"
#include "support/trace_recorder.h"
#include "tests/window/layers/layer_fixture.h"

namespace {

class ClpSuspend : public LayerTest {
protected:
    void activate(WinWindow* task, unsigned active) {
        long result = 0;
        TskEventHook(native(task), NM_ACTIVATEAPP, active, 0, &result);
    }
};

TEST_F(ClpSuspend, ASuspendConvertsThePictureAndAResumeRenewsThePrinterRecord) {
    ProbeWindow* task = make(eWinLayerDocument);
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, task->WinXvtGet());
    LRCT frame{0, 0, 280, 420};
    ASSERT_EQ(1, task->WinPictureCaptureStart(&frame));
    LRCT box{14, 14, 140, 280};
    task->WinDrawRect(&box);
    std::unique_ptr<PicPicture> picture(task->WinPictureCaptureStop());
    ASSERT_NE(nullptr, picture);
    ASSERT_EQ(1, ClpOpen(1));
    ASSERT_EQ(1, ClpPicturePut(picture.get()));
    ClpClose();
    ASSERT_EQ(0, ClpFormatAvailable("BitM"));

    setenv("ZELKOR_PRINTER", "", 1);
    int32_t size = 0;
    PRINT_RCD* record = PrtDefaultRecordGet(&size);
    ASSERT_NE(nullptr, record);
    record->resolution = 123;

    TraceRecorder traces;
    activate(task, 0);
    ASSERT_EQ(1, TskIsSuspended());
    const std::vector<std::string> lines = traces.texts("Clp");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("App Suspend Clipboard Conversion", lines.front());
    EXPECT_EQ(1, ClpFormatAvailable("BitM"));
    EXPECT_EQ(1, ClpFormatAvailable("Pict"));
    // The record stays while the application is away; it is made again on its return.
    EXPECT_EQ(123, PrtDefaultRecordGet(&size)->resolution);
    activate(task, 1);
    EXPECT_EQ(0, TskIsSuspended());
    EXPECT_EQ(600, PrtDefaultRecordGet(&size)->resolution);
    PrtExit();
}

} // namespace
