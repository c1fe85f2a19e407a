// A window deleted while it captures: the capture ends with it and what the capture made goes
// too, whether the window was still on the screen or already destroyed by a delayed deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/bit_bitmap.h"
#include "picture/pic_picture.h"
#include "support/trace_recorder.h"
#include "support/window_probe.h"
#include "tests/window/win_fixture.h"
#include "window/toolkit/xvt_draw.h"

namespace {

enum Capture { picture = 1, bitmap = 2, both = 3 };

struct Case {
    const char* name;
    int captures;
    bool destroyedFirst; // the toolkit window went with a delayed deletion before the delete
};

class CaptureDelete : public testing::TestWithParam<Case> {};

// Draws a rectangle and a text, into whatever the window captures.
void draw(WinWindow& window) {
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.brushType = eWinBrushFore;
    window.WinToolSet(&tool);
    LRCT box{0, 0, 280, 420};
    window.WinDrawRect(&box);
    window.WinDrawText(LPNT{200, 10}, "captured", -1);
}

TEST_P(CaptureDelete, TheCaptureEndsAndItsPictureAndPixmapGoWithTheWindow) {
    const Case c = GetParam();
    const size_t windowsBefore = WindowProbe::windowCount();
    auto* window =
        new WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff);
    ASSERT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
    window->WinTitleSet("Canvas");
    const std::string number = std::to_string(window->WinNumber());
    LRCT place{1400, 1400, 1400 + 100 * 14, 1400 + 200 * 14};
    window->WinMove(&place);
    window->WinShow();

    WINDOW pixmap = NULL_WIN;
    LRCT area{0, 0, 50 * 14, 100 * 14};
    if (c.captures & bitmap) {
        ASSERT_EQ(1, window->WinBitmapCaptureStart(&area));
        pixmap = window->WinXvtGet();
    }
    if (c.captures & picture)
        ASSERT_EQ(1, window->WinPictureCaptureStart(&area));
    draw(*window);
    ASSERT_EQ(windowsBefore + 1 + (pixmap != NULL_WIN ? 1 : 0), WindowProbe::windowCount());

    TraceRecorder traces;
    if (c.destroyedFirst) {
        window->WinDelayedDelete();
        WinDelayedDeleteSweep();
    } else {
        delete window;
    }

    // Nothing the window or its capture made is left.
    EXPECT_EQ(windowsBefore, WindowProbe::windowCount());
    if (pixmap != NULL_WIN) {
        RCT client{};
        EXPECT_EQ(nullptr, xvt_vobj_get_client_rect(pixmap, &client));
    }
    std::vector<std::string> stops;
    if (c.captures & picture)
        stops.push_back("Picture Cap Stop(" + number + ") 'Canvas'");
    if (c.captures & bitmap)
        stops.push_back("Bitmap Cap Stop(" + number + ") 'Canvas'");
    std::vector<std::string> seen;
    for (const std::string& text : traces.texts("Win"))
        if (text.find("Cap Stop") != std::string::npos)
            seen.push_back(text);
    EXPECT_EQ(stops, seen);
}

const Case cases[] = {
    {"Picture", picture, false},
    {"Bitmap", bitmap, false},
    {"Both", both, false},
    {"PictureAfterDelayedDelete", picture, true},
    {"BitmapAfterDelayedDelete", bitmap, true},
    {"BothAfterDelayedDelete", both, true},
};

INSTANTIATE_TEST_SUITE_P(Captures, CaptureDelete, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
