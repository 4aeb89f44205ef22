// Fuzzes the template loader with every component type the game registers: any text must give a
// template or an error naming the file, never a crash or an exception, and must leave no objects behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ComponentTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"

namespace {

// Beside the game's own types: a component with one field of every kind the readers handle, references
// included.
class FuzzWidget : public Behaviour {
public:
    void ReadFields(FieldReader& r) override {
        r.Read("b", b);
        r.Read("i", i);
        r.Read("f", f);
        r.Read("s", s);
        r.Read("v2", v2);
        r.Read("v3", v3);
        r.Read("c", c);
        r.Read("list", list);
        r.ReadEnum("mode", mode, {{"A", 0}, {"B", 1}});
        r.ReadRef("target", target);
        r.ReadRef("go", go);
        r.ReadObject("nested", [this](FieldReader& n) { n.Read("x", f); });
        r.ReadObjects("items", [this](FieldReader& n) { n.Read("i", i); });
        r.Read("points", points);
    }
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    Vector2 v2;
    Vector3 v3;
    Color c;
    std::vector<int> list;
    std::vector<Vector3> points;
    int mode = 0;
    Transform* target = nullptr;
    ObjPtr<GameObject> go;
};

class FuzzPanel : public Transform {
public:
    void ReadFields(FieldReader& r) override {
        Transform::ReadFields(r);
        r.Read("size", size);
    }
    Vector2 size;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        Log::SetEcho(Log::Echo::Quiet);
        RegisterAllComponentTypes();
        ComponentRegistry::Register<FuzzWidget>("Widget");
        ComponentRegistry::Register<FuzzPanel>("Panel");
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    TemplateLibrary& library = TemplateLibrary::Instance();
    // The input may name itself or a second copy of itself as a nested template.
    library.AddSource("fuzz/Self", text);
    library.AddSource("fuzz/Other", text);
    auto parsed = TemplateLibrary::Parse(text, "fuzz/Input");
    if (!parsed && parsed.error.rfind("fuzz/Input: ", 0) != 0) std::abort();
    if (parsed) {
        auto built = library.Build(*parsed.value);
        if (built) DestroyImmediate(built.value);
    }
    if (Scene::Active().ObjectCount() != 0) std::abort();
    library.Clear();
    return 0;
}
