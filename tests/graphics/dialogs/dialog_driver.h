// Drives the common dialog a test opens, as a person would: from the event loop, once the
// dialog is the application's modal widget, the test's action looks at it, types, chooses and
// presses its buttons. A dialog that does not come up fails the test; one the action leaves
// open is cancelled after the time limit, so that no test waits for a person.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class OnDialog {
public:
    using Act = std::function<void(QDialog* dialog)>;
    // One action for the next dialog, or one for each dialog that comes up after another.
    explicit OnDialog(Act act, int timeoutMs = 5000) : OnDialog(std::vector<Act>{act}, timeoutMs) {}
    explicit OnDialog(std::vector<Act> acts, int timeoutMs = 5000)
        : acts_(std::move(acts)), limit_(timeoutMs) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        clock_.start();
        timer_.start(10);
    }
    ~OnDialog() {
        if (next_ < acts_.size())
            ADD_FAILURE() << "only " << next_ << " of " << acts_.size() << " dialogs came up";
    }
    OnDialog(const OnDialog&) = delete;
    OnDialog& operator=(const OnDialog&) = delete;

    bool seen() const { return next_ > 0; }

private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The dialog is met as a person meets it: shown and active, its first field focused.
        if (next_ < acts_.size() && dialog && dialog != opened_ && dialog->isVisible() &&
            dialog->isActiveWindow()) {
            opened_ = dialog;
            clock_.restart();
            acts_[next_++](dialog);
            return;
        }
        if (clock_.elapsed() < limit_)
            return;
        timer_.stop();
        if (opened_ && opened_->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            opened_->reject();
        }
    }

    std::vector<Act> acts_;
    int limit_;
    size_t next_ = 0;
    QPointer<QDialog> opened_;
    QTimer timer_;
    QElapsedTimer clock_;
};

// Types the text into the file dialog's name field, as the user would.
inline void fileNameType(QDialog* dialog, const QString& text) {
    QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Presses the dialog's confirming button (Open, Save or Choose) or its Cancel button.
inline void buttonPress(QDialog* dialog, QDialogButtonBox::ButtonRole role) {
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }
    ADD_FAILURE() << "the dialog has no such button";
}

inline void confirm(QDialog* dialog) {
    buttonPress(dialog, QDialogButtonBox::AcceptRole);
}

inline void cancel(QDialog* dialog) {
    buttonPress(dialog, QDialogButtonBox::RejectRole);
}
