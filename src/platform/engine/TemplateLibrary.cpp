// TemplateLibrary: loading, checking, caching and building of JSON object templates.
#include "platform/engine/TemplateLibrary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/TemplateBuild.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

using Json = nlohmann::json;

namespace {

// Deeper trees than this are refused rather than risking the stack on a malformed file.
constexpr int MaxDepth = 64;

// Paths grow from an empty root: "children" gives "/children", and index 2 below that gives
// "/children/2".
std::string Child(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}
std::string Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

} // namespace

TemplateBuild::TemplateBuild(std::string file, int depth) : m_file(std::move(file)), m_depth(depth) {}

void TemplateBuild::AddError(const std::string& path, std::string_view message) {
    // The root's empty path is shown as "/", so an error there reads "file: /: message".
    m_errors.push_back(m_file + ": " + (path.empty() ? std::string("/") : path) + ": " +
                       std::string(message));
}

std::string TemplateBuild::JoinedErrors() const {
    std::string out;
    for (const std::string& e : m_errors) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

void TemplateBuild::AddRef(GameObject* owner, std::string path, std::string jsonPath,
                           std::function<bool(GameObject*)> assign) {
    m_refs.push_back({ObjPtr<GameObject>(owner), std::move(path), std::move(jsonPath), std::move(assign)});
}

bool TemplateBuild::ResolveRefs() {
    bool ok = true;
    for (PendingRef& ref : m_refs) {
        GameObject* owner = ref.owner.Get();
        // An owner destroyed since AddRef has nothing left to assign to, so its reference is
        // dropped without an error.
        if (owner == nullptr) continue;
        std::string_view path = ref.path;
        Transform* from = owner->GetTransform();
        // A leading slash starts the search at this build's root, otherwise it starts at the
        // owner. "/Panel/Title" looks for "Panel/Title" below the root and "Title" looks below the
        // owner; "/" alone is the root itself, and an empty path or "." is the owner.
        if (!path.empty() && path.front() == '/') {
            from = m_root ? m_root->GetTransform() : from;
            path.remove_prefix(1);
        }
        Transform* target = (path.empty() || path == ".") ? from : from->Find(path);
        if (target == nullptr) {
            AddError(ref.jsonPath, "child not found: " + ref.path);
            ok = false;
            continue;
        }
        if (!ref.assign(target->GetGameObject())) {
            AddError(ref.jsonPath, "the object at " + ref.path + " has no component of the referenced type");
            ok = false;
        }
    }
    // Emptied so that a second call neither assigns again nor repeats the errors.
    m_refs.clear();
    return ok;
}

GameObject* TemplateBuild::BuildRoot(const Json& node, Transform* parent) {
    GameObject* go = BuildNode(node, "", parent, 0);
    return go;
}

// Returns nullptr only when this node itself cannot be made. Errors in its fields or children are
// recorded and the object is still returned, so one pass can report several mistakes.
GameObject* TemplateBuild::BuildNode(const Json& node, const std::string& path, Transform* parent,
                                     int depth) {
    if (!node.is_object()) {
        AddError(path, "expected an object");
        return nullptr;
    }
    // The level in this file is added to the levels above it. A template nested at level 3 of an
    // outermost file starts with m_depth 4, so its own level 2 counts as 6. A sum of 64 is still
    // built and 65 is refused.
    if (depth + m_depth > MaxDepth) {
        AddError(path, "the tree is nested too deeply");
        return nullptr;
    }
    GameObject* go = nullptr;
    auto nested = node.find("template");
    if (nested != node.end()) {
        if (!nested->is_string()) {
            AddError(Child(path, "template"), "expected a template path");
            return nullptr;
        }
        std::string name = nested->get<std::string>();
        auto loaded = TemplateLibrary::Instance().Load(name);
        if (!loaded) {
            AddError(Child(path, "template"), loaded.error);
            return nullptr;
        }
        // The nested tree keeps its own references ("/" is its own root) and its own file in messages.
        TemplateBuild inner(loaded.value->Name(), m_depth + depth + 1);
        // The nested root is attached straight to the parent, with no wrapper object for the node
        // that names the template.
        go = inner.BuildRoot(loaded.value->Root(), parent);
        // Resolved before Apply, so the nested file's paths are looked up in its own tree before
        // this node renames the root or adds children to it.
        if (go != nullptr) inner.ResolveRefs();
        // The nested build has already counted its root, so this branch adds nothing for the node
        // itself.
        m_nodes += inner.m_nodes;
        // Each nested message is wrapped in the place that included it, giving for example "outer:
        // /children/0/template: inner: /name: expected a text".
        for (const std::string& e : inner.Errors())
            AddError(Child(path, "template"), e);
        if (go == nullptr) return nullptr;
        // When this file's root is itself a nested template, a leading slash in this file's own
        // references means that nested root.
        if (depth == 0) m_root = ObjPtr<GameObject>(go);
        // Fields given beside "template" are applied on top of the finished nested tree.
        // Components and children listed here are created in addition to those the template made;
        // they are not matched against them.
        Apply(node, path, go, true, depth);
    } else {
        std::string name = "GameObject";
        auto n = node.find("name");
        // A name that is not text leaves the default in place here; Apply reports the error.
        if (n != node.end() && n->is_string()) name = n->get<std::string>();
        go = GameObject::Create(name, parent);
        ++m_nodes;
        if (depth == 0) m_root = ObjPtr<GameObject>(go);
        Apply(node, path, go, false, depth);
    }
    return go;
}

// A key that is absent leaves the object as it is, which lets the same code fill a fresh object
// and adjust a nested one. A key of the wrong kind is reported and the remaining keys are still
// applied.
void TemplateBuild::Apply(const Json& node, const std::string& path, GameObject* go, bool isOverride,
                          int depth) {
    static constexpr std::string_view known[] = {"template", "name",      "active",     "tag",
                                                 "layer",    "transform", "components", "children"};
    // Misspelt keys become errors, so a typo such as "childern" fails the template instead of
    // silently losing part of the tree.
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string_view key = it.key();
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            AddError(Child(path, key), "unknown field");
    }
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string())
            go->SetName(n->get<std::string>());
        else
            AddError(Child(path, "name"), "expected a text");
    }
    if (auto t = node.find("tag"); t != node.end()) {
        if (t->is_string())
            go->SetTag(t->get<std::string>());
        else
            AddError(Child(path, "tag"), "expected a text");
    }
    if (auto l = node.find("layer"); l != node.end()) {
        int layer = -1;
        if (l->is_number_integer()) {
            // Read as 64 bits and range-checked before narrowing, so 4294967296 is refused and not
            // cut down to layer 0.
            std::int64_t v = l->get<std::int64_t>();
            if (v >= 0 && v < LayerMask::Count) layer = static_cast<int>(v);
        } else if (l->is_string()) {
            layer = LayerMask::NameToLayer(l->get<std::string>());
        }
        if (layer >= 0)
            go->SetLayer(layer);
        else
            AddError(Child(path, "layer"), "expected a layer 0..31 or a layer name");
    }
    // Must come before the children: ApplyTransform may replace the transform object, and the
    // children are attached to whatever GetTransform returns then.
    if (auto t = node.find("transform"); t != node.end()) ApplyTransform(*t, Child(path, "transform"), go);
    if (auto c = node.find("components"); c != node.end()) AddComponents(*c, Child(path, "components"), go);
    if (auto ch = node.find("children"); ch != node.end()) {
        if (!ch->is_array()) {
            AddError(Child(path, "children"), "expected an array");
        } else {
            // A null result needs no handling, because BuildNode has already recorded the reason;
            // the siblings are built all the same.
            for (std::size_t i = 0; i < ch->size(); ++i)
                BuildNode((*ch)[i], Child(Child(path, "children"), i), go->GetTransform(), depth + 1);
        }
    }
    // Last, so that a tree built inactive never half-wakes.
    if (auto a = node.find("active"); a != node.end()) {
        if (a->is_boolean())
            go->SetActive(a->get<bool>());
        else
            AddError(Child(path, "active"), "expected true or false");
    }
    (void)isOverride;
}

void TemplateBuild::ApplyTransform(const Json& block, const std::string& path, GameObject* go) {
    if (!block.is_object()) {
        AddError(path, "expected an object");
        return;
    }
    FieldReader reader(block, path, this, go);
    std::string type;
    // The transform is swapped only when the block names a type other than the present one.
    // "Transform" also counts as a match when the present transform has no registered name, so a
    // plain one is kept.
    if (reader.Read("type", type) && type != ComponentRegistry::NameOf(*go->GetTransform()) &&
        !(type == "Transform" && ComponentRegistry::NameOf(*go->GetTransform()).empty())) {
        // Tested before Create, so the name of an ordinary component is refused without making
        // one.
        if (!ComponentRegistry::IsTransformType(type)) {
            AddError(Child(path, "type"), "unknown transform type \"" + type + "\"");
            return;
        }
        std::unique_ptr<Component> made = ComponentRegistry::Create(type);
        auto* t = dynamic_cast<Transform*>(made.get());
        // On this return the made component is still owned by its unique_ptr and is freed.
        if (t == nullptr) {
            AddError(Child(path, "type"), "unknown transform type \"" + type + "\"");
            return;
        }
        // Ownership moves from the Component pointer to a Transform pointer to the same object;
        // without the release, both would delete it.
        made.release();
        go->ReplaceTransform(std::unique_ptr<Transform>(t));
    }
    // The transform is fetched again here, so after a swap the fields go to the new one.
    ComponentRegistry::ReadFields(*go->GetTransform(), reader);
    for (const std::string& key : reader.UnreadKeys())
        AddError(Child(path, key), "unknown field");
}

// A bad entry is reported and skipped, and the entries after it are still added. An error inside a
// component's fields leaves that component on the object; Parse and Build discard the whole tree
// afterwards.
void TemplateBuild::AddComponents(const Json& list, const std::string& path, GameObject* go) {
    if (!list.is_array()) {
        AddError(path, "expected an array");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string at = Child(path, i);
        if (!entry.is_object()) {
            AddError(at, "expected an object");
            continue;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            AddError(Child(at, "type"), "expected a component type name");
            continue;
        }
        std::string type = typeIt->get<std::string>();
        if (ComponentRegistry::IsTransformType(type)) {
            AddError(Child(at, "type"), "a transform belongs in \"transform\"");
            continue;
        }
        std::unique_ptr<Component> made = ComponentRegistry::Create(type);
        if (!made) {
            AddError(Child(at, "type"), "unknown component type \"" + type + "\"");
            continue;
        }
        Component* c = go->AddComponent(std::move(made));
        FieldReader reader(entry, at, this, go);
        // The type was taken straight from the entry and not through the reader, so it has to be
        // marked by hand or it would be reported as an unknown field.
        reader.MarkUsed("type");
        // Only a Behaviour has "enabled" read here; on another component the key counts as unknown
        // unless the component's own fields read it.
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            bool enabled = true;
            if (reader.Read("enabled", enabled)) b->SetEnabled(enabled);
        }
        ComponentRegistry::ReadFields(*c, reader);
        for (const std::string& key : reader.UnreadKeys())
            AddError(Child(at, key), "unknown field");
    }
}

TemplateLibrary& TemplateLibrary::Instance() {
    static TemplateLibrary library;
    return library;
}

// Gives either a template or an error text, never both. It does not cache its own result, but
// templates nested in the text go through Load and are cached on the way.
LoadResult<std::shared_ptr<const ObjectTemplate>> TemplateLibrary::Parse(std::string_view text,
                                                                         std::string_view name) {
    LoadResult<std::shared_ptr<const ObjectTemplate>> result;
    auto root = std::make_unique<Json>();
    try {
        *root = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        result.error = std::string(name) + ": invalid JSON: " + e.what();
        return result;
    }
    if (!root->is_object()) {
        result.error = std::string(name) + ": /: expected an object";
        return result;
    }
    auto tmpl = std::make_shared<ObjectTemplate>(std::string(name), std::move(root));
    // Checked by building it once, out of sight: no Awake runs, and the tree is gone before the scope ends.
    Engine::BuildScope scope;
    TemplateBuild build(tmpl->Name());
    GameObject* go = build.BuildRoot(tmpl->Root(), nullptr);
    if (go != nullptr) build.ResolveRefs();
    // The trial tree goes whether or not it had errors. References are resolved before that, so a
    // wrong path is found at load time.
    if (go != nullptr) DestroyImmediate(go);
    if (!build.Errors().empty()) {
        result.error = build.JoinedErrors();
        return result;
    }
    tmpl->SetNodeCount(build.NodeCount());
    result.value = std::move(tmpl);
    return result;
}

// Failures are cached like successes, so a missing or broken template is not read again and gives
// the same error each time. The cache owns the template: the returned pointer holds only until
// AddSource, RemoveSource or Clear drops the entry, so callers should not keep it.
LoadResult<const ObjectTemplate*> TemplateLibrary::Load(std::string_view path) {
    LoadResult<const ObjectTemplate*> result;
    if (auto it = m_cache.find(path); it != m_cache.end()) {
        result.value = it->second.tmpl.get();
        result.error = it->second.error;
        return result;
    }
    // Parse builds nested templates, which call Load again. If A includes B and B includes A, the
    // list holds A and B when A is asked for the second time, and the error ends what would be an
    // endless recursion.
    if (std::find(m_loading.begin(), m_loading.end(), path) != m_loading.end()) {
        result.error = std::string(path) + ": template includes itself";
        return result;
    }
    std::optional<std::string> text;
    // Text registered with AddSource wins over a resource of the same path. A path that IsSafePath
    // rejects is never read and ends as "template not found".
    if (auto src = m_sources.find(path); src != m_sources.end())
        text = src->second;
    else if (Resources::IsSafePath(path))
        text = Resources::LoadText(path);
    if (!text) {
        result.error = std::string(path) + ": template not found";
        m_cache[std::string(path)] = {nullptr, result.error};
        return result;
    }
    m_loading.emplace_back(path);
    auto parsed = Parse(*text, path);
    m_loading.pop_back();
    // Looked up only after Parse, because nested Loads insert into the cache and no reference
    // should be held across that.
    CacheEntry& entry = m_cache[std::string(path)];
    entry.tmpl = parsed.value;
    entry.error = parsed.error;
    result.value = entry.tmpl.get();
    result.error = entry.error;
    return result;
}

// All or nothing: any error destroys the whole tree, even when the root was made. A template that
// passed its check can still fail here, because nested templates are loaded by path on each build
// and their source may have changed since.
LoadResult<GameObject*> TemplateLibrary::Build(const ObjectTemplate& tmpl, Transform* parent) {
    LoadResult<GameObject*> result;
    // The scope stays open until the return, after the references are assigned or the failed tree
    // is destroyed.
    Engine::BuildScope scope;
    TemplateBuild build(tmpl.Name());
    GameObject* go = build.BuildRoot(tmpl.Root(), parent);
    if (go != nullptr) build.ResolveRefs();
    if (!build.Errors().empty()) {
        if (go != nullptr) DestroyImmediate(go);
        result.error = build.JoinedErrors();
        return result;
    }
    result.value = go;
    return result;
}

LoadResult<GameObject*> TemplateLibrary::Build(std::string_view path, Transform* parent) {
    auto loaded = Load(path);
    if (!loaded) return {nullptr, loaded.error};
    return Build(*loaded.value, parent);
}

// Only this path's cache entry is dropped. A template that nests it keeps its own entry, yet picks
// up the new text at its next Build through the nested Load.
void TemplateLibrary::AddSource(std::string_view path, std::string_view text) {
    m_sources.insert_or_assign(std::string(path), std::string(text));
    if (auto it = m_cache.find(path); it != m_cache.end()) m_cache.erase(it);
}

// The next Load of this path falls back to Resources.
void TemplateLibrary::RemoveSource(std::string_view path) {
    if (auto it = m_sources.find(path); it != m_sources.end()) m_sources.erase(it);
    if (auto it = m_cache.find(path); it != m_cache.end()) m_cache.erase(it);
}

// Must not run while a Load is in progress, since that Load still has to pop its own entry from
// m_loading.
void TemplateLibrary::Clear() {
    m_cache.clear();
    m_sources.clear();
    m_loading.clear();
}

// The error text goes to the log only, so callers have to test for nullptr.
GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    auto built = TemplateLibrary::Instance().Build(templatePath, parent);
    if (!built) {
        Log::Error(built.error);
        return nullptr;
    }
    return built.value;
}
