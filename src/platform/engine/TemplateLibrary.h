// TemplateLibrary: object trees described in JSON under assets/ ("ui/Win_MainWindow",
// "Prefab/World/World_1000").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;
class ObjectTemplate;

// What a load or build gives back: the value, or the reason it failed.
template <typename T> struct LoadResult {
    T value{};
    std::string error;
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

// A template file:
//   { "name": "Win_Foo", "active": true, "tag": "Untagged", "layer": 5,
//     "transform": { "type": "RectTransform", "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1], ...
//     }, "components": [ { "type": "Button", "target": "Root/BG", ... } ], "children": [ { ...a node... }, {
//     "template": "Prefab/Char/Customer", "name": "c1", ...overrides } ] }
// A child naming a template is that template's tree, with the keys beside "template" laid over it
// (name, active, tag, layer and transform fields replace; components and children are added).
// Errors name the file and the JSON path: "ui/Win_Foo: /children/2/components/0/colour: unknown field".
class TemplateLibrary {
public:
    static TemplateLibrary& Instance();

    // Loads, checks (by building the tree once, without callbacks) and caches a template. Failures
    // are cached too, so a broken file is read and checked only once.
    LoadResult<const ObjectTemplate*> Load(std::string_view path);
    // Parses and checks text under a name, without the cache: the fuzzers' and tests' entry point.
    static LoadResult<std::shared_ptr<const ObjectTemplate>> Parse(std::string_view text,
                                                                   std::string_view name);
    // A live copy of the tree under parent (or as a root), Awake/OnEnable run once it is complete.
    LoadResult<GameObject*> Build(const ObjectTemplate& tmpl, Transform* parent = nullptr);
    LoadResult<GameObject*> Build(std::string_view path, Transform* parent = nullptr);

    // Text served under a path before assets/ is looked at (tests, tools).
    void AddSource(std::string_view path, std::string_view text);
    void RemoveSource(std::string_view path);
    // Forgets parsed templates and added sources.
    void Clear();
    std::size_t CachedCount() const { return m_cache.size(); }

private:
    TemplateLibrary() = default;
    struct CacheEntry {
        std::shared_ptr<const ObjectTemplate> tmpl;
        std::string error;
    };
    std::map<std::string, CacheEntry, std::less<>> m_cache;
    std::map<std::string, std::string, std::less<>> m_sources;
    std::vector<std::string> m_loading;
    friend class TemplateBuild;
};

// Builds a template by path; logs the error and returns nullptr when it fails.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
inline GameObject* Instantiate(const char* templatePath, Transform* parent = nullptr) {
    return Instantiate(std::string_view(templatePath), parent);
}
