// Answers the modal boxes a test opens, by pressing a button from a timer, so that no test waits
// for a person. It looks for the application's modal widget (a QMessageBox, a modal QDialog or
// any modal QWidget) and, failing that, for a visible top-level window holding a button with
// the wanted text (the framework's alerts are ordinary windows waiting in a loop of their own).
// Create the application first; the answer works while its object lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ModalAnswered {
    std::string title;
    // A message box's text, or the texts of the box's visible labels, one a line.
    std::string text;
    // The text of the button pressed; empty when no button matched and the box was closed.
    std::string button;
};

class ModalAnswer {
public:
    // Presses the button with this text (mnemonic '&' ignored, e.g. "OK") in the next box.
    explicit ModalAnswer(const std::string& button, int timeoutMs = 5000);
    // Presses the buttons in turn, one in each box that opens. A modal box that has no button
    // with the wanted text within the timeout fails the test and is closed.
    explicit ModalAnswer(std::vector<std::string> buttons, int timeoutMs = 5000);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // The boxes answered so far, in order.
    const std::vector<ModalAnswered>& answered() const;
    // True once every button has been pressed.
    bool done() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
