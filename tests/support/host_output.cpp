/*
 * Prints a test host's lines to standard output, first catching up on the boxes that the
 * registered answerer has recorded since the previous line.
 */
#include "support/host_output.h"

#include <cstdio>
#include <vector>

#include "support/modal_answer.h"

namespace {

ModalAnswer* reported = nullptr;
size_t boxesPrinted = 0;

void printLine(const char* kind, const std::string& text) {
    std::string line;
    for (char c : text)
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    std::printf("%s %s\n", kind, line.c_str());
    // Flushed per line, because output to a pipe is otherwise held back until the buffer fills.
    std::fflush(stdout);
}

} // namespace

void HostOutputAnswersSet(ModalAnswer* answer) {
    // The count restarts with the answerer, so a new one's boxes are printed from its first.
    reported = answer;
    boxesPrinted = 0;
}

void HostOutputLine(const char* kind, const std::string& text) {
    if (reported) {
        const std::vector<ModalAnswered>& boxes = reported->answered();
        for (; boxesPrinted < boxes.size(); ++boxesPrinted)
            printLine("B", "[" + boxes[boxesPrinted].title + "] " + boxes[boxesPrinted].text);
    }
    printLine(kind, text);
}
