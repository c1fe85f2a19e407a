/*
 * Checks the numbered attributes that the toolkit answers: screen and decoration sizes, the
 * built-in screen and task windows, the hooks and the application's own data. Values that belong
 * to the application and not to one window are read through attr, which passes NULL_WIN. Answers
 * arrive as intptr_t, and the tests cast them to a window or a pointer where needed. Stored
 * attributes outlast a test, so those that change the task window or the hooks leave them reset at
 * the end.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "window/toolkit/xvt.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

void ensureApp() {
    ASSERT_EQ(1, xvt_app_create(1, arguments));
}

intptr_t attr(int32_t number) {
    return xvt_vobj_get_attr(NULL_WIN, number);
}

// The tests compare only the addresses of this function and createHook; they never call either
// directly.
short hook(HWND, unsigned, unsigned, unsigned long, long*) {
    return 1;
}
HWND createHook(uint32_t*, const char**, const char**, uint32_t*, int32_t*, int32_t*, int32_t*,
                int32_t*, HWND*, uintptr_t*, HINSTANCE*, void**) {
    return 0;
}

} // namespace

TEST(XvtAttr, ScreenAnswersFromThePrimaryScreen) {
    ensureApp();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_GT(attr(ATTR_SCREEN_HEIGHT), 0);
    EXPECT_GT(attr(ATTR_SCREEN_WIDTH), 0);
    EXPECT_EQ(screen.height(), attr(ATTR_SCREEN_HEIGHT));
    EXPECT_EQ(screen.width(), attr(ATTR_SCREEN_WIDTH));
    // Qt reports the resolution as a floating-point number while the attribute is whole, so the
    // expected value is rounded: 95.6 would have to answer 96.
    EXPECT_EQ(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()),
              attr(ATTR_SCREEN_HRES));
    EXPECT_GT(attr(ATTR_SCREEN_VRES), 0);
}

// The sizes depend on the platform and style, so only ranges are checked. A frame may be 0 wide,
// but titles, menus, scroll bars and cascade steps must take up some space.
TEST(XvtAttr, FrameTitleMenuAndScrollBarSizesAreSensible) {
    ensureApp();
    for (int32_t number : {ATTR_FRAME_WIDTH, ATTR_FRAME_HEIGHT, ATTR_DOCFRAME_WIDTH,
                           ATTR_DOCFRAME_HEIGHT, ATTR_DBLFRAME_WIDTH, ATTR_DBLFRAME_HEIGHT}) {
        EXPECT_GE(attr(number), 0) << number;
        EXPECT_LT(attr(number), 50) << number;
    }
    for (int32_t number : {ATTR_TITLE_HEIGHT, ATTR_MENU_HEIGHT, ATTR_CTL_VSCROLL_WIDTH,
                           ATTR_CTL_HSCROLL_HEIGHT, ATTR_CASCADE_HEIGHT, ATTR_CASCADE_WIDTH}) {
        EXPECT_GT(attr(number), 0) << number;
        EXPECT_LT(attr(number), 100) << number;
    }
    // A cascade step at least as high as a title keeps the title of the window behind in view.
    EXPECT_GE(attr(ATTR_CASCADE_HEIGHT), attr(ATTR_TITLE_HEIGHT));
}

TEST(XvtAttr, ScreenAndTaskWindowsAreToolkitWindows) {
    ensureApp();
    const WINDOW screen = static_cast<WINDOW>(attr(ATTR_SCREEN_WINDOW));
    const WINDOW task = static_cast<WINDOW>(attr(ATTR_TASK_WINDOW));
    EXPECT_EQ(W_SCREEN, xvt_vobj_get_type(screen));
    EXPECT_EQ(W_TASK, xvt_vobj_get_type(task));
    EXPECT_NE(0u, xvt_native_handle(screen));
    EXPECT_NE(0u, xvt_native_handle(task));
    EXPECT_NE(xvt_native_handle(screen), xvt_native_handle(task));
    // Asked of the window itself, the attribute must agree with xvt_native_handle.
    EXPECT_EQ(static_cast<intptr_t>(xvt_native_handle(screen)),
              xvt_vobj_get_attr(screen, ATTR_NATIVE_WINDOW));
    // Neither can be destroyed.
    xvt_vobj_destroy(screen);
    xvt_vobj_destroy(task);
    EXPECT_EQ(1, xvt_vobj_is_valid(screen));
    EXPECT_EQ(1, xvt_vobj_is_valid(task));
}

TEST(XvtAttr, SettingTheTaskWindowStoresItAndNullRestoresTheLayersOwn) {
    ensureApp();
    // The layer's own window is noted before anything is stored, as both ways back are compared
    // with it.
    const WINDOW own = static_cast<WINDOW>(attr(ATTR_TASK_WINDOW));
    const RCT rect = {10, 10, 40, 80};
    const WINDOW win =
        xvt_win_create(W_DOC, &rect, "Task", 0, own, WSF_INVISIBLE, EM_ALL, nullptr, 0);
    ASSERT_NE(NULL_WIN, win);
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, win);
    EXPECT_EQ(win, attr(ATTR_TASK_WINDOW));
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, NULL_WIN);
    EXPECT_EQ(own, attr(ATTR_TASK_WINDOW));
    // A destroyed task window leaves the layer's own in its place.
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, win);
    // The window is destroyed while it is still the stored task window, so the toolkit has to drop
    // it; otherwise the attribute would go on naming a window that is gone.
    xvt_vobj_destroy(win);
    EXPECT_EQ(own, attr(ATTR_TASK_WINDOW));
}

TEST(XvtAttr, HooksAreStoredAndAnswered) {
    ensureApp();
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(&hook));
    xvt_vobj_set_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK, reinterpret_cast<intptr_t>(&createHook));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&hook), attr(ATTR_EVENT_HOOK));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&createHook), attr(ATTR_CREATEWINDOW_HOOK));
    // Both hooks are cleared again so that windows created by later tests do not meet a creation
    // hook that answers 0.
    xvt_vobj_set_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK, 0);
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
    EXPECT_EQ(0, attr(ATTR_EVENT_HOOK));
    EXPECT_EQ(0, attr(ATTR_CREATEWINDOW_HOOK));
}

TEST(XvtAttr, ApplicationRecordInstanceAndBackground) {
    ensureApp();
    const auto* record = reinterpret_cast<const s_app_record*>(attr(ATTR_APP_RECORD));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(QCoreApplication::applicationFilePath().toStdString(), record->program);
    EXPECT_EQ('/', record->program[0]);
    EXPECT_NE(0, attr(ATTR_APP_INSTANCE));
    // Bits above the low 24 must be clear: 0xC0C0C0 passes, while the same colour with an alpha
    // byte, 0xFFC0C0C0, fails.
    EXPECT_EQ(0, attr(ATTR_BACK_COLOR) & ~intptr_t(0xFFFFFF));
    // An unknown number answers 0, the same as a hook that is not set, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(0, attr(12345));
}
