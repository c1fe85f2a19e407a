/*
 * Checks the notifier that passes events to callbacks registered under a pair of keys and a mask.
 * Both recording callbacks write what they receive to one shared list, and a test can give them a
 * reaction that detaches observers, performs again or deletes the notifier in the middle of a
 * perform. The tests attach, perform and then compare the recorded calls and the number of
 * subjects left. The last test works without the fixture and follows the trace of the manager and
 * its notifiers.
 */
#include "task/notify/not_notify.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/trace_recorder.h"

namespace {

// One callback invocation as it arrived. The comparison covers all five values, so a wrong mask or
// a key left at 0 is noticed.
struct Call {
    intptr_t key1;
    intptr_t key2;
    intptr_t data;
    int32_t mask;
    intptr_t performData;
    bool operator==(const Call& o) const {
        return key1 == o.key1 && key2 == o.key2 && data == o.data && mask == o.mask &&
               performData == o.performData;
    }
};

// The callbacks are plain functions without an object of their own, so the record has to be
// global. SetUp empties it before each test.
std::vector<Call> calls;
// What the recording callbacks do besides recording; returns whether to stay attached.
std::function<short(const Call&)> reaction;

// The call is recorded before the reaction runs, so nested performs appear after the call that
// caused them. The reaction gets the local copy, because a nested call may make the vector grow
// and would leave a reference into it dangling.
short record(intptr_t key1, intptr_t key2, intptr_t data, int32_t mask, intptr_t performData) {
    const Call call{key1, key2, data, mask, performData};
    calls.push_back(call);
    return reaction ? reaction(call) : 1;
}

// It behaves like record but has another address, which is what the notifier compares when it
// tells observers apart.
short other(intptr_t key1, intptr_t key2, intptr_t data, int32_t mask, intptr_t performData) {
    return record(key1, key2, data, mask, performData);
}

// Shows how many subjects the notifier holds.
class Notifier : public NotNotify {
public:
    int32_t subjectCount() { return subjects.NumberOfElements(); }
};

class NotNotifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        reaction = nullptr;
    }
    // A reaction can hold pointers to locals of the test that has just ended, so it must not stay
    // behind.
    void TearDown() override { reaction = nullptr; }

    Notifier notifier;
};

TEST_F(NotNotifyTest, RepeatedAttachMergesMasksAndDetachRemovesByBits) {
    ASSERT_EQ(1, notifier.NotAttach(10, 20, record, 5, 1));
    ASSERT_EQ(1, notifier.NotAttach(10, 20, record, 5, 4));
    EXPECT_EQ(1, notifier.subjectCount());

    // The masks 1 and 4 have merged to 5, and of the 0xFF performed only these bits arrive: 0xFF &
    // 5 = 5.
    notifier.NotPerform(10, 20, 0xFF, 99);
    ASSERT_EQ(1u, calls.size()); // one observer with mask 5, called once
    EXPECT_EQ((Call{10, 20, 5, 5, 99}), calls[0]);

    notifier.NotDetach(10, 20, record, 5, 1);
    EXPECT_EQ(0, notifier.NotExists(10, 20, record, 5, 1));
    EXPECT_EQ(1, notifier.NotExists(10, 20, record, 5, 4));
    EXPECT_EQ(1, notifier.subjectCount());

    notifier.NotDetach(10, 20, record, 5, 4);
    // Zero keys, a null callback and zero data match anything, and the mask -1 has every bit set,
    // so this asks whether any observer at all is left.
    EXPECT_EQ(0, notifier.NotExists(0, 0, nullptr, 0, -1));
    EXPECT_EQ(0, notifier.subjectCount());
}

TEST_F(NotNotifyTest, PerformPassesSharedBitsAndFillsWildcardKeys) {
    notifier.NotAttach(3, 0, record, 1, 0x0F);
    // The observer wants 0x0F and the event carries 0x3C, so the callback is given 0x0F & 0x3C =
    // 0x0C.
    notifier.NotPerform(3, 7, 0x3C, 42);
    ASSERT_EQ(1u, calls.size());
    // The subject's key 2 of 0 is reported as the performer's 7; only the shared bits go.
    EXPECT_EQ((Call{3, 7, 1, 0x0C, 42}), calls[0]);

    calls.clear();
    notifier.NotPerform(3, 7, 0x30, 42); // no shared bit
    EXPECT_TRUE(calls.empty());
    notifier.NotPerform(4, 7, 0x0F, 42); // key 1 differs
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotNotifyTest, PerformWithZeroKeysReachesEverySubjectInOrder) {
    notifier.NotAttach(1, 2, record, 100, 1);
    notifier.NotAttach(1, 2, other, 101, 1);
    notifier.NotAttach(5, 6, record, 102, 1);
    // This observer is attached last but joins the existing subject 1, 2. It is therefore called
    // before 102, whose subject comes later in the list.
    notifier.NotAttach(1, 2, record, 103, 1);
    notifier.NotPerform(0, 0, 1, 0);
    ASSERT_EQ(4u, calls.size());
    // Subjects in list order; within a subject the observers in the order first attached.
    EXPECT_EQ((Call{1, 2, 100, 1, 0}), calls[0]);
    EXPECT_EQ((Call{1, 2, 101, 1, 0}), calls[1]);
    EXPECT_EQ((Call{1, 2, 103, 1, 0}), calls[2]);
    EXPECT_EQ((Call{5, 6, 102, 1, 0}), calls[3]);
}

// The answer 0 takes effect after the call itself: both observers are called in the first perform,
// and only the second one in the next.
TEST_F(NotNotifyTest, CallbackAnsweringZeroIsRemoved) {
    notifier.NotAttach(1, 1, record, 7, 1);
    notifier.NotAttach(2, 2, record, 8, 1);
    reaction = [](const Call& call) -> short { return call.data == 7 ? 0 : 1; };
    notifier.NotPerform(0, 0, 1, 0);
    EXPECT_EQ(2u, calls.size());
    EXPECT_EQ(1, notifier.subjectCount()); // the subject of the removed observer is gone

    calls.clear();
    notifier.NotPerform(0, 0, 1, 0);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(8, calls[0].data);
}

TEST_F(NotNotifyTest, ExistsMatchesByWildcard) {
    notifier.NotAttach(1, 2, record, 9, 6);
    struct Case {
        intptr_t key1, key2;
        NotCallback callback;
        intptr_t data;
        int32_t mask;
        short expected;
    };
    // The observer has the mask 6. One shared bit is enough, so 2 and 4 match while 1 does not,
    // and a mask of 0 matches nothing even with wildcards everywhere else. Data of 0 matches the
    // 9, but 8 does not.
    const Case cases[] = {
        {1, 2, record, 9, 2, 1},  {1, 2, record, 9, 1, 0},  {0, 0, nullptr, 0, 4, 1},
        {1, 0, nullptr, 0, 6, 1}, {0, 3, nullptr, 0, 6, 0}, {1, 2, other, 9, 6, 0},
        {1, 2, record, 8, 6, 0},  {1, 2, record, 0, 6, 1},  {1, 2, nullptr, 9, 6, 1},
        {0, 0, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, notifier.NotExists(c.key1, c.key2, c.callback, c.data, c.mask))
            << c.key1 << "," << c.key2 << " data " << c.data << " mask " << c.mask;
}

TEST_F(NotNotifyTest, AttachWithZeroMaskCreatesNothing) {
    EXPECT_EQ(0, notifier.NotAttach(1, 2, record, 0, 0));
    EXPECT_EQ(0, notifier.subjectCount());
    EXPECT_EQ(0, notifier.NotExists(0, 0, nullptr, 0, -1));
}

TEST_F(NotNotifyTest, DetachNeedsExactKeysButMatchesObserversByWildcard) {
    notifier.NotAttach(1, 2, record, 5, 3);
    notifier.NotAttach(1, 2, other, 6, 3);
    notifier.NotDetach(0, 0, nullptr, 0, 3); // keys are not wildcards here
    EXPECT_EQ(1, notifier.NotExists(1, 2, record, 5, 3));
    EXPECT_EQ(1, notifier.NotExists(1, 2, other, 6, 3));

    // The null callback and zero data cover both observers. Their masks go from 3 to 2, so they
    // stay attached until the second detach takes the last bit, and then the subject goes too.
    notifier.NotDetach(1, 2, nullptr, 0, 1); // every observer of the subject loses bit 1
    EXPECT_EQ(0, notifier.NotExists(1, 2, nullptr, 0, 1));
    EXPECT_EQ(1, notifier.NotExists(1, 2, record, 5, 2));
    EXPECT_EQ(1, notifier.NotExists(1, 2, other, 6, 2));

    notifier.NotDetach(1, 2, nullptr, 0, 2);
    EXPECT_EQ(0, notifier.subjectCount());
}

TEST_F(NotNotifyTest, CallbackMayDetachTheNextObserverWhilePerforming) {
    notifier.NotAttach(1, 1, record, 1, 1);
    notifier.NotAttach(1, 1, record, 2, 1);
    notifier.NotAttach(1, 1, record, 3, 1);
    Notifier* self = &notifier;
    reaction = [self](const Call& call) -> short {
        // The first observer removes the second while the perform stands between them. The perform
        // must not follow a link to the removed one; it goes on with the third, so the data
        // recorded are 1 and 3.
        if (call.data == 1)
            self->NotDetach(1, 1, record, 2, 1);
        return 1;
    };
    notifier.NotPerform(1, 1, 1, 0);
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(1, calls[0].data);
    EXPECT_EQ(3, calls[1].data);
    EXPECT_EQ(0, notifier.NotExists(1, 1, record, 2, 1));
}

TEST_F(NotNotifyTest, CallbackMayDetachEverythingAndPerformAgain) {
    notifier.NotAttach(1, 1, record, 1, 1);
    notifier.NotAttach(2, 2, record, 2, 1);
    Notifier* self = &notifier;
    int depth = 0;
    reaction = [self, &depth](const Call&) -> short {
        // Only the first call reacts. The nested perform runs this reaction again with depth 1,
        // which merely answers 1; without the counter the calls would never end.
        if (depth++ == 0) {
            self->NotPerform(2, 2, 1, 77); // nested perform on the same notifier
            self->NotDetach(1, 1, nullptr, 0, -1);
            self->NotDetach(2, 2, nullptr, 0, -1);
        }
        return 1;
    };
    notifier.NotPerform(0, 0, 1, 0);
    // The outer call, the nested one; the second subject was emptied before its turn.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ((Call{2, 2, 2, 1, 77}), calls[1]);
    EXPECT_EQ(0, notifier.subjectCount());
}

TEST_F(NotNotifyTest, CallbackMayDeleteItsNotifier) {
    Notifier* doomed = new Notifier;
    doomed->NotAttach(1, 1, record, 1, 1);
    doomed->NotAttach(1, 1, record, 2, 1);
    // The pointer is captured by reference so that the reaction can clear it. After the callback
    // returns, the perform may not touch the notifier any more, not even to look for the second
    // observer.
    reaction = [&doomed](const Call&) -> short {
        delete doomed;
        doomed = nullptr;
        return 1;
    };
    doomed->NotPerform(1, 1, 1, 0);
    EXPECT_EQ(1u, calls.size()); // the perform stopped with its notifier
    EXPECT_EQ(nullptr, doomed);
}

TEST(NotManager, TracesItsLifeAndNumbersNotifiers) {
    // The recorder has to be there before NotInit, so that the line "Initializing" is caught.
    TraceRecorder trace;
    EXPECT_EQ(1, NotInit());
    short first;
    {
        NotNotify a;
        NotNotify b;
        // The first number is read and not assumed, since notifiers made earlier in the same
        // process may have used some. Only the step of one to the next notifier is fixed.
        first = a.NotNumber();
        EXPECT_EQ(static_cast<short>(first + 1), b.NotNumber());
    }
    NotExit();
    char c0[32], c1[32];
    snprintf(c0, sizeof c0, "Constructor(%d)", first);
    snprintf(c1, sizeof c1, "Constructor(%d)", first + 1);
    char d0[32], d1[32];
    snprintf(d0, sizeof d0, "Destructor(%d)", first);
    snprintf(d1, sizeof d1, "Destructor(%d)", first + 1);
    // Locals are destroyed in the opposite order of their construction, so the destructor line of
    // b comes before that of a.
    EXPECT_EQ((std::vector<std::string>{"Initializing", c0, c1, d1, d0, "Exiting"}),
              trace.texts("Not"));
}

} // namespace
