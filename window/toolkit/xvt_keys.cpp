// Key state: the modifiers come from Qt, every other key from the key presses and releases
// delivered to the layer's windows while the application has the keyboard.
#include "window/toolkit/xvt_keys_p.h"

#include <QGuiApplication>

#include <set>

#include "window/toolkit/xvt.h"

namespace {

std::set<int>& down() {
    static std::set<int>* keys = new std::set<int>;
    return *keys;
}

bool isDown(int key) {
    return down().count(key) != 0;
}

bool modifierDown(Qt::KeyboardModifier modifier, int key) {
    return (QGuiApplication::queryKeyboardModifiers() & modifier) || isDown(key);
}

// The Qt key of a virtual-key code; 0 for codes without one.
int qtKey(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code; // Qt numbers digits and letters as the virtual-key codes do
    if (code >= 0x70 && code <= 0x87)
        return Qt::Key_F1 + (code - 0x70);
    switch (code) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0C:
        return Qt::Key_Clear;
    case 0x0D:
        return Qt::Key_Return;
    case 0x13:
        return Qt::Key_Pause;
    case 0x14:
        return Qt::Key_CapsLock;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x21:
        return Qt::Key_PageUp;
    case 0x22:
        return Qt::Key_PageDown;
    case 0x23:
        return Qt::Key_End;
    case 0x24:
        return Qt::Key_Home;
    case 0x25:
        return Qt::Key_Left;
    case 0x26:
        return Qt::Key_Up;
    case 0x27:
        return Qt::Key_Right;
    case 0x28:
        return Qt::Key_Down;
    case 0x2C:
        return Qt::Key_Print;
    case 0x2D:
        return Qt::Key_Insert;
    case 0x2E:
        return Qt::Key_Delete;
    case 0x90:
        return Qt::Key_NumLock;
    case 0x91:
        return Qt::Key_ScrollLock;
    default:
        return 0;
    }
}

} // namespace

void xvtKeysSeen(const QKeyEvent* event, bool pressed) {
    if (event->isAutoRepeat())
        return;
    // Shift with Tab arrives as the back tab: it is the Tab key all the same.
    const int key = event->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : event->key();
    if (key == 0 || key == Qt::Key_unknown)
        return;
    if (pressed)
        down().insert(key);
    else
        down().erase(key);
}

void xvtKeysForget() {
    down().clear();
}

short xvt_key_is_down(short key) {
    if (!QGuiApplication::instance())
        return 0;
    bool result = false;
    switch (key) {
    case 0:
    case 0x10:
    case 0xA0:
    case 0xA1:
        result = modifierDown(Qt::ShiftModifier, Qt::Key_Shift);
        break;
    case 1:
    case 0x11:
    case 0xA2:
    case 0xA3:
        result = modifierDown(Qt::ControlModifier, Qt::Key_Control);
        break;
    case 0x12:
    case 0xA4:
    case 0xA5:
        result = modifierDown(Qt::AltModifier, Qt::Key_Alt);
        break;
    case 2:
        result = isDown(Qt::Key_Tab);
        break;
    case 3:
        result = isDown(Qt::Key_Pause);
        break;
    case 4:
        result = isDown(Qt::Key_Escape);
        break;
    case 0x0D:
        result = isDown(Qt::Key_Return) || isDown(Qt::Key_Enter);
        break;
    default: {
        const int qt = qtKey(key);
        result = qt != 0 && isDown(qt);
        break;
    }
    }
    return result ? 1 : 0;
}
