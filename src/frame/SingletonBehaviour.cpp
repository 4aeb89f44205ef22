// Names of singleton behaviour types.
#include "frame/SingletonBehaviour.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string singleton_detail::TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // Only the class's own name, as the object's name: "Launch", not "ns::Launch".
    const std::size_t colon = name.rfind("::");
    if (colon != std::string::npos && name.find('<') == std::string::npos) name.erase(0, colon + 2);
    return name;
}
