// Menus of the toolkit on Qt: a QMenuBar per window, built from the window's menu tree, and
// QMenu pop-ups.
#include "window/toolkit/xvt_menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

#include <cstring>
#include <string>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_text_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

int levelCount(const MENU_ITEM* level) {
    int count = 0;
    while (level && !xvt_res_menu_item_is_end(&level[count]))
        ++count;
    return count;
}

// A deep copy of a level with all its sub-levels; null when memory runs out (nothing is left
// allocated then).
MENU_ITEM* copyLevel(const MENU_ITEM* level) {
    const int count = levelCount(level);
    auto* copy = static_cast<MENU_ITEM*>(xvt_mem_zalloc(sizeof(MENU_ITEM) * (count + 1)));
    if (!copy)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        const MENU_ITEM& from = level[i];
        MENU_ITEM& to = copy[i];
        to.tag = from.tag;
        to.mkey = from.mkey;
        to.enabled = from.enabled;
        to.checked = from.checked;
        to.checkable = from.checkable;
        to.separator = from.separator;
        to.text = xvt_mem_strdup(from.text);
        to.child = from.child ? copyLevel(from.child) : nullptr;
        if ((from.text && !to.text) || (from.child && !to.child)) {
            // The half-made item becomes the end of the level, so the rest is freed as usual.
            xvt_mem_free(to.text);
            xvt_res_free_menu_tree(to.child);
            to = MENU_ITEM{};
            xvt_res_free_menu_tree(copy);
            return nullptr;
        }
    }
    return copy;
}

// The Qt form of an item's text: '~' and '&' mark the mnemonic ("~~" and "&&" stand for the
// characters themselves); without a marked character the item's key, when it is a character,
// marks its first occurrence.
QString qtText(const MENU_ITEM& item) {
    const QString text = xvtText(item.text ? item.text : "");
    QString out;
    bool marked = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool marker = c == QLatin1Char('~') || c == QLatin1Char('&');
        if (!marker || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == c) {
            out += c == QLatin1Char('&') ? QStringLiteral("&&") : QStringLiteral("~");
        } else {
            out += QLatin1Char('&');
            out += next;
            marked = true;
        }
        ++i;
    }
    if (!marked && item.mkey > 0 && item.mkey < 256 && item.mkey != '&') {
        const QChar key = QChar(static_cast<ushort>(item.mkey)).toLower();
        for (int i = 0; i < out.size(); ++i) {
            if (out[i] == QLatin1Char('&')) {
                ++i; // an "&&" pair
                continue;
            }
            if (out[i].toLower() == key) {
                out.insert(i, QLatin1Char('&'));
                break;
            }
        }
    }
    return out;
}

void sendCommand(WINDOW win, MENU_TAG tag) {
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    EVENT event{};
    event.type = E_COMMAND;
    event.v.cmd.tag = static_cast<int16_t>(tag);
    event.v.cmd.shift = (modifiers & Qt::ShiftModifier) ? 1 : 0;
    event.v.cmd.control = (modifiers & Qt::ControlModifier) ? 1 : 0;
    xvtDispatch(win, &event);
}

// Menus are rebuilt while Qt may be inside an event of the objects they replace (a command
// that edits the menu, a menu about to show): replaced objects go once the event is over.
void dispose(QAction* action) {
    if (QMenu* menu = action->menu())
        menu->deleteLater();
    else
        action->deleteLater();
}

void applyStates(QAction* action, const MENU_ITEM& item) {
    action->setEnabled(item.enabled);
    // Styles draw an empty box beside every checkable action: only a checked item is one.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
}

// A plain item: its tag travels in the action's data, so a reused action reports its new tag.
void makeCommand(QAction* action, WINDOW win) {
    QObject::connect(action, &QAction::triggered, action, [action, win]() {
        // Qt inverts a checkable action on its own; the tree decides, and says checked.
        if (action->isCheckable())
            action->setChecked(true);
        sendCommand(win, action->data().toInt());
    });
}

void fillLevel(QMenu* menu, const MENU_ITEM* level, WINDOW win) {
    const QList<QAction*> old = menu->actions();
    for (QAction* action : old) {
        menu->removeAction(action);
        dispose(action);
    }
    for (int i = 0; i < levelCount(level); ++i) {
        const MENU_ITEM& item = level[i];
        QAction* action;
        if (item.separator) {
            action = menu->addSeparator();
        } else if (item.child) {
            auto* sub = new QMenu(qtText(item), menu);
            fillLevel(sub, item.child, win);
            action = menu->addMenu(sub);
        } else {
            action = new QAction(qtText(item), menu);
            action->setData(item.tag);
            makeCommand(action, win);
            menu->addAction(action);
        }
        applyStates(action, item);
    }
}

void prepare(WINDOW win, const QPoint& where);

// The menu bar of one window. A press on the bar and a menu of the bar about to show tell the
// native hook first, so that the program can prepare the menu.
class MenuBar : public QMenuBar {
public:
    explicit MenuBar(WINDOW win) : win_(win) { setNativeMenuBar(false); }

    // A menu of the bar about to show (opened from the keyboard, or by moving from one menu
    // to the next): prepared unless the press that opens it was.
    void topMenuAboutToShow(QMenu* menu) {
        if (!pressing_)
            prepare(win_, mapToGlobal(actionGeometry(menu->menuAction()).center()));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            QMenuBar::mousePressEvent(event);
            return;
        }
        QPointer<MenuBar> guard(this);
        pressing_ = true;
        prepare(win_, event->globalPosition().toPoint());
        if (guard)
            QMenuBar::mousePressEvent(event);
        if (guard)
            pressing_ = false;
    }

private:
    WINDOW win_;
    bool pressing_ = false;
};

// What a window keeps of its menu: its own copy of the tree and the bar that shows it.
struct MenuState {
    MENU_ITEM* tree = nullptr;
    QPointer<MenuBar> bar;

    MenuState() = default;
    MenuState(const MenuState&) = delete;
    MenuState& operator=(const MenuState&) = delete;
    ~MenuState() { xvt_res_free_menu_tree(tree); }
};

// Tells the native hook of a press on the window's menu bar at the screen point.
void prepare(WINDOW win, const QPoint& where) {
    const HWND native = xvt_native_handle(win);
    if (!native)
        return;
    const unsigned long point =
        (static_cast<unsigned long>(static_cast<uint16_t>(where.y())) << 16) |
        static_cast<uint16_t>(where.x());
    xvt_native_send(native, NM_NCLBUTTONDOWN, NM_HT_MENU, point);
}

QMenu* newTopMenu(MenuBar* bar) {
    auto* menu = new QMenu(bar);
    QObject::connect(menu, &QMenu::aboutToShow, bar,
                     [bar, menu]() { bar->topMenuAboutToShow(menu); });
    return menu;
}

// Brings the bar in line with the tree. The bar's entries are reused where their kind (a menu
// or a plain item) stays, so that a menu about to show is refilled in place rather than
// replaced under Qt's feet.
void rebuild(MenuState& state, WINDOW win) {
    MenuBar* bar = state.bar;
    const int count = levelCount(state.tree);
    for (int i = 0; i < count; ++i) {
        const MENU_ITEM& item = state.tree[i];
        const QList<QAction*> have = bar->actions();
        QAction* current = i < have.size() ? have[i] : nullptr;
        const bool wantsMenu = item.child && !item.separator;
        QAction* action;
        if (wantsMenu) {
            QMenu* menu = current ? current->menu() : nullptr;
            if (!menu) {
                menu = newTopMenu(bar);
                bar->insertAction(current, menu->menuAction());
                if (current) {
                    bar->removeAction(current);
                    dispose(current);
                }
            }
            menu->setTitle(qtText(item));
            fillLevel(menu, item.child, win);
            action = menu->menuAction();
        } else {
            action = current;
            if (!current || current->menu()) {
                action = new QAction(bar);
                makeCommand(action, win);
                bar->insertAction(current, action);
                if (current) {
                    bar->removeAction(current);
                    dispose(current);
                }
            }
            action->setSeparator(item.separator);
            action->setText(qtText(item));
            action->setData(item.tag);
        }
        applyStates(action, item);
    }
    const QList<QAction*> have = bar->actions();
    for (int i = count; i < have.size(); ++i) {
        bar->removeAction(have[i]);
        dispose(have[i]);
    }
}

MenuState* stateOf(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !xvtWindowIsTopLevel(window) || window->destroying)
        return nullptr;
    return &window->extra<MenuState>();
}

// The labels of a level's items, as the unattended run tells them.
std::string itemTexts(const MENU_ITEM* level) {
    std::string texts;
    for (int i = 0; i < levelCount(level); ++i) {
        if (level[i].separator)
            continue;
        if (!texts.empty())
            texts += " | ";
        texts += level[i].text ? level[i].text : "";
    }
    return texts;
}

} // namespace

short xvt_menu_set_tree(WINDOW win, const MENU_ITEM* tree) {
    MenuState* state = stateOf(win);
    if (!state)
        return 0;
    MENU_ITEM* copy = nullptr;
    if (tree) {
        copy = copyLevel(tree);
        if (!copy)
            return 0;
    }
    xvt_res_free_menu_tree(state->tree);
    state->tree = copy;
    XvtWindow* window = xvtWindowFind(win);
    if (!copy) {
        // The window lets the bar go once Qt is done with its events.
        window->setMenuBar(nullptr);
        state->bar = nullptr;
        return 1;
    }
    if (!state->bar) {
        state->bar = new MenuBar(win);
        window->setMenuBar(state->bar);
    }
    rebuild(*state, win);
    return 1;
}

MENU_ITEM* xvt_menu_get_tree(WINDOW win) {
    const MenuState* state = stateOf(win);
    return state && state->tree ? copyLevel(state->tree) : nullptr;
}

void xvt_menu_update(WINDOW win) {
    MenuState* state = stateOf(win);
    if (state && state->tree && state->bar)
        rebuild(*state, win);
}

short xvt_menu_popup(const MENU_ITEM* level, WINDOW win, PNT where) {
    const XvtWindow* window = xvtApp() ? xvtWindowFind(win) : nullptr;
    if (!window || levelCount(level) == 0)
        return 0;
    // Nobody can choose: the menu was shown and dismissed.
    if (xvt_app_unattended_answer("pop-up menu", window->title.c_str(), itemTexts(level).c_str(),
                                  "nothing chosen"))
        return 1;
    QMenu menu;
    fillLevel(&menu, level, win);
    // A chosen item has sent its command by the time exec returns.
    menu.exec(QPoint(where.h, where.v));
    return 1;
}
