// Templates: building trees from JSON, nesting by reference, references by path, and errors with file and
// path.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

// Feeds JSON text to the template library under made-up paths, then checks either the object tree
// that Instantiate builds or the exact error text that Load returns. Widget and Panel stand for
// game types: the fixture registers them by name, and their ReadFields pulls values out of the
// JSON. The sources go into the shared TemplateLibrary instance, so a path must be added before it
// is loaded. Load checks a template without leaving objects behind, and Instantiate makes a new
// tree on each call.
enum class Mode { Fill = 0, Fit = 1, Stretch = 2 };

class Widget : public Behaviour {
public:
    Color color = Color::White();
    float speed = 1.0f;
    int count = 0;
    std::string label;
    Mode mode = Mode::Fill;
    int padLeft = 0;
    std::vector<int> items;
    Transform* target = nullptr;
    ObjPtr<GameObject> owner;
    // Set only by Awake, so it tells whether target was already resolved at that moment; looking
    // at target after the build could not show the order.
    bool targetSeenInAwake = false;

    void ReadFields(FieldReader& r) override {
        r.Read("color", color);
        r.Read("speed", speed);
        r.Read("count", count);
        r.Read("label", label);
        // Names match without regard to case: the first test writes "fit" and expects Mode::Fit. A
        // name or number outside the table is an error.
        r.ReadEnum("mode", mode, {{"Fill", Mode::Fill}, {"Fit", Mode::Fit}, {"Stretch", Mode::Stretch}});
        r.ReadRef("target", target);
        r.ReadRef("owner", owner);
        r.ReadObject("padding", [this](FieldReader& p) { p.Read("left", padLeft); });
        // The callback runs once for each array element, in file order, and n starts from 0 on
        // each call so nothing carries over from the element before.
        r.ReadObjects("items", [this](FieldReader& i) {
            int n = 0;
            i.Read("n", n);
            items.push_back(n);
        });
    }
    void Awake() override { targetSeenInAwake = target != nullptr; }
};

class Panel : public Transform {
public:
    Vector2 size{0, 0};
    void ReadFields(FieldReader& r) override {
        // The base call lets a Panel block take the ordinary transform fields beside its own size.
        Transform::ReadFields(r);
        r.Read("size", size);
    }
    // Copies as a Panel, so a clone keeps both the derived type and its size.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Panel>(*this); }
};

} // namespace

class TemplateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Register<Widget>("Widget");
        ComponentRegistry::Register<Panel>("Panel");
    }
    void TearDown() override {
        // The fixture is torn down while both types are still registered, and the names are
        // removed afterwards so they don't leak into other tests.
        EngineFixture::TearDown();
        ComponentRegistry::Unregister("Widget");
        ComponentRegistry::Unregister("Panel");
    }
    static void Add(std::string_view path, std::string_view text) {
        TemplateLibrary::Instance().AddSource(path, text);
    }
    // Uses Load rather than Instantiate, so a template can be checked without building a tree in
    // the scene or logging through Instantiate.
    static std::string ErrorOf(std::string_view path) { return TemplateLibrary::Instance().Load(path).error; }
};

TEST_F(TemplateTest, BuildsTheTreeWithFieldsAndReferences) {
    Add("ui/Win_Test", R"({
        "name": "Win_Test", "layer": "UI", "tag": "Window",
        "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
        "children": [
          { "name": "Root", "children": [
              { "name": "BG", "active": false },
              { "name": "btnClose", "components": [
                  { "type": "Widget", "color": "#FF0000", "speed": 2.5, "count": 3, "label": "x", "mode": "fit",
                    "target": "../BG", "owner": "/", "padding": { "left": 6 },
                    "items": [ { "n": 4 }, { "n": 5 } ] } ] } ] } ]
    })");
    GameObject* win = Instantiate("ui/Win_Test");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->Name(), "Win_Test");
    // The file gives the layer by name, and "UI" stands for number 5.
    EXPECT_EQ(win->Layer(), 5);
    EXPECT_EQ(win->Tag(), "Window");
    EXPECT_TRUE(Approximately(win->GetTransform()->LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(win->GetTransform()->LocalEulerAngles(), {0, 90, 0}));
    // BG is inactive in the file, so this also shows that Find reaches inactive children.
    Transform* bg = win->GetTransform()->Find("Root/BG");
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->GetGameObject()->ActiveSelf());
    auto* w = win->GetTransform()->Find("Root/btnClose")->GetGameObject()->GetComponent<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->color, Color::Red());
    EXPECT_EQ(w->speed, 2.5f);
    EXPECT_EQ(w->count, 3);
    EXPECT_EQ(w->label, "x");
    EXPECT_EQ(w->mode, Mode::Fit);
    EXPECT_EQ(w->padLeft, 6);
    EXPECT_EQ(w->items, (std::vector<int>{4, 5}));
    // Paths start at the object that holds the component: "../BG" goes from btnClose up to Root
    // and down to its sibling BG.
    EXPECT_EQ(w->target, bg);
    EXPECT_EQ(w->owner.Get(), win);
    // Awake comes after references are in place.
    EXPECT_TRUE(w->targetSeenInAwake);
    // Each build is a fresh tree.
    GameObject* second = Instantiate("ui/Win_Test");
    ASSERT_NE(second, nullptr);
    // The second tree's reference must lead to its own BG; a reference shared through the template
    // would still point into the first tree.
    EXPECT_EQ(second->GetTransform()->Find("Root/btnClose")->GetGameObject()->GetComponent<Widget>()->target,
              second->GetTransform()->Find("Root/BG"));
}

TEST_F(TemplateTest, ErrorsNameTheFileAndTheJsonPath) {
    // Widget reads "color", so the key "colour" makes this template faulty by itself. That lets a
    // case below check how an error inside a nested template is reported.
    Add("t/Inner", R"({ "name": "Inner", "components": [ { "type": "Widget", "colour": [1, 0, 0] } ] })");
    struct Case {
        const char* text;
        const char* error;
    };
    // Array positions in the paths count from 0, so /children/0/components/0/colour is a key of
    // the first component of the first child. For a nested template the outer position comes
    // first, followed by the inner template's own path and message. The self-including case must
    // end in an error instead of endless recursion.
    const Case cases[] = {
        {R"({ "name": "X", "colour": 1 })", "t/Bad: /colour: unknown field"},
        {R"({ "children": [ { "components": [ { "type": "Widget", "colour": 1 } ] } ] })",
         "t/Bad: /children/0/components/0/colour: unknown field"},
        {R"({ "components": [ { "type": "Nope" } ] })",
         "t/Bad: /components/0/type: unknown component type \"Nope\""},
        {R"({ "components": [ { "speed": 1 } ] })",
         "t/Bad: /components/0/type: expected a component type name"},
        {R"({ "components": [ { "type": "Widget", "speed": "fast" } ] })",
         "t/Bad: /components/0/speed: expected a number"},
        {R"({ "components": [ { "type": "Widget", "count": 1.5 } ] })",
         "t/Bad: /components/0/count: expected a whole number"},
        {R"({ "components": [ { "type": "Widget", "mode": "Sideways" } ] })",
         "t/Bad: /components/0/mode: unknown value \"Sideways\""},
        {R"({ "components": [ { "type": "Widget", "mode": 7 } ] })",
         "t/Bad: /components/0/mode: unknown value 7"},
        {R"({ "components": [ { "type": "Widget", "color": [1, 0] } ] })",
         "t/Bad: /components/0/color: expected a colour [r, g, b] or [r, g, b, a]"},
        {R"({ "components": [ { "type": "Widget", "target": "Root/Missing" } ] })",
         "t/Bad: /components/0/target: child not found: Root/Missing"},
        {R"({ "components": [ { "type": "Widget", "padding": { "left": 1, "rigth": 2 } } ] })",
         "t/Bad: /components/0/padding/rigth: unknown field"},
        {R"({ "components": [ { "type": "Widget", "padding": 3 } ] })",
         "t/Bad: /components/0/padding: expected an object"},
        {R"({ "components": [ { "type": "Widget", "items": [ { "n": 1 }, 2 ] } ] })",
         "t/Bad: /components/0/items/1: expected an object"},
        {R"({ "components": [ { "type": "Widget", "items": [ { "n": "one" } ] } ] })",
         "t/Bad: /components/0/items/0/n: expected a whole number"},
        {R"({ "components": [ { "type": "Widget", "items": [ { "n": 1 }, { "m": 1 } ] } ] })",
         "t/Bad: /components/0/items/1/m: unknown field"},
        {R"({ "components": [ { "type": "Widget", "items": { "n": 1 } } ] })",
         "t/Bad: /components/0/items: expected an array of objects"},
        {R"({ "layer": 40 })", "t/Bad: /layer: expected a layer 0..31 or a layer name"},
        {R"({ "transform": { "position": [0, 0] } })",
         "t/Bad: /transform/position: expected an array of 3 numbers"},
        {R"({ "transform": { "type": "Widget" } })",
         "t/Bad: /transform/type: unknown transform type \"Widget\""},
        {R"({ "components": [ { "type": "Panel" } ] })",
         "t/Bad: /components/0/type: a transform belongs in \"transform\""},
        {R"({ "children": [ { "template": "Prefab/Missing" } ] })",
         "t/Bad: /children/0/template: Prefab/Missing: template not found"},
        {R"({ "children": [ { "template": "t/Inner" } ] })",
         "t/Bad: /children/0/template: t/Inner: /components/0/colour: unknown field"},
        {R"({ "children": [ { "template": "t/Bad" } ] })",
         "t/Bad: /children/0/template: t/Bad: template includes itself"},
        {R"([1, 2])", "t/Bad: /: expected an object"},
    };
    for (const Case& c : cases) {
        TemplateLibrary::Instance().RemoveSource("t/Inner");
        Add("t/Inner", R"({ "name": "Inner", "components": [ { "type": "Widget", "colour": [1, 0, 0] } ] })");
        // The same path takes new text on each pass, so AddSource has to replace the old text
        // along with any result cached for it; otherwise later cases would see an earlier error.
        Add("t/Bad", c.text);
        // The whole string is compared, so a second, unexpected error in a case would fail it too.
        EXPECT_EQ(ErrorOf("t/Bad"), c.error) << c.text;
    }
    Add("t/Bad", "{ \"name\": ");
    // Only the start is compared, as the rest of the message describes the syntax error in the
    // parser's words. rfind with position 0 can match at the start alone, which makes it a prefix
    // test.
    EXPECT_EQ(ErrorOf("t/Bad").rfind("t/Bad: invalid JSON: ", 0), 0u) << ErrorOf("t/Bad");
    EXPECT_EQ(ErrorOf("Prefab/Nowhere"), "Prefab/Nowhere: template not found");
    // A failed check leaves no objects behind.
    EXPECT_EQ(Scene::Active().ObjectCount(), 0u);
}

TEST_F(TemplateTest, EveryErrorOfAFileIsReported) {
    Add("t/Two", R"({ "colour": 1, "components": [ { "type": "Nope" } ] })");
    // One faulty field doesn't stop the check: both errors come back, one per line, each with the
    // file and path in front.
    EXPECT_EQ(ErrorOf("t/Two"),
              "t/Two: /colour: unknown field\nt/Two: /components/0/type: unknown component type \"Nope\"");
    // The capture must exist before Instantiate runs, because the error is logged during that
    // call.
    LogCapture logs;
    EXPECT_EQ(Instantiate("t/Two"), nullptr);
    EXPECT_TRUE(logs.Has(LogLevel::Error, ErrorOf("t/Two")));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    Add("Prefab/Char/Customer", R"({
        "name": "Customer", "tag": "Customer",
        "transform": { "position": [0, 0, 0], "scale": [1, 1, 1] },
        "children": [ { "name": "Body" }, { "name": "Head", "components": [ { "type": "Widget", "owner": "/" } ] } ]
    })");
    Add("Prefab/Theatre", R"({
        "name": "Theatre",
        "children": [
          { "template": "Prefab/Char/Customer", "name": "c1", "transform": { "position": [5, 0, 0] } },
          { "template": "Prefab/Char/Customer", "name": "c2", "active": false,
            "components": [ { "type": "Widget", "target": "Body" } ], "children": [ { "name": "Hat" } ] }
        ]
    })");
    GameObject* t = Instantiate("Prefab/Theatre");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetTransform()->ChildCount(), 2);
    GameObject* c1 = t->GetTransform()->GetChild(0)->GetGameObject();
    GameObject* c2 = t->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(c1->Name(), "c1");
    // The nested entry overrides only the name and the position, so the tag still comes from the
    // Customer template.
    EXPECT_EQ(c1->Tag(), "Customer");
    EXPECT_TRUE(Approximately(c1->GetTransform()->LocalPosition(), {5, 0, 0}));
    // "/" inside the nested template means its own root, not the theatre.
    EXPECT_EQ(c1->GetTransform()->Find("Head")->GetGameObject()->GetComponent<Widget>()->owner.Get(), c1);
    EXPECT_FALSE(c2->ActiveSelf());
    // A component added at the point of use resolves its path from the nested root, so "Body"
    // finds the child that came from the Customer template.
    EXPECT_EQ(c2->GetComponent<Widget>()->target, c2->GetTransform()->Find("Body"));
    // Children given at the point of use are added to the template's own rather than replacing
    // them: Body, Head and Hat.
    EXPECT_EQ(c2->GetTransform()->ChildCount(), 3);
    // Nested templates are counted in full: 1 for Theatre, 3 for c1 (itself, Body, Head) and 4 for
    // c2, which also has Hat.
    EXPECT_EQ(TemplateLibrary::Instance().Load("Prefab/Theatre").value->NodeCount(), 8);
}

TEST_F(TemplateTest, DerivedTransformTypesComeFromTheTransformBlock) {
    Add("ui/Prefab/WindowMask",
        R"({ "name": "WindowMask", "transform": { "type": "Panel", "size": [750, 1334] } })");
    GameObject* mask = Instantiate("ui/Prefab/WindowMask");
    ASSERT_NE(mask, nullptr);
    // Reading size back needs the real type: the object must have been given a Panel as its
    // transform, not a plain Transform with the extra field dropped.
    auto* panel = dynamic_cast<Panel*>(mask->GetTransform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size, (Vector2{750, 1334}));
    Add("ui/Prefab/BadMask", R"({ "transform": { "type": "Panel", "width": 3 } })");
    EXPECT_EQ(ErrorOf("ui/Prefab/BadMask"), "ui/Prefab/BadMask: /transform/width: unknown field");
}

TEST_F(TemplateTest, CheckingATemplateRunsNoCallbacksAndCachesTheResult) {
    ComponentRegistry::Register<Recorder>("Recorder");
    Add("t/Rec", R"({ "components": [ { "type": "Recorder" } ], "children": [ { "name": "Kid" } ] })");
    // Taken before the first Load, so that any object made during the check and not released would
    // raise the count afterwards.
    std::size_t live = Object::LiveCount();
    auto first = TemplateLibrary::Instance().Load("t/Rec");
    ASSERT_TRUE(first);
    EXPECT_EQ(Object::LiveCount(), live);
    EXPECT_EQ(Engine::Instance().BehaviourCount(), 0u);
    // Equal values mean that the second Load returned the very same template instead of parsing
    // the text again.
    EXPECT_EQ(TemplateLibrary::Instance().Load("t/Rec").value, first.value);
    // A disabled component in the file stays disabled and gets Awake but no OnEnable.
    Add("t/Off", R"({ "components": [ { "type": "Widget", "enabled": false } ] })");
    GameObject* off = Instantiate("t/Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->GetComponent<Widget>()->Enabled());
    EXPECT_TRUE(off->GetComponent<Widget>()->Awoken());
    // TearDown removes only Widget and Panel, so this test takes out the name it registered
    // itself.
    ComponentRegistry::Unregister("Recorder");
}

TEST_F(TemplateTest, ParseIsSafeOnOddInput) {
    // The fuzzers' entry: odd shapes give errors, never crashes or objects left behind.
    const char* inputs[] = {"",
                            "null",
                            "{}",
                            R"({"children": {}})",
                            R"({"children": [1, "x", null]})",
                            R"({"components": [[]]})",
                            R"({"transform": 5})",
                            R"({"template": 7})",
                            R"({"name": 5, "active": "yes", "tag": []})"};
    for (const char* text : inputs) {
        auto r = TemplateLibrary::Parse(text, "fuzz");
        // An empty object is the one valid input in the list, since a template may leave out its
        // name, transform, components and children.
        if (std::string_view(text) == "{}") {
            EXPECT_TRUE(r) << r.error;
        } else {
            EXPECT_FALSE(r) << text;
            // The name passed to Parse takes the place of the file path at the front of the
            // message.
            EXPECT_EQ(r.error.rfind("fuzz: ", 0), 0u) << r.error;
        }
    }
    // Builds 100 levels of children around an innermost {}, with as many closings as openings. The
    // JSON is therefore well formed, and depth is the only reason to refuse it.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    EXPECT_NE(TemplateLibrary::Parse(deep, "deep").error.find("nested too deeply"), std::string::npos);
    EXPECT_EQ(Scene::Active().ObjectCount(), 0u);
}
