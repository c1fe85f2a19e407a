// What every end-to-end case starts from: a scratch folder, an X server of its own, and, when a
// case fails with the host still running, the screen kept for a person to see what stood in the
// way. The cases skip themselves where the programs they need are missing.
#pragma once

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "tests/e2e/e2e_session.h"

class E2eTest : public testing::Test {
protected:
    void SetUp() override {
        const QStringList missing = E2eSession::Missing();
        if (!missing.isEmpty())
            GTEST_SKIP() << "The end-to-end test needs " << missing.join(", ").toStdString()
                         << " (Debian packages xvfb, xdotool, xclip, poppler-utils): skipped.";
        ASSERT_TRUE(scratch.isValid());
        session = std::make_unique<E2eSession>(scratch.path());
        ASSERT_TRUE(session->XStart()) << "Xvfb did not start";
    }
    void TearDown() override {
        if (session && session->HostRunning()) {
            const QString name =
                QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                QStringLiteral("-screen.png");
            const QImage screen = session->Grab(0);
            if (!screen.isNull() && screen.save(name))
                std::fprintf(stderr, "The screen as the test left it: %s\n",
                             QDir::current().absoluteFilePath(name).toLocal8Bit().constData());
            std::fprintf(stderr, "%s", session->HostOutput().constData());
        }
        session.reset();
    }
    QString path(const QString& name) const { return scratch.path() + "/" + name; }
    // An alert asking to save: Yes has the focus, Tab goes to Cancel and then to No.
    void answerNo(qulonglong alert) { session->Keys(alert, {"Tab", "Tab", "Return"}); }

    QTemporaryDir scratch;
    std::unique_ptr<E2eSession> session;
};
