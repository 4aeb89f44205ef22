// ObjectTemplate: holds the parsed JSON of a template.
#include "platform/engine/ObjectTemplate.h"

#include <nlohmann/json.hpp>

ObjectTemplate::ObjectTemplate(std::string name, std::unique_ptr<nlohmann::json> root)
    : m_name(std::move(name)), m_root(std::move(root)) {}

ObjectTemplate::~ObjectTemplate() = default;
