// ObjectTemplate: one parsed and checked template file, ready to be built any number of times.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class ObjectTemplate {
public:
    ObjectTemplate(std::string name, std::unique_ptr<nlohmann::json> root);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // The path it was loaded from ("ui/Win_MainWindow"); error messages start with it.
    const std::string& Name() const { return m_name; }
    const nlohmann::json& Root() const { return *m_root; }
    // Objects in the tree, nested templates included (counted when it was checked).
    int NodeCount() const { return m_nodeCount; }
    void SetNodeCount(int n) { m_nodeCount = n; }

private:
    std::string m_name;
    std::unique_ptr<nlohmann::json> m_root;
    int m_nodeCount = 0;
};
