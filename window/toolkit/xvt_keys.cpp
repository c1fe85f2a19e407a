// Keys: the translation of key presses into character events, and the key state (the modifiers
// come from Qt, every other key from the key presses and releases delivered to the layer's
// windows while the application has the keyboard).
#include "window/toolkit/xvt_keys_p.h"

#include <QGuiApplication>

#include <set>

#include "window/toolkit/xvt_window_p.h"

namespace {

// Holds Qt key codes, not virtual-key codes, so lookups by virtual key go through qtKey first. The
// set is never deleted and stays usable while other statics are destroyed at exit.
std::set<int>& down() {
    static std::set<int>* keys = new std::set<int>;
    return *keys;
}

bool isDown(int key) {
    return down().count(key) != 0;
}

bool modifierDown(Qt::KeyboardModifier modifier, int key) {
    // Either source is enough: the modifier state Qt queries at this moment, or a press of the key
    // recorded in the set.
    return (QGuiApplication::queryKeyboardModifiers() & modifier) || isDown(key);
}

// The Qt key of a virtual-key code; 0 for codes without one.
int qtKey(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code; // Qt numbers digits and letters as the virtual-key codes do
    // Both numberings run without gaps from F1 to F24, so an offset is enough: 0x73 gives F4.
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

// Named keys are decided first, then Control with a letter, then the text of the event; -1 means
// the key press makes no character. The order matters because keys such as Return and Escape can
// carry text of their own.
int xvtKeyCode(const QKeyEvent* keyEvent) {
    const bool control = keyEvent->modifiers() & Qt::ControlModifier;
    switch (keyEvent->key()) {
    case Qt::Key_Up:
        return KC_UP;
    case Qt::Key_Down:
        return KC_DOWN;
    case Qt::Key_Right:
        return control ? KC_WORD_RIGHT : KC_RIGHT;
    case Qt::Key_Left:
        return control ? KC_WORD_LEFT : KC_LEFT;
    case Qt::Key_PageUp:
        return KC_PAGE_UP;
    case Qt::Key_PageDown:
        return KC_PAGE_DOWN;
    case Qt::Key_Home:
        return control ? KC_TEXT_HOME : KC_LINE_HOME;
    case Qt::Key_End:
        return control ? KC_TEXT_END : KC_LINE_END;
    case Qt::Key_Backtab:
        return KC_BACK_TAB;
    case Qt::Key_Tab:
        return (keyEvent->modifiers() & Qt::ShiftModifier) ? KC_BACK_TAB : 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 127;
    default:
        break;
    }
    // Control with a letter gives the codes 1 to 26, so Ctrl+C is 3. It goes by the key, since
    // control characters lie below the 32 that the text test asks for.
    if (control && keyEvent->key() >= Qt::Key_A && keyEvent->key() <= Qt::Key_Z)
        return keyEvent->key() - Qt::Key_A + 1;
    const QString text = keyEvent->text();
    // Only a single character from 32 to 255 passes: é gives 233, while the euro sign (0x20AC)
    // gives -1.
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 255)
        return text[0].unicode();
    return -1;
}

bool xvtKeySendChar(WINDOW win, const QKeyEvent* keyEvent) {
    const int code = xvtKeyCode(keyEvent);
    // False tells the caller that nothing was dispatched for this key.
    if (code < 0)
        return false;
    EVENT event{};
    event.type = E_CHAR;
    event.v.chr.ch = static_cast<int16_t>(code);
    event.v.chr.shift = (keyEvent->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    event.v.chr.control = (keyEvent->modifiers() & Qt::ControlModifier) ? 1 : 0;
    xvtDispatch(win, &event);
    return true;
}

void xvtKeysSeen(const QKeyEvent* event, bool pressed) {
    // A held key can repeat as pairs of release and press; recording them would make it look
    // released for a moment.
    if (event->isAutoRepeat())
        return;
    // Shift with Tab arrives as the back tab: it is the Tab key all the same.
    const int key = event->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : event->key();
    // Keys that Qt cannot identify share these codes, so one entry could not tell them apart.
    if (key == 0 || key == Qt::Key_unknown)
        return;
    // The set keeps a key once however often it is pressed, and erasing one that is not there does
    // nothing.
    if (pressed)
        down().insert(key);
    else
        down().erase(key);
}

void xvtKeysForget() {
    // A key released while the keyboard is elsewhere sends no release here and would otherwise
    // count as down until it is pressed again.
    down().clear();
}

short xvt_key_is_down(short key) {
    if (!QGuiApplication::instance())
        return 0;
    bool result = false;
    // The codes 0 to 4 are Shift, Control, Tab, Pause and Escape; the others are virtual-key
    // codes. The left and right variants of a modifier get the same answer as the general code.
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
        // Qt tells the main Return key from the keypad's Enter, and this code covers both. qtKey
        // alone would find only Return.
        result = isDown(Qt::Key_Return) || isDown(Qt::Key_Enter);
        break;
    default: {
        const int qt = qtKey(key);
        // A code without a Qt key is reported as not down.
        result = qt != 0 && isDown(qt);
        break;
    }
    }
    return result ? 1 : 0;
}
