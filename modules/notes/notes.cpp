// An example module: a plain-text note in a document window holding one editor. Every text
// file (".txt") named on the command line opens in a window of its own; File > Save writes the
// text back, File > Close (or the close box) closes the window and asks first when the text
// changed. What a module writes to use the editor:
//   - an EdtEditor made as a child of its window from a window resource of the module;
//   - the editor placed over the window's client area whenever the window's size changes;
//   - EdtSet and EdtGet for the text, EdtCharAfter and EdtClipboardAfter to follow changes.
#include <zelkor/zelkor.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum : short { resWindow = 100, resEditor = 101, resMenu = 100 };
enum : short { tagSave = 111, tagClose = 112 };
enum : short { msgUnreadable = 100, msgUnwritable = 101, msgTooLong = 102, msgSaveChanges = 103 };
enum : short { mostCharacters = 32767 };

TskVezoModule* notesModule = nullptr;

// The module's string `id` with the file's name put in.
std::string message(short id, const std::string& file) {
    char* format = StrRes(notesModule, id);
    std::string text;
    if (format) {
        char buffer[1024];
        std::snprintf(buffer, sizeof buffer, format, file.c_str());
        text = buffer;
        free(format);
    }
    return text;
}

// The editor tells its window when the user changes the text.
class NoteEditor : public EdtEditor {
public:
    NoteEditor(TskVezoModule* module, WinWindow* window) : EdtEditor(module, window, resEditor) {}
    void EdtCharAfter(short, short, short) override { changed = true; }
    void EdtClipboardAfter() override { changed = true; }
    bool changed = false;
};

class NoteWindow;
std::vector<NoteWindow*> openNotes;

class NoteWindow : public WinWindow {
public:
    NoteWindow(TskVezoModule* module, const std::string& path)
        : WinWindow(module, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff),
          path(path) {
        openNotes.push_back(this);
    }
    ~NoteWindow() override {
        for (size_t i = 0; i < openNotes.size(); ++i)
            if (openNotes[i] == this)
                openNotes.erase(openNotes.begin() + long(i));
    }

    // Creates the window with its menu and editor and loads the file. False when the file
    // cannot be shown (the user has been told why).
    bool Open(const std::string& text) {
        // A menu attached before the window is made shows with it.
        MenMenu* menu = new MenMenu(WinModule());
        if (menu->MenCreateRes(resMenu) == eMenMenuLoaded)
            WinMenuAttach(menu);
        else
            delete menu;
        if (WinCreateRes(resWindow) != eWinWindowCreated)
            return false;
        // The editor takes over its window's font: the default font, upright and regular.
        WinFont font;
        WinFontDefaultGet(&font);
        font.style = 0;
        WinFontSet(&font);
        editor = new NoteEditor(WinModule(), this);
        if (!editor->EdtInited())
            return false;
        editor->EdtVScrollBarSet(1);
        editor->EdtSet(text.c_str(), static_cast<short>(text.size()));
        TitleUpdate();
        editorPlace();
        editor->EdtShow();
        WinShow();
        editor->EdtFront();
        return true;
    }

    void WinSize(int32_t, int32_t) override { editorPlace(); }

    // The note's keyboard focus belongs in its text: when the window is given the focus (opened
    // while start-up's progress box held the other windows, or activated again), it passes it
    // on to the editor.
    void WinFocusGiven() override {
        if (editor)
            editor->EdtFront();
    }

    void WinMenuHit(MenMenu*, short tag, short, short) override {
        if (tag == tagSave)
            Save();
        else if (tag == tagClose)
            WinClose();
    }

    void WinClose() override {
        if (editor && editor->changed) {
            const eMsgReturn answer = MsgAlert(eMsgIconWarning, eMsgButtonYesNoCancel, 1, "Notes",
                                               "%s", message(msgSaveChanges, path).c_str());
            if (answer == eMsgReturnCancel || (answer == eMsgReturnYes && !Save()))
                return;
        }
        WinWindow::WinClose();
    }

    // Writes the text beside the file and puts it in the file's place, so that a failure never
    // leaves half a file.
    bool Save() {
        std::vector<char> text(size_t(editor->EdtCharCount()) + 1);
        editor->EdtGet(text.data());
        const std::string temporary = path + ".saving";
        FILE* file = std::fopen(temporary.c_str(), "wb");
        bool written =
            file && std::fwrite(text.data(), 1, text.size() - 1, file) == text.size() - 1;
        if (file && std::fclose(file) != 0)
            written = false;
        if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
            std::remove(temporary.c_str());
            MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Notes", "%s",
                     message(msgUnwritable, path).c_str());
            return false;
        }
        editor->changed = false;
        return true;
    }

private:
    void editorPlace() {
        if (!editor)
            return;
        LRCT client;
        WinRectClientGet(&client);
        editor->EdtMoveOuter(&client);
    }
    void TitleUpdate() {
        const size_t slash = path.rfind('/');
        WinTitleSet("%s - Notes", path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
    }

    std::string path;
    NoteEditor* editor = nullptr; // a child window: deleted with this one
};

// The text of a file as the editor takes it: line ends become single line breaks. False when
// the file cannot be read or does not fit.
bool readText(const std::string& path, std::string* text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Notes", "%s",
                 message(msgUnreadable, path).c_str());
        return false;
    }
    text->clear();
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\r')
            continue;
        if (text->size() == size_t(mostCharacters)) {
            std::fclose(file);
            MsgAlert(eMsgIconError, eMsgButtonOk, 1, "Notes", "%s",
                     message(msgTooLong, path).c_str());
            return false;
        }
        text->push_back(static_cast<char>(c));
    }
    std::fclose(file);
    return true;
}

bool isTextFile(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
}

class Notes : public TskVezoModule {
public:
    explicit Notes(eTskVezoModule& result) : TskVezoModule(result, "Notes", 0, 1) {
        notesModule = this;
    }
    ~Notes() override { notesModule = nullptr; }

    void TskInitFile(FilePath* file) override {
        const std::string path = file->FileStringGet();
        if (!isTextFile(path))
            return;
        std::string text;
        if (!readText(path, &text))
            return;
        auto* window = new NoteWindow(this, path);
        if (!window->Open(text))
            window->WinDelayedDelete();
    }

    // The windows' code lives in this library: they go before it is unloaded.
    void TskQuitDo() override {
        while (!openNotes.empty())
            delete openNotes.back();
    }
};

} // namespace

void TskVezoMain(eTskVezoModule& result, TskVezoModule** module, char) {
    *module = new Notes(result);
}
