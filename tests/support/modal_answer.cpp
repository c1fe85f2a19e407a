/*
 * Presses buttons in a test's boxes from a repeating timer, which keeps firing inside the event
 * loop that a modal box runs. Each tick takes the next wanted text, looks for its button in the
 * active modal widget and then in the other visible top-level windows, and records the box before
 * clicking. A modal box that lacks the button is timed, then reported as a failure and closed, so
 * the test can go on.
 */
#include "support/modal_answer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

struct ModalAnswer::Impl {
    std::vector<std::string> buttons;
    size_t next = 0;
    int timeoutMs = 0;
    std::vector<ModalAnswered> answered;
    QTimer timer;
    // The modal box seen without the wanted button, and since when.
    QPointer<QWidget> waiting;
    QElapsedTimer since;

    void poll();
};

namespace {

QString plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

QAbstractButton* findButton(QWidget* box, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && plain(button->text()) == wanted)
            return button;
    return nullptr;
}

std::string boxText(QWidget* box) {
    if (auto* message = qobject_cast<QMessageBox*>(box))
        return message->text().toStdString();
    std::string text;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        if (!text.empty())
            text += '\n';
        text += label->text().toStdString();
    }
    return text;
}

} // namespace

void ModalAnswer::Impl::poll() {
    // Once the list is used up the timer stops, and later boxes are left alone.
    if (next >= buttons.size()) {
        timer.stop();
        return;
    }
    const std::string& wanted = buttons[next];
    QWidget* box = QApplication::activeModalWidget();
    QAbstractButton* button = box && box->isVisible() ? findButton(box, wanted) : nullptr;
    if (!button) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != box && (button = findButton(top, wanted))) {
                box = top;
                break;
            }
        }
    }
    if (button) {
        // Recorded and counted before the click, since the click can close or destroy the box and
        // runs the test's own handlers before it returns.
        answered.push_back({box->windowTitle().toStdString(), boxText(box), wanted});
        ++next;
        waiting = nullptr;
        button->click();
        return;
    }
    // With no modal box open nothing is timed, so an ordinary window without the button is never
    // closed.
    if (!box || !box->isVisible())
        return;
    // The timeout runs from the first tick that sees this box without its button, which leaves
    // time for the button to appear or become enabled.
    if (waiting != box) {
        waiting = box;
        since.start();
        return;
    }
    if (since.elapsed() < timeoutMs)
        return;
    ADD_FAILURE() << "The modal box '" << box->windowTitle().toStdString() << "' has no button '"
                  << wanted << "'";
    answered.push_back({box->windowTitle().toStdString(), boxText(box), std::string()});
    // The unmatched text is spent too: given "Yes" then "OK", a first box without "Yes" is closed
    // and the next box is searched for "OK".
    ++next;
    waiting = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->reject();
    else
        box->close();
}

ModalAnswer::ModalAnswer(const std::string& button, int timeoutMs)
    : ModalAnswer(std::vector<std::string>{button}, timeoutMs) {}

ModalAnswer::ModalAnswer(std::vector<std::string> buttons, int timeoutMs)
    : impl_(std::make_unique<Impl>()) {
    impl_->buttons = std::move(buttons);
    impl_->timeoutMs = timeoutMs;
    Impl* impl = impl_.get();
    QObject::connect(&impl_->timer, &QTimer::timeout, [impl] { impl->poll(); });
    impl_->timer.start(10);
}

ModalAnswer::~ModalAnswer() = default;

const std::vector<ModalAnswered>& ModalAnswer::answered() const {
    return impl_->answered;
}

bool ModalAnswer::done() const {
    return impl_->next >= impl_->buttons.size();
}
