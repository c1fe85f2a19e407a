// Toolkit attributes: what the layer knows about the screen, the style's sizes, the command line
// and the installed hooks. Window frames belong to the window manager and are unknown before a
// window shows, so frame, title and menu sizes come from the application's style.
#include <QGuiApplication>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_native_p.h"
#include "window/toolkit/xvt_print_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

int metric(QStyle::PixelMetric which) {
    return xvtApp() ? QApplication::style()->pixelMetric(which) : 0;
}

QScreen* screen() {
    return xvtApp() ? QGuiApplication::primaryScreen() : nullptr;
}

int menuHeight() {
    static int height = -1;
    if (height < 0 && xvtApp()) {
        QMenuBar bar;
        bar.addAction(QStringLiteral("File"));
        height = bar.sizeHint().height();
    }
    return height < 0 ? 0 : height;
}

} // namespace

intptr_t xvt_vobj_get_attr(WINDOW win, int32_t attr) {
    QScreen* s = screen();
    switch (attr) {
    case ATTR_BACK_COLOR:
        return xvtApp() ? static_cast<intptr_t>(xvtWindowBackground().rgb() & 0xFFFFFFu) : 0;
    case ATTR_APP_RECORD:
        return reinterpret_cast<intptr_t>(xvtAppRecord());
    case ATTR_CTL_VSCROLL_WIDTH:
    case ATTR_CTL_HSCROLL_HEIGHT:
        return metric(QStyle::PM_ScrollBarExtent);
    case ATTR_TASK_WINDOW:
        return xvtTaskWindow();
    case ATTR_SCREEN_WINDOW:
        return xvtScreenWindow();
    // The screen in the framework's pixels and at its logical resolution, whatever its device
    // pixel ratio: font points are sized at this resolution.
    case ATTR_SCREEN_HEIGHT:
        return s ? s->geometry().height() : 0;
    case ATTR_SCREEN_WIDTH:
        return s ? s->geometry().width() : 0;
    case ATTR_SCREEN_HRES:
        return s ? qRound(s->logicalDotsPerInchX()) : 0;
    case ATTR_SCREEN_VRES:
        return s ? qRound(s->logicalDotsPerInchY()) : 0;
    case ATTR_PRINTER_HEIGHT:
    case ATTR_PRINTER_WIDTH:
    case ATTR_PRINTER_HRES:
    case ATTR_PRINTER_VRES:
    case ATTR_PRINTER_PCL_RECTS:
    case ATTR_PRINTER_BANDING:
        return xvtPrintAttrGet(attr);
    case ATTR_CASCADE_HEIGHT:
    case ATTR_CASCADE_WIDTH:
        // The next window of a cascade clears the title bar and frame of the one before.
        return metric(QStyle::PM_TitleBarHeight) + metric(QStyle::PM_DefaultFrameWidth);
    case ATTR_FRAME_WIDTH:
    case ATTR_FRAME_HEIGHT:
        return metric(QStyle::PM_DefaultFrameWidth);
    case ATTR_DOCFRAME_WIDTH:
    case ATTR_DOCFRAME_HEIGHT:
        return metric(QStyle::PM_MdiSubWindowFrameWidth);
    case ATTR_DBLFRAME_WIDTH:
    case ATTR_DBLFRAME_HEIGHT:
        return 2 * metric(QStyle::PM_DefaultFrameWidth);
    case ATTR_TITLE_HEIGHT:
        return metric(QStyle::PM_TitleBarHeight);
    case ATTR_MENU_HEIGHT:
        return menuHeight();
    case ATTR_NATIVE_GRAPHIC_CONTEXT: {
        // The window's drawing surface is its backing image.
        XvtWindow* window = xvtWindowFind(win);
        QImage* surface = window ? &window->backing() : nullptr;
        return surface && !surface->isNull() ? reinterpret_cast<intptr_t>(surface) : 0;
    }
    case ATTR_NATIVE_WINDOW:
        return static_cast<intptr_t>(xvt_native_handle(win));
    case ATTR_EVENT_HOOK:
        return reinterpret_cast<intptr_t>(xvtEventHook());
    case ATTR_APP_CMD_LINE:
        return reinterpret_cast<intptr_t>(xvtCommandLine());
    case ATTR_APP_INSTANCE:
        return reinterpret_cast<intptr_t>(xvtAppInstance());
    case ATTR_CREATEWINDOW_HOOK:
        return reinterpret_cast<intptr_t>(xvtCreateWindowHook());
    default:
        return 0;
    }
}

void xvt_vobj_set_attr(WINDOW, int32_t attr, intptr_t value) {
    switch (attr) {
    case ATTR_TASK_WINDOW:
        xvtTaskWindowSet(static_cast<WINDOW>(value));
        break;
    case ATTR_EVENT_HOOK:
        xvtEventHookSet(reinterpret_cast<XVT_EVENT_HOOK>(value));
        break;
    case ATTR_CREATEWINDOW_HOOK:
        xvtCreateWindowHookSet(reinterpret_cast<XVT_CREATEWINDOW_HOOK>(value));
        break;
    case ATTR_PRINTER_PCL_RECTS:
    case ATTR_PRINTER_BANDING:
        xvtPrintAttrSet(attr, value);
        break;
    default:
        break;
    }
}

uint32_t xvt_sys_color(XVT_SYS_COLOR role) {
    const QPalette palette = QGuiApplication::palette();
    QColor colour;
    switch (role) {
    case XVT_SYS_BUTTON_FACE:
        colour = palette.color(QPalette::Active, QPalette::Button);
        break;
    case XVT_SYS_WINDOW_TEXT:
        colour = palette.color(QPalette::Active, QPalette::WindowText);
        break;
    case XVT_SYS_HIGHLIGHT_TEXT:
        colour = palette.color(QPalette::Active, QPalette::HighlightedText);
        break;
    case XVT_SYS_HIGHLIGHT:
        colour = palette.color(QPalette::Active, QPalette::Highlight);
        break;
    case XVT_SYS_GRAY_TEXT:
        colour = palette.color(QPalette::Disabled, QPalette::WindowText);
        break;
    }
    return colour.rgb() & 0xFFFFFFu;
}
