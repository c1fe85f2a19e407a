// Controls: Qt widgets in the client widget of their parent window, each with a window record
// of its own, reporting to the parent window's handler.
#include "window/toolkit/xvt_ctl.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "window/toolkit/xvt_ctl_p.h"
#include "window/toolkit/xvt_keys_p.h"
#include "window/toolkit/xvt_scroll_p.h"
#include "window/toolkit/xvt_text_p.h"

namespace {

// Which controls of a window's definition were made already.
struct XvtControlsMade {
    // Kept on the parent window's own record. xvtControlsMakeFromDefs sets it before making the
    // first control, so later calls for the same window return early.
    bool made = false;
};

// Qt's text of a title: '~' marks the mnemonic letter in place of '&' (an '&' then stands for
// itself); without '~' the title is in Qt's form already.
QString mnemonicText(const std::string& title) {
    const QString text = xvtText(title);
    // Only the first '~' is the mark; a later one stays as text. "R&D ~Now" becomes "R&&D &Now",
    // which Qt shows as "R&D Now" with N as the mnemonic. A title such as "&Open" has no '~' and
    // is returned unchanged.
    const qsizetype tilde = text.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return text;
    QString out = text.left(tilde);
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString rest = text.mid(tilde + 1);
    rest.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out + QLatin1Char('&') + rest;
}

// The text of a static text or group box: the title without its mnemonic mark.
QString plainText(const std::string& title) {
    const QString text = mnemonicText(title);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An '&' is dropped and the character after it is copied unseen, so "&&" gives one '&' and
        // "&Name" gives "Name". An '&' at the very end has nothing to mark and is dropped too.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text[i] == QLatin1Char('&'))
            continue;
        out += text[i];
    }
    return out;
}

// A radio button that a click does not check: the window checks its buttons itself.
class RadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // A click still emits clicked, so the window hears of it through reportClick, but the check
    // mark changes only through setChecked.
    void nextCheckState() override {}
};

// The control's place in the parent's client area: the record's frame. It keeps the control
// filling it and shows the record's title in the control.
class ControlFrame : public QWidget {
public:
    ControlFrame(WINDOW ctl, QWidget* parent) : QWidget(parent), ctl_(ctl) {}

    void setControl(QWidget* control) { control_ = control; }
    // Takes the text the user gave the control as the record's title.
    void takeTitle(const QString& text);

protected:
    // Moving or resizing the record means resizing the frame; the control follows here and has no
    // geometry of its own to maintain.
    void resizeEvent(QResizeEvent* event) override {
        if (control_)
            control_->setGeometry(rect());
        QWidget::resizeEvent(event);
    }
    // A title set on the frame arrives here as WindowTitleChange and goes on to the control
    // through showTitle. Text from the control travels the other way through takeTitle, and
    // taking_ stops it from being written back into the control it came from.
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
            if (!taking_)
                showTitle();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A key the control leaves is not the window's: the window hears only the keys
            // handed to it on purpose.
            event->accept();
            return true;
        default:
            break;
        }
        return QWidget::event(event);
    }

private:
    void showTitle();

    // The handle is kept instead of a pointer to the record, and each use looks the record up
    // again, so a record that is gone is noticed as null.
    WINDOW ctl_;
    // Becomes null by itself when Qt deletes the control, which showTitle and resizeEvent test
    // for.
    QPointer<QWidget> control_;
    bool taking_ = false;
};

void ControlFrame::takeTitle(const QString& text) {
    XvtWindow* window = xvtWindowFind(ctl_);
    if (!window)
        return;
    window->title = xvtBytes(text).toStdString();
    // The frame's title follows, so that setting the old title again reaches the control.
    taking_ = true;
    setWindowTitle(text);
    taking_ = false;
}

void ControlFrame::showTitle() {
    XvtWindow* window = xvtWindowFind(ctl_);
    if (!window || !control_)
        return;
    // Setting a text or a current item makes Qt emit change signals. The quiet guard keeps
    // xvtControlReport from passing them to the window as if the user had made the change.
    XvtControlQuiet quiet(xvtControlOf(ctl_));
    const std::string& title = window->title;
    // The casts rely on makeWidget having made exactly this widget class for the type. A type
    // added there with a visible text needs its case here as well.
    switch (window->type) {
    case WC_PUSHBUTTON:
    case WC_RADIOBUTTON:
    case WC_CHECKBOX:
        static_cast<QAbstractButton*>(control_.data())->setText(mnemonicText(title));
        break;
    case WC_GROUPBOX:
        // Qt would move the focus itself on the mnemonic of a group box: it is not shown.
        static_cast<QGroupBox*>(control_.data())->setTitle(plainText(title));
        break;
    case WC_TEXT:
        static_cast<QLabel*>(control_.data())->setText(plainText(title));
        break;
    case WC_EDIT:
        static_cast<QLineEdit*>(control_.data())->setText(xvtText(title));
        break;
    case WC_LISTEDIT:
        static_cast<QComboBox*>(control_.data())->setEditText(xvtText(title));
        break;
    case WC_LISTBUTTON: {
        auto* combo = static_cast<QComboBox*>(control_.data());
        // The whole text must match an item, including upper and lower case. When no item matches,
        // the current item stays selected.
        const int index =
            combo->findText(xvtText(title), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index >= 0)
            combo->setCurrentIndex(index);
        break;
    }
    default:
        break;
    }
}

// True for the keys a control hands to its window: Tab, Enter and Escape always, the arrows
// from buttons (the window moves among them). The control keeps every other key.
bool handedToWindow(const QKeyEvent* key, WIN_TYPE type) {
    // Key_Return is the main Enter key and Key_Enter the one on the keypad; Key_Backtab is what Qt
    // sends for Shift+Tab. Returning true here also means that the control itself does not get the
    // key press.
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return type == WC_PUSHBUTTON || type == WC_RADIOBUTTON || type == WC_CHECKBOX;
    default:
        return false;
    }
}

bool isEditType(WIN_TYPE type) {
    return type == WC_EDIT || type == WC_LISTEDIT;
}

// Watches the widgets of a control that get keys and the focus: navigation keys go to the
// window, focus changes of edit fields are reported.
class ControlWatcher : public QObject {
public:
    ControlWatcher(WINDOW ctl, WIN_TYPE type, QObject* parent)
        : QObject(parent), ctl_(ctl), type_(type) {}

protected:
    // Runs before the watched widget sees the event. Only a key press can be held back, by the
    // true that keyPress returns; releases and focus changes are noted and still reach the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            xvtKeysSeen(static_cast<QKeyEvent*>(event), false);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (isEditType(type_))
                focusChange(static_cast<QFocusEvent*>(event));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool keyPress(const QKeyEvent* key) {
        xvtKeysSeen(key, true);
        if (!handedToWindow(key, type_))
            return false;
        // A handed key is consumed even if the control or its parent is on its way out; it is then
        // sent to nobody. Nothing of the watcher is read after the send, since the window's
        // handler may act on the key in any way.
        const XvtWindow* window = xvtWindowFind(ctl_);
        const XvtWindow* parent = window ? xvtWindowFind(window->parent) : nullptr;
        if (parent && !parent->destroying && !window->destroying)
            xvtKeySendChar(window->parent, key);
        return true;
    }

    void focusChange(const QFocusEvent* focus) {
        // Opening the list of a list edit keeps the focus in the control.
        if (focus->reason() == Qt::PopupFocusReason)
            return;
        // A list edit may hear of one change through both of its widgets.
        XvtControl* control = xvtControlOf(ctl_);
        // The state is compared with the one last noted in the control's record, so the second
        // watcher of a list edit finds it already equal and stays silent.
        const bool active = focus->type() == QEvent::FocusIn;
        if (!control || control->focused == active)
            return;
        // Noted before the report goes out, so that a handler which moves the focus again, and so
        // causes further focus events, is compared with the new state.
        control->focused = active;
        s_ctlinfo info{};
        info.type = type_;
        info.v.edit.focus_change = 1;
        info.v.edit.active = active ? 1 : 0;
        xvtControlReport(ctl_, info);
    }

    WINDOW ctl_;
    WIN_TYPE type_;
};

// The details start out cleared, which is the plain case of each control: dbl_click 0 for a
// changed selection, focus_change 0 for a changed text. Callers fill in only what differs.
s_ctlinfo infoOf(WIN_TYPE type) {
    s_ctlinfo info{};
    info.type = type;
    return info;
}

// The scroll bar calls back with what was done and a position; both are passed on unchanged, and
// the type tells the window which direction the bar has.
QScrollBar* makeScrollBar(WINDOW ctl, WIN_TYPE type) {
    return xvtScrollBarMake(type == WC_VSCROLL ? Qt::Vertical : Qt::Horizontal,
                            [ctl, type](e_scroll_ctl what, int16_t pos) {
                                s_ctlinfo info = infoOf(type);
                                info.v.scroll.what = what;
                                info.v.scroll.pos = pos;
                                xvtControlReport(ctl, info);
                            });
}

// Qt emits clicked for the user's click but not for setChecked, so setting a button from code
// raises no report. With the button as context, the connection ends when the button is deleted.
void reportClick(QAbstractButton* button, WINDOW ctl, WIN_TYPE type) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [ctl, type]() { xvtControlReport(ctl, infoOf(type)); });
}

// The Qt control of the entry, with its signals reporting to the window.
QWidget* makeWidget(WINDOW ctl, const XvtControlDef& def, ControlFrame* frame) {
    const WIN_TYPE type = def.type;
    QWidget* widget = nullptr;
    switch (type) {
    case WC_PUSHBUTTON: {
        auto* button = new QPushButton(frame);
        // An auto-default button would take over the default look in a dialog when it gets the
        // focus. Here the look changes only through the flag and xvt_ctl_set_default.
        button->setAutoDefault(false);
        button->setDefault((def.flags & CTL_FLAG_DEFAULT) != 0);
        reportClick(button, ctl, type);
        widget = button;
        break;
    }
    case WC_RADIOBUTTON: {
        auto* button = new RadioButton(frame);
        // Qt's own exclusion works among buttons of one parent widget, and here each radio button
        // sits in a frame of its own. Clearing the others is left to xvt_ctl_check_radio_button.
        button->setAutoExclusive(false);
        button->setChecked((def.flags & CTL_FLAG_CHECKED) != 0);
        reportClick(button, ctl, type);
        widget = button;
        break;
    }
    case WC_CHECKBOX: {
        auto* button = new QCheckBox(frame);
        button->setChecked((def.flags & CTL_FLAG_CHECKED) != 0);
        reportClick(button, ctl, type);
        widget = button;
        break;
    }
    case WC_HSCROLL:
    case WC_VSCROLL:
        widget = makeScrollBar(ctl, type);
        widget->setParent(frame);
        break;
    case WC_EDIT: {
        auto* edit = new QLineEdit(frame);
        edit->setReadOnly((def.flags & CTL_FLAG_READONLY) != 0);
        // textChanged also fires when code sets the text, so this connection only keeps the title
        // up to date. Reports hang on textEdited below, which Qt emits for the user's edits alone.
        QObject::connect(edit, &QLineEdit::textChanged, frame,
                         [frame](const QString& text) { frame->takeTitle(text); });
        // Qt tells of the edit before the text changed: the title must be the new text when
        // the window hears of it.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [ctl, frame](const QString& text) {
            frame->takeTitle(text);
            xvtControlReport(ctl, infoOf(WC_EDIT));
        });
        widget = edit;
        break;
    }
    case WC_TEXT: {
        auto* label = new QLabel(frame);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    case WC_LBOX: {
        auto* list = new QListWidget(frame);
        list->setSelectionMode((def.flags & CTL_FLAG_MULTIPLE)
                                   ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
        // Qt emits this signal for selections made by code as well. Such code must hold an
        // XvtControlQuiet while it changes the list, or the window is told of its own change.
        QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                         [ctl]() { xvtControlReport(ctl, infoOf(WC_LBOX)); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [ctl]() {
            s_ctlinfo info = infoOf(WC_LBOX);
            info.v.lbox.dbl_click = 1;
            xvtControlReport(ctl, info);
        });
        widget = list;
        break;
    }
    case WC_LISTBUTTON:
    case WC_LISTEDIT: {
        auto* combo = new QComboBox(frame);
        // Must come before lineEdit() is asked for below: a combo box that is not editable has
        // none, which is how a list button skips that part.
        combo->setEditable(type == WC_LISTEDIT);
        // Without this, Enter in a list edit could make Qt add the typed text to the list as a new
        // item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo, &QComboBox::activated, combo,
                         [ctl, type]() { xvtControlReport(ctl, infoOf(type)); });
        QObject::connect(combo, &QComboBox::currentTextChanged, frame,
                         [frame](const QString& text) { frame->takeTitle(text); });
        if (QLineEdit* edit = combo->lineEdit()) {
            edit->setReadOnly((def.flags & CTL_FLAG_READONLY) != 0);
            QObject::connect(edit, &QLineEdit::textEdited, edit, [ctl, frame](const QString& text) {
                frame->takeTitle(text);
                xvtControlReport(ctl, infoOf(WC_LISTEDIT));
            });
            // The line edit inside a list edit gets the keys and the focus itself, so it needs a
            // watcher besides the one installed on the combo box at the end. The watcher belongs
            // to the edit and is deleted with it.
            edit->installEventFilter(new ControlWatcher(ctl, type, edit));
        }
        widget = combo;
        break;
    }
    case WC_GROUPBOX:
        widget = new QGroupBox(frame);
        break;
    default:
        return nullptr;
    }
    switch (type) {
    case WC_TEXT:
    case WC_GROUPBOX:
        // They report nothing: clicks go through to what lies below them.
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The frame covers the same area as the control, so it has to let the mouse through too;
        // otherwise it would catch the clicks the control passes on.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
    case WC_HSCROLL:
    case WC_VSCROLL:
        break;
    default:
        // Only a click moves the focus by itself; Tab belongs to the window.
        widget->setFocusPolicy(Qt::ClickFocus);
        break;
    }
    widget->installEventFilter(new ControlWatcher(ctl, type, widget));
    return widget;
}

// Finds a window that can hold controls. Null for an unknown handle, a window without a client
// widget, one being destroyed, and a control, so controls cannot be nested in each other.
XvtWindow* ownerOf(WINDOW parent) {
    XvtWindow* owner = xvtWindowFind(parent);
    if (!owner || !owner->client || owner->destroying || xvtIsControlType(owner->type))
        return nullptr;
    return owner;
}

// Searches the children in order of creation and skips those that are not controls.
// xvtControlCreate refuses an id already in use, so at most one child matches.
WINDOW findControl(const XvtWindow* owner, int32_t id) {
    for (WINDOW child : owner->children) {
        const XvtControl* control = xvtControlOf(child);
        if (control && control->id == id)
            return child;
    }
    return NULL_WIN;
}

// The type test is what makes the cast valid: both types are made as subclasses of
// QAbstractButton. Other controls give null, which callers treat as "ignore" or 0.
QAbstractButton* checkable(WINDOW ctl) {
    QWidget* widget = nullptr;
    if (!xvtControlOf(ctl, &widget))
        return nullptr;
    const WIN_TYPE type = xvt_vobj_get_type(ctl);
    if (type != WC_CHECKBOX && type != WC_RADIOBUTTON)
        return nullptr;
    return static_cast<QAbstractButton*>(widget);
}

} // namespace

bool xvtIsControlType(WIN_TYPE type) {
    // A range test that relies on the control types standing together in WIN_TYPE, from
    // WC_PUSHBUTTON to WC_GROUPBOX. A value placed between them would count as a control.
    return type >= WC_PUSHBUTTON && type <= WC_GROUPBOX;
}

// Clears *widget first, so a caller that gets null back also has a null widget. A record that has
// no client widget does not count as a control.
XvtControl* xvtControlOf(WINDOW ctl, QWidget** widget) {
    if (widget)
        *widget = nullptr;
    XvtWindow* window = xvtWindowFind(ctl);
    if (!window || !xvtIsControlType(window->type) || !window->client)
        return nullptr;
    if (widget)
        *widget = window->client;
    return &window->extra<XvtControl>();
}

// The one way from a control to its window's handler. Nothing is sent while the control is quiet
// or while it or its parent is being destroyed. The type and the handle are filled in from the
// record, whatever the caller put there.
void xvtControlReport(WINDOW ctl, s_ctlinfo info) {
    XvtControl* control = xvtControlOf(ctl);
    const XvtWindow* window = xvtWindowFind(ctl);
    if (!control || control->quiet > 0 || window->destroying)
        return;
    const XvtWindow* parent = xvtWindowFind(window->parent);
    if (!parent || parent->destroying)
        return;
    EVENT event{};
    event.type = E_CONTROL;
    event.v.ctl.id = control->id;
    event.v.ctl.ci = info;
    event.v.ctl.ci.type = window->type;
    event.v.ctl.ci.win = ctl;
    xvtDispatch(window->parent, &event);
}

WINDOW xvtControlCreate(const XvtControlDef& def, WINDOW parent, intptr_t app_data) {
    if (!xvtIsControlType(def.type) || def.id < 1)
        return NULL_WIN;
    XvtWindow* owner = ownerOf(parent);
    if (!owner || findControl(owner, def.id) != NULL_WIN)
        return NULL_WIN;
    // The record is filled before the widget is made, because the widget's signals and watchers
    // find the control only through its handle.
    const WINDOW ctl = xvtWindowCreateDetached(def.type, QSize());
    XvtWindow* window = xvtWindowFind(ctl);
    if (!window)
        return NULL_WIN;
    window->parent = parent;
    window->flags = def.flags;
    window->data = app_data;
    window->title = def.text;
    window->extra<XvtControl>().id = def.id;

    auto* frame = new ControlFrame(ctl, owner->client);
    QWidget* widget = makeWidget(ctl, def, frame);
    frame->setControl(widget);
    // Focus given to the frame, which is the record's outer widget, goes on to the real control.
    frame->setFocusProxy(widget);
    window->outer = frame;
    window->client = widget;
    frame->setGeometry(def.rect);
    // Qt holds back the resize event of a widget that is not shown yet, so the frame would not
    // size its control here. This call gives the control its size at once.
    widget->setGeometry(frame->rect());
    owner->children.push_back(ctl);
    // The title reaches the control through the frame, as every later one does.
    frame->setWindowTitle(xvtText(def.text));
    if (def.type == WC_GROUPBOX)
        frame->lower(); // the controls it surrounds stay above it
    if (def.flags & CTL_FLAG_DISABLED)
        frame->setEnabled(false);
    // Qt keeps a child added to a visible window hidden until it is shown, so the call is needed
    // for ordinary controls too and not only for the invisible flag.
    frame->setVisible(!(def.flags & CTL_FLAG_INVISIBLE));
    return ctl;
}

void xvtControlsMakeFromDefs(WINDOW win) {
    XvtWindow* window = ownerOf(win);
    if (!window)
        return;
    XvtControlsMade& made = window->extra<XvtControlsMade>();
    if (made.made)
        return;
    // Set before the loop, so a nested call for the same window returns at once instead of
    // starting over.
    made.made = true;
    // A copy: creating a control may not change the entries, but the record may go away.
    const std::vector<XvtControlDef> defs = window->controlDefs;
    // Entries of other types are passed over. An entry whose id is already taken makes no control,
    // and the remaining ones are still made.
    for (const XvtControlDef& def : defs)
        if (xvtIsControlType(def.type))
            xvtControlCreate(def, win, 0);
}

WINDOW xvt_ctl_create(WIN_TYPE type, const RCT* rct, const char* title, WINDOW parent,
                      uint32_t flags, intptr_t app_data, int32_t id) {
    // The id is checked before it is narrowed to 16 bits: 65537 would otherwise turn into 1 and
    // name a different control.
    if (!rct || id < 1 || id > INT16_MAX)
        return NULL_WIN;
    XvtControlDef def;
    def.type = type;
    def.id = static_cast<int16_t>(id);
    // A rectangle whose edges are swapped gets size 0 instead of a negative one: left 10 and right
    // 110 give width 100, left 10 and right 5 give 0.
    def.rect = QRect(rct->left, rct->top, std::max(rct->right - rct->left, 0),
                     std::max(rct->bottom - rct->top, 0));
    def.text = title ? title : "";
    def.flags = flags;
    return xvtControlCreate(def, parent, app_data);
}

WINDOW xvt_ctl_create_def(const WIN_DEF* def, WINDOW parent, intptr_t app_data) {
    if (!def || !xvtIsControlType(def->wtype))
        return NULL_WIN;
    int32_t h = 0, v = 0;
    xvt_app_get_dialog_base_units(&h, &v);
    int32_t top = def->rct.top, left = def->rct.left;
    int32_t bottom = def->rct.bottom, right = def->rct.right;
    // Dialog units are quarters of the base width and eighths of the base height. With h 8 and v
    // 16, left 10 becomes 20 and top 5 becomes 10. Multiplying first keeps the fraction until the
    // division: 3 * 8 / 4 is 6, while 3 / 4 * 8 would be 0. Other unit kinds than these two are
    // taken as pixels.
    if (def->units == U_DIALOG) {
        left = left * h / 4;
        right = right * h / 4;
        top = top * v / 8;
        bottom = bottom * v / 8;
    } else if (def->units == U_CHARS) {
        left *= h;
        right *= h;
        top *= v;
        bottom *= v;
    }
    XvtControlDef control;
    control.type = def->wtype;
    control.id = def->v.ctl.ctrl_id;
    // The size comes from the converted edges, not from a converted width, so controls that share
    // an edge in the definition still share it in pixels after rounding.
    control.rect = QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    control.text = def->text ? def->text : "";
    control.flags = def->v.ctl.flags;
    control.icon = def->v.ctl.icon_id;
    return xvtControlCreate(control, parent, app_data);
}

WINDOW xvt_win_get_ctl(WINDOW win, int32_t id) {
    if (id < 1 || !ownerOf(win))
        return NULL_WIN;
    // Makes the definition's controls if that has not happened yet, so a lookup by id works
    // however early it comes. The owner is looked up again afterwards and not carried across the
    // creation.
    xvtControlsMakeFromDefs(win);
    const XvtWindow* owner = ownerOf(win);
    return owner ? findControl(owner, id) : NULL_WIN;
}

void xvt_ctl_set_checked(WINDOW ctl, short checked) {
    if (QAbstractButton* button = checkable(ctl)) {
        XvtControlQuiet quiet(xvtControlOf(ctl));
        button->setChecked(checked != 0);
    }
}

short xvt_ctl_is_checked(WINDOW ctl) {
    const QAbstractButton* button = checkable(ctl);
    return button && button->isChecked() ? 1 : 0;
}

void xvt_ctl_check_radio_button(WINDOW win, const WINDOW* wins, int32_t count) {
    // The others are cleared first and win is checked last, so two buttons of the group are not
    // checked together. A null array only skips the clearing, and entries that are not radio
    // buttons are left alone.
    for (int32_t i = 0; wins && i < count; ++i)
        if (wins[i] != win && xvt_vobj_get_type(wins[i]) == WC_RADIOBUTTON)
            xvt_ctl_set_checked(wins[i], 0);
    if (xvt_vobj_get_type(win) == WC_RADIOBUTTON)
        xvt_ctl_set_checked(win, 1);
}

void xvt_ctl_set_text_sel(WINDOW ctl, int32_t first, int32_t last) {
    QWidget* widget = nullptr;
    if (!xvtControlOf(ctl, &widget))
        return;
    QLineEdit* edit = nullptr;
    if (xvt_vobj_get_type(ctl) == WC_EDIT)
        edit = static_cast<QLineEdit*>(widget);
    else if (xvt_vobj_get_type(ctl) == WC_LISTEDIT)
        edit = static_cast<QComboBox*>(widget)->lineEdit();
    if (!edit)
        return;
    const int length = static_cast<int>(edit->text().size());
    // Both ends are kept inside the text, and end is never below start. For "Hello", 1 and 3
    // select "el"; 1 and 100 select "ello"; 4 and 2 give start 4, end 4 and an empty selection.
    const int start = std::clamp(first, 0, length);
    const int end = std::clamp(last, start, length);
    edit->setSelection(start, end - start);
}

void xvt_ctl_set_default(WINDOW ctl, short is_default) {
    QWidget* widget = nullptr;
    if (xvtControlOf(ctl, &widget) && xvt_vobj_get_type(ctl) == WC_PUSHBUTTON)
        static_cast<QPushButton*>(widget)->setDefault(is_default != 0);
}

short xvt_ctl_is_default(WINDOW ctl) {
    QWidget* widget = nullptr;
    if (!xvtControlOf(ctl, &widget) || xvt_vobj_get_type(ctl) != WC_PUSHBUTTON)
        return 0;
    return static_cast<QPushButton*>(widget)->isDefault() ? 1 : 0;
}

void xvt_ctl_set_font(WINDOW ctl, XVT_FNTID font) {
    QWidget* widget = nullptr;
    XvtControl* control = xvtControlOf(ctl, &widget);
    if (!control)
        return;
    if (!font) {
        control->font.reset();
        // A default QFont has no attributes set, so the widget takes its font from its
        // surroundings again. With control->font empty, xvt_ctl_get_font answers NULL_FNTID.
        widget->setFont(QFont());
        return;
    }
    // The control keeps its own copy, so the caller may change or destroy its font afterwards, and
    // xvt_ctl_get_font can return the toolkit's font without converting back from Qt's.
    control->font = std::make_unique<s_xvt_font>(*font);
    // The resolution turns the toolkit font's size into Qt's. When the attribute gives nothing
    // usable, 96 dots per inch is assumed.
    int dpi = static_cast<int>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_VRES));
    if (dpi <= 0)
        dpi = 96;
    widget->setFont(xvtFontQFont(*font, dpi));
}

XVT_FNTID xvt_ctl_get_font(WINDOW ctl) {
    const XvtControl* control = xvtControlOf(ctl);
    return control && control->font ? xvt_font_copy(control->font.get()) : NULL_FNTID;
}
