// TemplateBuild: the state of one template being built (errors, references waiting for the whole tree).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/ObjPtr.h"

class GameObject;
class Transform;
class ObjectTemplate;

// Used once per tree: BuildRoot creates the objects and collects references, then ResolveRefs
// looks them up, since a reference may name a child that is built later. Errors are recorded and
// the build goes on where it can, so a non-null root does not mean success: the caller must check
// Errors and destroy a faulty tree.
class TemplateBuild {
public:
    // The depth counts the levels above this tree, so nested templates share one depth limit.
    explicit TemplateBuild(std::string file, int depth = 0);

    // Builds the tree of a template's root node; nullptr when it failed (errors say why).
    GameObject* BuildRoot(const nlohmann::json& node, Transform* parent);
    void AddError(const std::string& path, std::string_view message);
    void AddRawError(std::string text) { m_errors.push_back(std::move(text)); }
    void AddRef(GameObject* owner, std::string path, std::string jsonPath,
                std::function<bool(GameObject*)> assign);
    // False when a reference failed; the list is emptied either way.
    bool ResolveRefs();

    const std::vector<std::string>& Errors() const { return m_errors; }
    std::string JoinedErrors() const;
    int NodeCount() const { return m_nodes; }

private:
    GameObject* BuildNode(const nlohmann::json& node, const std::string& path, Transform* parent, int depth);
    void Apply(const nlohmann::json& node, const std::string& path, GameObject* go, bool isOverride,
               int depth);
    void ApplyTransform(const nlohmann::json& block, const std::string& path, GameObject* go);
    void AddComponents(const nlohmann::json& list, const std::string& path, GameObject* go);

    struct PendingRef {
        ObjPtr<GameObject> owner;
        std::string path;
        std::string jsonPath;
        std::function<bool(GameObject*)> assign;
    };
    std::string m_file;
    int m_depth = 0;
    std::vector<std::string> m_errors;
    std::vector<PendingRef> m_refs;
    ObjPtr<GameObject> m_root;
    int m_nodes = 0;
};
