// The host the start-up tests run, each in a folder of its own (with its own settings file and
// tool folder beside the executable). It starts the framework as the real host does and prints,
// in order, one line per event the test checks:
//   "T <tag>: <text>"  a trace line (the framework's, and the fixture modules' under "Fix")
//   "B [<title>] <text>"  an alert or modal box, answered at once
//   "H <text>"         what the host itself did
// Line breaks inside a text are printed as "\n".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/debug/dbg_trace.h"
#include "support/modal_answer.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main.h"
#include "window/toolkit/xvt.h"

namespace {

// Every box is answered with OK.
ModalAnswer* answer = nullptr;
size_t boxesPrinted = 0;

void printLine(const char* kind, const std::string& text) {
    std::string line;
    for (char c : text)
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    std::printf("%s %s\n", kind, line.c_str());
    std::fflush(stdout);
}

// A box answered since the last line is printed before the next line.
void print(const char* kind, const std::string& text) {
    if (answer) {
        const std::vector<ModalAnswered>& boxes = answer->answered();
        for (; boxesPrinted < boxes.size(); ++boxesPrinted)
            printLine("B", "[" + boxes[boxesPrinted].title + "] " + boxes[boxesPrinted].text);
    }
    printLine(kind, text);
}

void printTrace(const char* tag, const char* text) {
    print("T", std::string(tag) + ": " + text);
}

// After start-up the host asks for the quit as a user choosing Exit would, again after a
// refusal. A start-up that approved the quit itself has shut down already.
void started() {
    TskInit();
    for (int asked = 0; asked < 3 && TskModuleList(); ++asked) {
        if (TskExitVezoQuery()) {
            print("H", "quit approved");
            TskExit();
            return;
        }
        print("H", "quit refused");
        // Without an approval this changes nothing.
        TskExit();
    }
    if (TskModuleList()) {
        print("H", "the modules never agreed to quit");
        std::exit(3);
    }
}

} // namespace

int main(int argc, char** argv) {
    DbgTraceSinkSet(printTrace);
    if (!xvt_app_create(argc, argv))
        return 2;
    answer = new ModalAnswer(std::vector<std::string>(100, "OK"));
    int code = xvt_app_run(started);
    print("H", "ended with " + std::to_string(code));
    return code;
}
