// The Notes module as a person uses it, on an X server of the test's own: a text file named on
// the command line opens in a note, typing changes it, File > Save writes it back, File > Close
// asks before it drops a change, and File > Exit ends the program.
#include <QFile>

#include <gtest/gtest.h>

#include "tests/e2e/e2e_test.h"

namespace {

class NotesE2e : public E2eTest {
protected:
    QByteArray fileText(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
};

TEST_F(NotesE2e, ANoteIsEditedSavedAndClosed) {
    {
        QFile file(path("note.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("first line\r\nsecond line\n");
    }
    ASSERT_TRUE(session->HostStart({path("note.txt")}));
    const qulonglong note = session->WindowWait("^note.txt - Notes$");
    ASSERT_NE(0u, note) << "the file named on the command line opened in no note";

    session->Step("typing and saving");
    // The caret starts before the first character; the line ends are written back as single
    // line breaks.
    session->Type(note, "Hello ");
    session->Keys(note, {"alt+f", "s"});
    EXPECT_TRUE(E2eSession::Eventually([&] {
        return fileText("note.txt") == "Hello first line\nsecond line\n";
    })) << fileText("note.txt").constData();
    EXPECT_FALSE(QFile::exists(path("note.txt.saving")));

    session->Step("closing with a change not saved");
    session->Type(note, "more ");
    session->Keys(note, {"alt+f", "c"});
    const qulonglong alert = session->WindowWait("^Notes$");
    ASSERT_NE(0u, alert) << "no alert asks to save the change";
    answerNo(alert);
    EXPECT_TRUE(session->WindowGone("^note.txt - Notes$"));
    EXPECT_EQ("Hello first line\nsecond line\n", fileText("note.txt"));

    session->Step("exiting");
    const qulonglong task = session->WindowWait("^Zelkor");
    ASSERT_NE(0u, task);
    session->Keys(task, {"alt+f", "x"});
    EXPECT_EQ(0, session->HostWait(30)) << session->HostOutput().constData();
}

} // namespace
