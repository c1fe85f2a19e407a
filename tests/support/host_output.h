// The line protocol of the test hosts that tests run as child processes: every line is a kind
// and a text (line breaks written as \n); a box answered since the last line is printed as
// "B [<title>] <text>" before the next one.
#pragma once

#include <string>

class ModalAnswer;

// The answerer whose boxes are reported; null reports none.
void HostOutputAnswersSet(ModalAnswer* answer);
void HostOutputLine(const char* kind, const std::string& text);
