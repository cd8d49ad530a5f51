/*
 * Tests copying, messaging and lookup of game objects. Flag carries the kinds of field a copy has
 * to handle, and Receiver records the messages that reach it. Both depend on the registrations at
 * the end, since copying fields and calling methods by name go through reflection. Templates stay
 * asleep while their copies wake, which the tests read from awakePoints.
 */
#include "platform/engine/object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/reflection.h"

namespace td::testing {
namespace {

using ::testing::ElementsAre;

class Flag : public Component {
  public:
    int points = 0;
    Ref<Flag> nextFlag;
    Ref<GameObject> marker;
    Ref<Transform> pole;
    std::vector<Ref<GameObject>> lights;
    int awakePoints = -1;  // what Awake saw: fields are copied before it
    void Awake() override { awakePoints = points; }
};

// Logs each call in order, so a test can see both that a message arrived and what argument it
// carried.
class Receiver : public Component {
  public:
    std::vector<std::string> got;
    void Refuel() { got.push_back("Refuel"); }
    void AddFuel(int litres) { got.push_back("AddFuel " + std::to_string(litres)); }
};

class ObjectTest : public EngineTest {};

TEST_F(ObjectTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTemplate) {
    GameObject& outside = scene().CreateObject("outside");
    GameObject& templ = scene().CreateTemplate("FlagPair");
    templ.tag = "Flag";
    templ.layer = 5;
    templ.transform().localPosition = Vec3(1, 2, 3);
    GameObject& second = scene().CreateObject("Second", &templ.transform());
    GameObject& light = scene().CreateObject("Light", &second.transform());
    light.SetActive(false);
    auto& f1 = templ.AddComponent<Flag>();
    auto& f2 = second.AddComponent<Flag>();
    f1.points = 10;
    f1.nextFlag = &f2;     // inside: remapped
    f1.marker = &outside;  // outside: kept
    f1.pole = &second.transform();
    // One list mixes both kinds of reference, so the remapping has to decide element by element.
    f1.lights = {&light, &outside};
    f2.points = 20;
    f2.nextFlag = &f1;
    f2.SetEnabled(false);

    GameObject& copy = Object::Instantiate(templ);
    EXPECT_EQ(copy.name, "FlagPair");
    EXPECT_EQ(copy.tag, "Flag");
    EXPECT_EQ(copy.layer, 5);
    EXPECT_EQ(copy.transform().localPosition, Vec3(1, 2, 3));
    EXPECT_FALSE(copy.isTemplate());
    // Find may return null, so the result is checked before gameObject() is taken from it.
    GameObject* copySecond =
        copy.transform().Find("Second") ? &copy.transform().Find("Second")->gameObject() : nullptr;
    ASSERT_NE(copySecond, nullptr);
    GameObject* copyLight = &copySecond->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(copyLight->activeSelf());

    auto* c1 = copy.GetComponent<Flag>();
    auto* c2 = copySecond->GetComponent<Flag>();
    ASSERT_TRUE(c1 && c2);
    EXPECT_EQ(c1->points, 10);
    // The field starts at -1, so 10 proves that Awake ran and that points had been copied by then.
    EXPECT_EQ(c1->awakePoints, 10);
    EXPECT_EQ(c1->nextFlag, c2);
    // The two flags point at each other, so both copies have to exist before either reference can
    // be remapped.
    EXPECT_EQ(c2->nextFlag, c1);
    EXPECT_EQ(c1->marker, &outside);
    EXPECT_EQ(c1->pole, &copySecond->transform());
    EXPECT_THAT(c1->lights, ElementsAre(copyLight, &outside));
    EXPECT_FALSE(c2->enabled());
    // The copy is live, the template is not.
    EXPECT_EQ(Object::FindObjectsOfType<Flag>().size(), 2u);
    EXPECT_EQ(f1.awakePoints, -1);
}

TEST_F(ObjectTest, InstantiateUnderAParentAndAsATypedCopy) {
    GameObject& holder = scene().CreateObject("holder");
    GameObject& templ = scene().CreateTemplate("Flag");
    templ.AddComponent<Flag>().points = 3;
    // Given a component, Instantiate copies the whole game object and returns the matching
    // component of the copy.
    Flag& copy = Object::Instantiate(*templ.GetComponent<Flag>(), &holder.transform());
    EXPECT_EQ(copy.points, 3);
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    // The copy keeps the template's name, which makes its path /holder/Flag.
    EXPECT_EQ(scene().Find("/holder/Flag"), &copy.gameObject());
}

TEST_F(ObjectTest, InstantiateLeavesOutUnregisteredComponentsWithAnError) {
    // Has no registration, so the copy comes out without it and an error is logged; the rest of
    // the object is still copied.
    struct Local : Component {};
    GameObject& templ = scene().CreateTemplate("t");
    templ.AddComponent<Local>();
    GameObject& copy = Instantiate(templ);
    EXPECT_TRUE(copy.components().empty());
    EXPECT_TRUE(Debug::Contains("unregistered type"));
}

TEST_F(ObjectTest, SendMessageReachesEveryComponentThatHasTheMethodAndNeedsNone) {
    GameObject& go = scene().CreateObject("tank");
    auto& a = go.AddComponent<Receiver>();
    go.AddComponent<Flag>();
    auto& b = go.AddComponent<Receiver>();
    // Sent through one component, but delivered to the whole object: the second Receiver gets it
    // too, and the Flag between them is passed over.
    a.SendMessage("Refuel");
    a.SendMessage("AddFuel", Value(5));
    a.SendMessage("NobodyHasThis");
    EXPECT_THAT(a.got, ElementsAre("Refuel", "AddFuel 5"));
    EXPECT_THAT(b.got, ElementsAre("Refuel", "AddFuel 5"));
    EXPECT_FALSE(Debug::Contains("NobodyHasThis"));
}

TEST_F(ObjectTest, FindByNameAndTagSeesOnlyLiveObjects) {
    GameObject& a = scene().CreateObject("Pump");
    a.tag = "Fuel";
    GameObject& b = scene().CreateObject("Pump");
    b.tag = "Fuel";
    b.SetActive(false);
    EXPECT_EQ(Object::Find("Pump"), &a);
    EXPECT_EQ(Object::FindWithTag("Fuel"), &a);
    // Two objects carry the tag, but the inactive one is not counted.
    EXPECT_EQ(Object::FindGameObjectsWithTag("Fuel").size(), 1u);
    EXPECT_EQ(Object::Find("Nothing"), nullptr);
}

TEST(GameObjectTest, GetComponentByNameFollowsTheRegisteredBaseChain) {
    GameObject go("car");
    auto& f = go.AddComponent<Flag>();
    EXPECT_EQ(go.GetComponent("Flag"), &f);
    EXPECT_EQ(go.GetComponent("Receiver"), nullptr);
    EXPECT_FALSE(go.isLive());  // in no scene: nothing wakes
    EXPECT_EQ(f.awakePoints, -1);
}

}  // namespace
}  // namespace td::testing

using td::testing::Flag;
using td::testing::Receiver;
// The macro takes the bare class name, which is also the string that GetComponent looks up, hence
// the using lines above. awakePoints is left out, so only Awake sets it.
TD_REGISTER_COMPONENT(Flag) {
    type.Field("points", &Flag::points);
    type.Field("nextFlag", &Flag::nextFlag);
    type.Field("marker", &Flag::marker);
    type.Field("pole", &Flag::pole);
    type.Field("lights", &Flag::lights);
}
// SendMessage matches these strings, so renaming one here breaks its senders without a compile
// error.
TD_REGISTER_COMPONENT(Receiver) {
    type.Method("Refuel", &Receiver::Refuel);
    type.Method("AddFuel", &Receiver::AddFuel);
}
