/*
 * Tests the registry that describes components by name, and Value, the variant through which
 * fields are set and methods called. Vehicle and DriftCar form a registered base chain, filled in
 * by the macros at the end, and Unregistered extends it without an entry. Lookups start at a
 * TypeInfo, walk up to its base, and then act on a plain object through a pointer. Failures are
 * reported by a false return, and the tests check that a failed set leaves the field alone.
 */
#include "platform/engine/reflection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace td::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The order matters: the field is set by number below, and 2 has to mean First.
enum class Gear { Reverse, Neutral, First };

class Vehicle : public Component {
  public:
    float speed = 0.0f;
    std::string plate = "TD-001";
    static int vehiclesBuilt;
    int honks = 0;
    void Honk() { ++honks; }
    // Changes the field and returns it, so one call checks both the effect and the result.
    float Faster(float by) { return speed += by; }
    float kmh() const { return speed * 3.6f; }
};
int Vehicle::vehiclesBuilt = 0;

class DriftCar : public Vehicle {
  public:
    Gear gear = Gear::Neutral;
    std::vector<int> lapTimes;
    Ref<GameObject> target;
    Ref<Vehicle> rival;
    Ref<Transform> anchor;
};

class Unregistered : public DriftCar {};

TEST(ReflectionTest, TypesAreFoundByNameAndCppType) {
    const TypeInfo* car = Registry::Get().Find("DriftCar");
    ASSERT_NE(car, nullptr);
    // Both lookups have to lead to the same TypeInfo, not to equal copies.
    EXPECT_EQ(Registry::Get().Find(typeid(DriftCar)), car);
    EXPECT_EQ(car->base(), Registry::Get().Find("Vehicle"));
    EXPECT_EQ(Registry::Get().Find("Nope"), nullptr);
}

TEST(ReflectionTest, FieldsAndMethodsAreFoundThroughTheBaseChain) {
    const TypeInfo* car = Registry::Get().Find("DriftCar");
    DriftCar c;
    const FieldInfo* speed = car->FindField("speed");  // declared on Vehicle
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->set(&c, Value(12)));  // an int reads as a float
    EXPECT_FLOAT_EQ(c.speed, 12.0f);
    EXPECT_FALSE(speed->set(&c, Value("fast")));
    // Still 12: the text that could not be converted changed nothing.
    EXPECT_FLOAT_EQ(speed->get(&c).AsFloat(), 12.0f);

    const FieldInfo* kmh = car->FindField("kmh");
    ASSERT_NE(kmh, nullptr);
    EXPECT_TRUE(kmh->readOnly);
    // 12 * 3.6 = 43.2, computed on reading; a property has no storage, so setting it fails below.
    EXPECT_NEAR(kmh->get(&c).AsFloat(), 43.2f, 1e-4);
    EXPECT_FALSE(kmh->set(&c, Value(1.0f)));

    const MethodInfo* faster = car->FindMethod("Faster");
    ASSERT_NE(faster, nullptr);
    Value result;
    EXPECT_TRUE(faster->call(&c, {Value(3.0f)}, result));
    // The speed of 12 set above plus 3.
    EXPECT_FLOAT_EQ(result.AsFloat(), 15.0f);
    EXPECT_FALSE(faster->call(&c, {}, result));                // wrong arity
    EXPECT_FALSE(faster->call(&c, {Value("three")}, result));  // wrong type
    EXPECT_TRUE(c.CallMethod("Honk"));
    EXPECT_FALSE(c.CallMethod("Fly"));
    // The unknown method name only returned false; Honk ran once.
    EXPECT_EQ(c.honks, 1);
}

class ReflectionFieldsTest : public EngineTest {};

// References need a running engine: they are slots of its handle table.
TEST_F(ReflectionFieldsTest, StaticEnumListAndReferenceFields) {
    const TypeInfo* car = Registry::Get().Find("DriftCar");
    DriftCar c;
    ASSERT_TRUE(car->FindField("vehiclesBuilt")->isStatic);
    // A static field belongs to no object, so null is accepted as the instance.
    EXPECT_TRUE(car->FindField("vehiclesBuilt")->set(nullptr, Value(4)));
    EXPECT_EQ(Vehicle::vehiclesBuilt, 4);

    EXPECT_TRUE(car->FindField("gear")->set(&c, Value(2)));
    EXPECT_EQ(c.gear, Gear::First);

    EXPECT_TRUE(car->FindField("lapTimes")->set(&c, Value(Value::List{Value(61), Value(59)})));
    EXPECT_EQ(c.lapTimes, (std::vector<int>{61, 59}));
    EXPECT_FALSE(car->FindField("lapTimes")->set(&c, Value(Value::List{Value("x")})));
    EXPECT_EQ(c.lapTimes.size(), 2u);  // untouched on failure

    GameObject& go = scene().CreateObject("rival");
    auto& rival = go.AddComponent<Vehicle>();
    EXPECT_TRUE(car->FindField("rival")->set(&c, Value(&go)));  // an object gives its component
    EXPECT_EQ(c.rival, &rival);
    // Given a component of another type, a Transform field takes the transform of that component's
    // object.
    EXPECT_TRUE(car->FindField("anchor")->set(&c, Value(static_cast<Component*>(&rival))));
    EXPECT_EQ(c.anchor, &go.transform());
    EXPECT_EQ(car->FindField("anchor")->get(&c).AsObject(), &go);
}

TEST(ReflectionTest, UnregisteredSubclassAnswersAsItsNearestRegisteredType) {
    Unregistered u;
    // The C++ type has no entry, so the search goes to the nearest registered ancestor.
    EXPECT_EQ(Registry::Get().Of(u), Registry::Get().Find("DriftCar"));
    EXPECT_TRUE(Registry::Get().Find("Vehicle")->IsInstance(u));
    Vehicle v;
    EXPECT_FALSE(Registry::Get().Find("DriftCar")->IsInstance(v));
}

TEST(ReflectionTest, CheckReportsDuplicatesAndMissingBases) {
    // Covers every type registered in this test program, so a bad registration elsewhere fails
    // here too.
    EXPECT_THAT(Registry::Get().Check(), ::testing::IsEmpty());

    // A scratch registry, so the real one stays clean for the other tests.
    Registry r;
    TypeInfo a;
    a.name = "Twice";
    a.cppType = typeid(Vehicle);
    // The accessors are null because Check compares names and types without calling them.
    a.fields.push_back({"x", false, false, nullptr, nullptr});
    a.fields.push_back({"x", false, false, nullptr, nullptr});
    r.Add(a);
    TypeInfo b;
    b.name = "Twice";
    b.cppType = typeid(DriftCar);
    // Names a type that this scratch registry never received, which makes the third problem.
    b.baseType = typeid(Unregistered);
    r.Add(b);
    // Add accepts bad entries without complaint; Check then reports all the problems together
    // instead of stopping at the first.
    auto problems = r.Check();
    EXPECT_THAT(problems, Contains(HasSubstr("Twice is registered more than once")));
    EXPECT_THAT(problems, Contains(HasSubstr("Twice.x is declared twice")));
    EXPECT_THAT(problems, Contains(HasSubstr("base type that is not registered")));
}

TEST(ValueTest, NumericViewsRoundToNearestEven) {
    struct Case {
        Value v;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. An empty
    // Value reads as zero and false.
    const Case cases[] = {
        {Value(2.5f), 2, 2.5f, true}, {Value(3.5f), 4, 3.5f, true}, {Value(-2.5f), -2, -2.5f, true},
        {Value(7), 7, 7.0f, true},    {Value(true), 1, 1.0f, true}, {Value(0), 0, 0.0f, false},
        {Value(), 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.ToString());
        EXPECT_EQ(c.v.AsInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.v.AsFloat(), c.asFloat);
        EXPECT_EQ(c.v.AsBool(), c.asBool);
    }
}

TEST(ValueTest, TextForms) {
    EXPECT_EQ(Value(0.25f).ToString(), "0.25");
    // 0.1 has no exact float form, so the text has to be the short one, not the stored digits.
    EXPECT_EQ(Value(0.1f).ToString(), "0.1");
    EXPECT_EQ(Value(3).ToString(), "3");
    // ToString puts text in quotes, while AsString gives it bare.
    EXPECT_EQ(Value("km").ToString(), "\"km\"");
    EXPECT_EQ(Value("km").AsString(), "km");
    EXPECT_EQ(Value(Vec4(1, 0, 0, 1)).ToString(), "1 0 0 1");
    EXPECT_EQ(Value(Value::List{Value(1), Value(true)}).ToString(), "[1, true]");
}

}  // namespace
}  // namespace td::testing

using td::testing::DriftCar;
using td::testing::Vehicle;
TD_REGISTER_COMPONENT(Vehicle) {
    type.Field("speed", &Vehicle::speed);
    type.Field("plate", &Vehicle::plate);
    type.StaticField("vehiclesBuilt", &Vehicle::vehiclesBuilt);
    // Built from a const getter with no setter, so it shows up as a read-only field.
    type.Property("kmh", &Vehicle::kmh);
    type.Method("Honk", &Vehicle::Honk);
    type.Method("Faster", &Vehicle::Faster);
}
TD_REGISTER_COMPONENT(DriftCar) {
    // This link is what lets a search on DriftCar reach speed, kmh and Faster, which are
    // registered on Vehicle alone.
    type.Base<Vehicle>();
    type.Field("gear", &DriftCar::gear);
    type.Field("lapTimes", &DriftCar::lapTimes);
    type.Field("target", &DriftCar::target);
    type.Field("rival", &DriftCar::rival);
    type.Field("anchor", &DriftCar::anchor);
}
