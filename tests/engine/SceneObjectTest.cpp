/*
 * Checks the transform arithmetic, the object hierarchy and the engine's lookups by name, tag and
 * component type. The lookup tests centre on answers the engine keeps between calls: they ask,
 * change the hierarchy or a component's state, then ask again, so that an outdated answer shows
 * up. Several run a table of steps in which each step starts from the state the one before left,
 * so steps can't be reordered or removed alone. Destroyed objects and replaced scenes need a frame
 * to go, which is why Frame follows those calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The tolerance absorbs float rounding: a 90 degree turn seldom gives exact zeros and ones.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Empty types that differ only in their type, which is all a lookup by component type needs.
struct Marker : Component {};
struct Other : Component {};

}  // namespace

TEST(Transform, EulerAnglesTurnZThenXThenYAboutFixedAxes) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
    Vec3 up;
  };
  // Both directions are needed, since forward alone can't show roll: {0, 0, 90} leaves it at +z
  // and only up moves. The two-angle rows fix the order. For {90, 90, 0}, pitch takes forward to
  // -y and up to +z, then yaw leaves -y alone and takes +z to +x. With yaw first, forward would
  // end on +x instead.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right turns forward to +x
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch first, then yaw about world y
      {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // roll first, then yaw: up ends on +z
  };
  for (const auto& c : cases) {
    Quat q = Quat::FromEuler(c.euler);
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(q.Rotate(Vec3::Forward()), c.forward);
    ExpectNear(q.Rotate(Vec3::Up()), c.up);
  }
}

TEST(Transform, EulerAnglesReadBackWithin0To360) {
  // The inputs include negative angles and more than a full turn: 725 is 2 * 360 + 5. Angles can't
  // be compared one by one with what is read back, because different triples can describe the same
  // rotation, so the test checks the range and then the angle between the two rotations.
  const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {350, 270, 5}, {0, 359.5f, 0}, {45, 725, 0}};
  for (const Vec3& e : cases) {
    Vec3 back = Quat::FromEuler(e).ToEuler();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    // Same rotation, whatever the representation.
    EXPECT_LT(Quat::Angle(Quat::FromEuler(back), Quat::FromEuler(e)), 0.05f);
  }
}

TEST(Transform, WorldValuesComposeThroughParents) {
  Engine e;
  SceneObject& parent = e.ActiveScene().CreateObject("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  SceneObject& child = parent.CreateChild("child");
  child.SetLocalPosition({0, 0, 2});  // 2 ahead of a parent facing +x
  // The parent's yaw of 90 turns the local offset (0, 0, 2) into (2, 0, 0), and adding its
  // position (10, 0, 0) gives (12, 0, 0).
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 2});

  child.SetPosition({10, 5, 0});
  // Setting a world position stores a local one. The offset from the parent is (0, 5, 0), which
  // lies along the yaw axis, so the parent's rotation leaves it unchanged.
  ExpectNear(child.LocalPosition(), {0, 5, 0});

  // Moving under another parent keeps the world pose.
  SceneObject& other = e.ActiveScene().CreateObject("other");
  other.SetPosition({-3, 0, 0});
  // The true argument asks for the world pose to be kept, so the local values have to change: the
  // unrotated parent at x = -3 needs a local x of 13 to keep the world x of 10.
  child.SetParent(&other, true);
  ExpectNear(child.Position(), {10, 5, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  EXPECT_EQ(other.Child(0), &child);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(SceneObject, ChildrenKeepOrderAndOutOfRangeIndexLogsAndGivesNull) {
  DebugLog::ClearCaptured();
  Engine e;
  SceneObject& bus = e.ActiveScene().CreateObject("Bus");
  bus.CreateChild("Sensor");
  bus.CreateChild("Ray");
  EXPECT_EQ(bus.Child(0)->Name(), "Sensor");
  EXPECT_EQ(bus.Child(1)->Name(), "Ray");
  EXPECT_EQ(bus.Child(2), nullptr);
  EXPECT_TRUE(DebugLog::Contains("Scene object \"Bus\" has no child at index 2 (it has 2)"));

  // A parent inside its own subtree is refused.
  SceneObject* sensor = bus.Child(0);
  // Accepting this would make bus its own ancestor, and a walk up the parents would never end.
  bus.SetParent(sensor);
  EXPECT_EQ(bus.Parent(), nullptr);
}

TEST(SceneObject, LookupsByTagSeeActiveObjectsOnlyAndByTypeTheOneActiveInstance) {
  Engine e;
  Scene& s = e.ActiveScene();
  SceneObject& a = s.CreateObject("a");
  a.SetTag("PassengerStop");
  SceneObject& group = s.CreateObject("group");
  SceneObject& b = group.CreateChild("b");
  b.SetTag("PassengerStop");
  // The names tell what happens later: at first both markers are alive and this one is the answer,
  // until its object is switched off.
  auto& hidden = a.AddComponent<Marker>();
  auto& shown = b.AddComponent<Marker>();

  EXPECT_EQ(e.FindWithTag("PassengerStop"), &a);
  EXPECT_EQ(e.FindAllWithTag("PassengerStop").size(), 2u);
  EXPECT_EQ(e.FindComponent<Marker>(), &hidden);

  a.SetActive(false);
  EXPECT_EQ(e.FindWithTag("PassengerStop"), &b);
  EXPECT_EQ(e.FindComponent<Marker>(), &shown);

  group.SetActive(false);  // an inactive parent hides its children
  EXPECT_EQ(e.FindWithTag("PassengerStop"), nullptr);
  EXPECT_EQ(e.FindComponent<Marker>(), nullptr);
  EXPECT_EQ(e.Find("b"), &b) << "lookups by name see inactive objects";

  group.SetActive(true);
  // Now neither marker counts, for different reasons: the first sits on an inactive object, the
  // second is disabled on an active one.
  shown.SetEnabled(false);
  EXPECT_EQ(e.FindComponent<Marker>(), nullptr) << "a disabled component is not the active instance";
  EXPECT_EQ(e.FindComponent<Other>(), nullptr);
}

TEST(SceneObject, CopiesOfTemplatesGetTheirHooksOnceComplete) {
  // Records whether Other was already present when the creation hook ran. The recipe adds Walker
  // before Other, so a hook called straight from AddComponent would leave this false.
  struct Walker : Component {
    bool sawAnimator = false;
    void OnCreate() override { sawAnimator = Object().GetComponent<Other>() != nullptr; }
  };
  Engine e;
  SceneObject& door = e.ActiveScene().CreateObject("FrontDoor");
  door.SetPosition({5, 0, 0});
  ObjectTemplate passenger{"Passenger", Quat::FromEuler(0, 180, 0), [](SceneObject& o) {
                             o.AddComponent<Walker>();
                             o.AddComponent<Other>();
                           }};
  // The position is in world space even though a parent is given: with door at (5, 0, 0), the copy
  // stands 1 unit from it along z.
  SceneObject& copy = e.ActiveScene().CreateCopy(passenger, {5, 0, 1}, Quat::Identity(), &door);
  EXPECT_EQ(copy.Parent(), &door);
  ExpectNear(copy.Position(), {5, 0, 1});
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_TRUE(copy.GetComponent<Walker>()->sawAnimator) << "creation waits until the recipe has run";
}

TEST(SceneObject, TheActiveInstanceLookupFollowsDestructionAndSceneChanges) {
  Engine e;
  e.Catalogue().Add(
      {"Next", nullptr, [](Scene& s, const ScenePayload&) { s.CreateObject("n").AddComponent<Other>(); }});
  SceneObject& a = e.ActiveScene().CreateObject("a");
  auto& first = a.AddComponent<Marker>();
  EXPECT_EQ(e.FindComponent<Marker>(), &first);
  EXPECT_EQ(e.FindComponent<Marker>(), &first) << "asked twice, same answer";
  // Added while the first marker is the known answer, so it can only be found once that one has
  // gone.
  auto& second = e.ActiveScene().CreateObject("b").AddComponent<Marker>();
  a.Destroy();
  e.Frame(1.0f / 60);
  EXPECT_EQ(e.FindComponent<Marker>(), &second);
  e.LoadScene("Next");
  e.Frame(1.0f / 60);
  EXPECT_EQ(e.FindComponent<Marker>(), nullptr);
  EXPECT_NE(e.FindComponent<Other>(), nullptr);
}

// Tag lookups are kept between changes of the hierarchy: each change must show in the next lookup,
// which is asked for before and after it so a kept answer would be caught.
TEST(SceneObject, TagLookupsFollowEveryChangeOfTheHierarchy) {
  Engine e;
  Scene& s = e.ActiveScene();
  SceneObject& a = s.CreateObject("a");
  SceneObject& group = s.CreateObject("group");
  SceneObject& b = group.CreateChild("b");
  SceneObject& c = s.CreateObject("c");
  for (SceneObject* o : {&a, &b, &c}) o->SetTag("Bay");
  // Joins the one-letter names in the order returned, so a single string comparison checks both
  // which objects are found and their order.
  auto names = [&] {
    std::string out;
    for (SceneObject* o : e.FindAllWithTag("Bay")) out += o->Name();
    return out;
  };
  // Declared outside the table because objects made in one step are used again in later ones.
  SceneObject* late = nullptr;
  SceneObject* doomed = nullptr;
  SceneObject* holder = nullptr;
  // The first letter of expected is also the object FindWithTag must return, so a step can't
  // expect an empty result without changing the loop below.
  struct Step {
    const char* change;
    std::function<void()> apply;
    const char* expected;  // names in hierarchy order
  };
  // Expected strings follow a depth-first walk: a child comes straight after its parent and before
  // the parent's next sibling. So d under a gives adbc, under c it gives abcd, and b moved to the
  // root goes to the end, giving acdb.
  const Step steps[] = {
      {"as built", [] {}, "abc"},
      {"hide a parent", [&] { group.SetActive(false); }, "ac"},
      {"show it again", [&] { group.SetActive(true); }, "abc"},
      {"hide the object itself", [&] { a.SetActive(false); }, "bc"},
      {"untag", [&] { c.SetTag("Untagged"); }, "b"},
      {"tag again",
       [&] {
         c.SetTag("Bay");
         a.SetActive(true);
       },
       "abc"},
      {"a new tagged child",
       [&] {
         late = &a.CreateChild("d");
         late->SetTag("Bay");
       },
       "adbc"},
      {"moved under another parent", [&] { late->SetParent(&c); }, "abcd"},
      {"moved to the root", [&] { b.SetParent(nullptr); }, "acdb"},
      {"an untagged holder moved with its tagged child",
       [&] {
         // The holder has no tag itself, so a kept answer refreshed only when tagged objects move
         // would miss this: f has to go from last place to just after a.
         holder = &s.CreateObject("h");
         holder->CreateChild("f").SetTag("Bay");
         EXPECT_EQ(names(), "acdbf");
         holder->SetParent(&a);
       },
       "afcdb"},
      {"an untagged holder removed with its tagged child",
       [&] {
         holder->Destroy();
         e.Frame(1.0f / 60);
       },
       "acdb"},
      {"marked for destruction",
       [&] {
         // The object must leave the lookups as soon as Destroy is called, before the frame that
         // removes it; the next step checks that the removal itself changes nothing more.
         doomed = &s.CreateObject("e");
         doomed->SetTag("Bay");
         EXPECT_EQ(names(), "acdbe");
         doomed->Destroy();
       },
       "acdb"},
      {"removed at the end of the frame", [&] { e.Frame(1.0f / 60); }, "acdb"},
      {"carried over", [&] { e.SurviveSceneChanges(c); }, "cdab"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    // Without this call there would be no kept answer for the change to make outdated, and the
    // step would prove much less.
    names();  // the answer before the change, kept
    step.apply();
    EXPECT_EQ(names(), step.expected);
    ASSERT_NE(e.FindWithTag("Bay"), nullptr);
    EXPECT_EQ(e.FindWithTag("Bay")->Name(), std::string(1, step.expected[0]));
  }
  // c took its child d along to the carry-over scene, which leaves a and b here. The engine's
  // lookup still finds all four and lists the carried ones first, hence cdab.
  EXPECT_TRUE(s.FindAllWithTag("Bay").size() == 2u) << "the carried-over objects left the scene's list";
}

TEST(SceneObject, TheKeptListOfComponentsFollowsEveryChangeOfTheScenes) {
  Engine e;
  e.Catalogue().Add(
      {"Next", nullptr, [](Scene& s, const ScenePayload&) { s.CreateObject("n").AddComponent<Marker>(); }});
  SceneObject& group = e.ActiveScene().CreateObject("group");
  auto& first = group.CreateChild("a").AddComponent<Marker>();
  // A marker outside the active scene, so the list has to span both scenes and keep this entry
  // when the active one is replaced.
  e.CarryOverScene().CreateObject("kept").AddComponent<Marker>();
  e.Frame(1.0f / 60);  // both scenes running: the list is kept between calls from here on
  // Compares the kept list with the one FindComponents returns, in content and order. The kept
  // list is fetched anew on each call, as its contents change with the scenes.
  auto same = [&](const char* after) {
    const auto expected = e.FindComponents<Marker>();
    const auto& kept = e.LiveComponents<Marker>();
    EXPECT_EQ(std::vector<Marker*>(kept.begin(), kept.end()), expected) << after;
  };
  same("the first frame");
  // Compares addresses, not contents: two calls with no change between them must give the very
  // same list object.
  EXPECT_EQ(&e.LiveComponents<Marker>(), &e.LiveComponents<Marker>()) << "asked twice, the same list";
  auto& second = e.ActiveScene().CreateObject("b").AddComponent<Marker>();
  same("a component added to the running scene");
  group.SetActive(false);
  same("its parent hidden");
  // The carry-over marker and second remain; first is inactive through its parent.
  ASSERT_EQ(e.LiveComponents<Marker>().size(), 2u);
  // Disabled while its parent is still hidden, so showing the parent again must not bring it back
  // into the list.
  first.SetEnabled(false);
  group.SetActive(true);
  same("shown again, disabled");
  second.Object().Destroy();
  e.Frame(1.0f / 60);
  same("an object destroyed");
  e.LoadScene("Next");
  e.Frame(1.0f / 60);
  same("the scene replaced");
  EXPECT_EQ(e.LiveComponents<Marker>().size(), 2u) << "the carry-over one and the new scene's";
  EXPECT_TRUE(e.LiveComponents<Other>().empty());
}

namespace {

// The name identifies which instance a lookup returned, so the step table can state its expected
// answers as text.
struct Base : Component {
  std::string name;
  explicit Base(std::string n = "") : name(std::move(n)) {}
};
// A Derived is also a Base, so a lookup for Base may return one. This lets one change affect the
// answers for both types.
struct Derived : Base {
  using Base::Base;
};

// What FindComponent must answer: the first active and enabled T met walking the carry-over scene's
// components, then the active scene's, each in creation order.
template <class T>
T* WalkFor(Engine& e) {
  // The carry-over scene goes first, so a component there wins over older ones in the active
  // scene.
  for (Scene* s : {&e.CarryOverScene(), &e.ActiveScene()}) {
    for (Component* c : s->ComponentsInOrder()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
  }
  return nullptr;
}

// Turns a missing component into the text none, so the tables can expect an absent one too; no
// component in these tests may bear that name.
template <class T>
std::string NameOf(T* found) {
  return found != nullptr ? found->name : "none";
}

}  // namespace

// The answer is kept per type over changes of life of other components: each change below is made
// between two lookups of both types, and the answer must be the walk's, above all when a T comes
// alive that the walk meets before the kept one.
TEST(SceneObject, TheKeptActiveInstanceIsAlwaysTheOneAWalkFinds) {
  Engine e;
  e.Catalogue().Add({"Next", nullptr, [](Scene& s, const ScenePayload&) {
                       s.CreateObject("n").AddComponent<Derived>("next");
                     }});
  Scene& s = e.ActiveScene();
  SceneObject& group = s.CreateObject("group");
  SceneObject& x = group.CreateChild("x");
  auto& b1 = x.AddComponent<Base>("b1");
  SceneObject& y = s.CreateObject("y");
  auto& d1 = y.AddComponent<Derived>("d1");
  SceneObject& hidden = s.CreateObject("hidden");
  hidden.SetActive(false);
  Base* b2 = nullptr;
  SceneObject* carried = nullptr;
  e.Frame(1.0f / 60);
  // Each step states the answer for both types, since a change can move one and leave the other:
  // disabling b1 makes d1 the Base found, while the Derived found stays d1.
  struct Step {
    const char* change;
    std::function<void()> apply;
    const char* base;     // the Base found after it
    const char* derived;  // the Derived found after it
  };
  // Creation order in the active scene is b1, d1, b2. Re-enabling b1 must displace d1 as the kept
  // Base, because a walk meets b1 first; an answer kept just because it is still alive would be
  // wrong here.
  const Step steps[] = {
      {"as built", [] {}, "b1", "d1"},
      {"a Base added after the kept one", [&] { b2 = &s.CreateObject("z").AddComponent<Base>("b2"); }, "b1",
       "d1"},
      {"the kept one disabled", [&] { b1.SetEnabled(false); }, "d1", "d1"},
      {"an earlier one enabled again", [&] { b1.SetEnabled(true); }, "b1", "d1"},
      {"its parent hidden", [&] { group.SetActive(false); }, "d1", "d1"},
      {"its parent shown again", [&] { group.SetActive(true); }, "b1", "d1"},
      {"a Derived carried over",
       [&] {
         // d2 is the newest component, yet it becomes the answer for both types, since its move
         // puts it in the scene that is walked first.
         carried = &s.CreateObject("carried");
         carried->AddComponent<Derived>("d2");
         e.SurviveSceneChanges(*carried);
       },
       "d2", "d2"},
      {"an unrelated component added and destroyed",
       [&] {
         s.CreateObject("m").AddComponent<Marker>();
         carried->Destroy();
         e.Frame(1.0f / 60);
       },
       "b1", "d1"},
      {"a Base added and destroyed between two lookups",
       [&] {
         // While alive, this one would come before every other Base. It is gone again before the
         // next lookup, which must neither return it nor touch what is left of it.
         SceneObject& brief = e.CarryOverScene().CreateObject("brief");
         brief.AddComponent<Base>("brief");
         brief.Destroy();
         e.Frame(1.0f / 60);
       },
       "b1", "d1"},
      {"a Derived's object hidden, the Derived disabled and enabled",
       [&] {
         // Enabling d1 again doesn't bring it to life, because its object is still hidden; so no
         // Derived is found.
         y.SetActive(false);
         d1.SetEnabled(false);
         d1.SetEnabled(true);
       },
       "b1", "none"},
      {"the kept one moved under a hidden object", [&] { x.SetParent(&hidden); }, "b2", "none"},
      {"the hidden object shown", [&] { hidden.SetActive(true); }, "b1", "none"},
      {"more components come alive than the engine lists (4 096), then an earlier one",
       [&] {
         // b1 is switched off first so that it comes alive after the 5000 markers, more than the 4
         // 096 the change's text names. The lookups must still find b1, and d1 for Derived, though
         // the list of newly alive components could not hold them all.
         b1.SetEnabled(false);
         for (int i = 0; i < 5000; ++i) s.CreateObject("many").AddComponent<Marker>();
         y.SetActive(true);
         b1.SetEnabled(true);
       },
       "b1", "d1"},
      {"the scene replaced",
       [&] {
         // Has to stay the last step: it destroys the active scene's objects, so the references
         // and pointers captured by the earlier steps no longer point to anything.
         e.LoadScene("Next");
         e.Frame(1.0f / 60);
       },
       "next", "next"},
  };
  for (const Step& step : steps) {
    // These lookups also leave a kept answer for each type in place, which the step then has to
    // invalidate or confirm.
    EXPECT_EQ(e.FindComponent<Base>(), WalkFor<Base>(e)) << "before: " << step.change;
    EXPECT_EQ(e.FindComponent<Derived>(), WalkFor<Derived>(e)) << "before: " << step.change;
    step.apply();
    EXPECT_EQ(e.FindComponent<Base>(), WalkFor<Base>(e)) << step.change;
    EXPECT_EQ(e.FindComponent<Derived>(), WalkFor<Derived>(e)) << step.change;
    // The fixed names check the walk as well: if the walk and the lookup made the same mistake,
    // comparing them with each other would not show it.
    EXPECT_EQ(NameOf(e.FindComponent<Base>()), step.base) << step.change;
    EXPECT_EQ(NameOf(e.FindComponent<Derived>()), step.derived) << step.change;
  }
}

// A stop's passengers coming and going (components of other types made, shown, hidden, destroyed)
// leave a kept answer standing: no lookup walks the scenes' components until the kept one leaves.
TEST(SceneObject, OtherComponentsComingAndGoingCostTheKeptAnswerNoWalk) {
  Engine e;
  Scene& s = e.ActiveScene();
  // Gives the scenes many components of another type, as in a populated scene where a walk would
  // have real work to do.
  for (int i = 0; i < 50; ++i) s.CreateObject("street").AddComponent<Marker>();
  auto& level = s.CreateObject("level").AddComponent<Base>("level");
  e.Frame(1.0f / 60);
  ASSERT_EQ(e.FindComponent<Base>(), &level);
  // Read after the first lookup, so that any walk needed to find level isn't counted against the
  // loop below.
  const std::uint64_t walks = e.ComponentWalks();
  std::vector<SceneObject*> figures;
  for (int frame = 0; frame < 30; ++frame) {
    SceneObject& figure = s.CreateObject("figure");
    figure.AddComponent<Marker>();
    // Puts a second type on a child object, so hiding or destroying a figure affects a component
    // below it too.
    figure.CreateChild("limb").AddComponent<Other>();
    figures.push_back(&figure);
    // Hides the middle figure on frames 1, 4, 7 and so on, while the oldest is destroyed on frames
    // 4, 9, 14 and so on. The two rhythms differ, so frames with one change, both or neither
    // occur.
    if (frame % 3 == 1) figures[figures.size() / 2]->SetActive(false);
    if (frame % 5 == 4) {
      figures.front()->Destroy();
      // The pointer must leave the list before the frame runs, as the object is removed there and
      // a later step would otherwise use a dangling pointer.
      figures.erase(figures.begin());
    }
    e.Frame(1.0f / 60);
    // Asked on every frame, so a walk caused by any single change would raise the counter.
    ASSERT_EQ(e.FindComponent<Base>(), &level) << "frame " << frame;
  }
  EXPECT_EQ(e.ComponentWalks(), walks) << "the kept answer was walked for again";
  level.SetEnabled(false);
  EXPECT_EQ(e.FindComponent<Base>(), nullptr);
  // Finding nothing takes a full walk, because only that can show that no other Base is alive. The
  // lookup after level is enabled again needs no second one: it has to look just at what came
  // alive since.
  EXPECT_EQ(e.ComponentWalks(), walks + 1) << "the kept one left life: one walk finds there is none";
  level.SetEnabled(true);
  EXPECT_EQ(e.FindComponent<Base>(), &level);
  EXPECT_EQ(e.ComponentWalks(), walks + 1) << "it came back alive: found among those, without a walk";
}
