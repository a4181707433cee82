/*
 * Checks whom an Event calls, in what order, and what happens when subscribers leave. Callbacks
 * append to a shared vector, so one comparison shows both the receivers and their order; scene
 * components and plain objects can subscribe alike.
 */
#include <vector>

#include "support/EngineFixture.h"
#include "util/Event.h"

namespace {

struct Listener : engine::Component {
  std::vector<int>* heard = nullptr;
  int id = 0;
  // Packs listener and value into one number: id 2 hearing 7 gives 207, while a PlainListener
  // records a bare 7.
  void Hear(int value) { heard->push_back(id * 100 + value); }
};

struct PlainListener {
  std::vector<int>* heard = nullptr;
  void Hear(int value) { heard->push_back(value); }
};

}  // namespace

class Events : public EngineFixture {
 protected:
  std::vector<int> heard;
  Listener& AddListener(int id) {
    Listener& l = scene.CreateObject("listener").AddComponent<Listener>();
    l.heard = &heard;
    l.id = id;
    return l;
  }
};

TEST_F(Events, ADestroyedSubscriberIsNeitherCalledNorCountedAndTheOthersStillHearInOrder) {
  Event<int> event;
  Listener& first = AddListener(1);
  Listener& second = AddListener(2);
  PlainListener plain{&heard};
  event.Subscribe(&first, &Listener::Hear);
  event.Subscribe(&second, &Listener::Hear);
  event.Subscribe(&plain, &PlainListener::Hear);
  scene.Destroy(first.gameObject());
  Frame();  // destruction takes effect at the end of the frame
  EXPECT_EQ(event.SubscriberCount(), 2u);
  event.Invoke(7);
  EXPECT_EQ(heard, (std::vector<int>{207, 7}));
}

TEST_F(Events, UnsubscribeRemovesOneOfTwoEqualSubscriptionsAndACallbackMayUnsubscribeItself) {
  Event<int> event;
  Listener& l = AddListener(3);
  event.Subscribe(&l, &Listener::Hear);
  event.Subscribe(&l, &Listener::Hear);
  event.Unsubscribe(&l, &Listener::Hear);
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{301}));

  struct SelfRemoving {
    Event<int>* event = nullptr;
    int calls = 0;
    void Hear(int) {
      ++calls;
      // Runs while Invoke is still going through the subscribers, so the event must tolerate its
      // list changing during a call.
      event->Unsubscribe(this, &SelfRemoving::Hear);
    }
  } once{&event};
  event.Subscribe(&once, &SelfRemoving::Hear);
  event.Invoke(2);
  event.Invoke(3);
  EXPECT_EQ(once.calls, 1);
  // Listener 3 still hears 2 and 3, so the other object's removal left it alone.
  EXPECT_EQ(heard, (std::vector<int>{301, 302, 303}));
}
