/*
 * Checks who gets called when an event is raised, and in which order, while handlers come and go.
 * A raise works on a snapshot of the handlers, so additions and removals made by a handler show
 * from the next raise on. Handlers are added as a member function of an owner or as a lambda, and
 * removed by owner and member or by token. Listener records the order of calls, while Mortal shows
 * what happens once an owner is destroyed.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::Event;

namespace {
// Has no lifetime to watch, so it must outlive the raises that call it.
struct Listener {
    explicit Listener(std::vector<std::string>& journal, std::string name = "l") : _journal(&journal), _name(std::move(name)) {}
    void OnRaised() { _journal->push_back(_name); }
    void OnOther() { _journal->push_back(_name + ".other"); }
    std::vector<std::string>* _journal;
    std::string _name;
};

// An owner with a lifetime, as components have.
struct Mortal {
    explicit Mortal(int& calls) : _calls(&calls) {}
    Engine::LifeWatch Watch() const { return _lifetime.Watch(); }
    void OnRaised() { ++*_calls; }
    // The counter lives outside the object, so it can be read after the owner is gone.
    int* _calls;
    Engine::Lifetime _lifetime;
};
} // namespace

TEST(Event, CallsHandlersInSubscriptionOrderAndTwiceWhenAddedTwice) {
    std::vector<std::string> journal;
    Listener a(journal, "a");
    Listener b(journal, "b");
    Event event;
    event.Add(&a, &Listener::OnRaised);
    event.Add(&b, &Listener::OnRaised);
    event.Add(&a, &Listener::OnRaised);
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(Event, RemovesByOwnerAndMemberOnly) {
    std::vector<std::string> journal;
    Listener a(journal, "a");
    Listener b(journal, "b");
    Event event;
    event.Add(&a, &Listener::OnRaised);
    event.Add(&a, &Listener::OnOther);
    event.Add(&b, &Listener::OnRaised);
    EXPECT_TRUE(event.Remove(&a, &Listener::OnRaised));
    // The first call removed the one match, so nothing is left to remove.
    EXPECT_FALSE(event.Remove(&a, &Listener::OnRaised));
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.other", "b"}));
}

TEST(Event, ChangesDuringARaiseApplyToTheNextRaise) {
    Event event;
    std::vector<std::string> journal;
    Event::Token self = 0;
    // The lambda captures `self` by reference and so sees the token assigned after Add returns.
    self = event.Add([&] {
        journal.push_back("self");
        event.Remove(self);
    });
    event.Add([&] {
        journal.push_back("adder");
        event.Add([&] { journal.push_back("late"); });
    });
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "adder"}));
    journal.clear();
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "late"}));
}

TEST(Event, HandlerRemovedByAnEarlierHandlerStillRunsInThatRaise) {
    Event event;
    int secondCalls = 0;
    Event::Token second = 0;
    event.Add([&] { event.Remove(second); });
    second = event.Add([&] { ++secondCalls; });
    // The first raise calls the second handler from the snapshot although it was just removed; the
    // next one does not, which leaves the count at 1.
    event.Raise();
    event.Raise();
    EXPECT_EQ(secondCalls, 1);
}

TEST(Event, HandlerOfADestroyedOwnerIsSkippedAndDropped) {
    int calls = 0;
    auto mortal = std::make_unique<Mortal>(calls);
    Event event;
    event.Add(mortal.get(), &Mortal::OnRaised);
    event.Raise();
    mortal.reset();
    event.Raise();
    EXPECT_EQ(calls, 1);
    // The expired handler is dropped without a call to Remove.
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(Event, AHandlerMayDestroyTheEventItself) {
    int calls = 0;
    auto gone = std::make_unique<Mortal>(calls);
    auto event = std::make_unique<Event>();
    event->Add(gone.get(), &Mortal::OnRaised);
    gone.reset(); // leaves an expired handler behind
    int after = 0;
    // Destroys the event while its Raise is still running. The expired handler gives that raise
    // something to drop, which it must not attempt on an event that no longer exists.
    event->Add([&] { event.reset(); });
    event->Add([&] { ++after; });
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 1) << "the snapshot of the raise still runs";
    EXPECT_EQ(calls, 0);
}
