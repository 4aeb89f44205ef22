// HookSlot: a call from a lower floor into a piece above it, filled by the composition root at start-up.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

// Every slot names itself ("EconomyHooks.playActionFX") and joins one list when the program starts, so a
// booted game can be asked which slots are still empty: a slot the game forgot to fill cannot hide.
class HookSlotBase {
public:
    HookSlotBase(const HookSlotBase&) = delete;
    HookSlotBase& operator=(const HookSlotBase&) = delete;

    std::string_view Name() const { return m_name; }
    virtual bool Filled() const = 0;

    // Every slot of the program, in no particular order.
    static const std::vector<const HookSlotBase*>& All() { return Registry(); }

protected:
    explicit HookSlotBase(std::string_view name) : m_name(name) { Registry().push_back(this); }
    ~HookSlotBase() = default;

private:
    static std::vector<const HookSlotBase*>& Registry() {
        static std::vector<const HookSlotBase*> all;
        return all;
    }

    std::string_view m_name;
};

// Used as the std::function it is: assign a callable, test it, call it.
template <typename Signature> class HookSlot final : public HookSlotBase, public std::function<Signature> {
public:
    explicit HookSlot(std::string_view name) : HookSlotBase(name) {}
    using std::function<Signature>::operator=;

    bool Filled() const override {
        return static_cast<bool>(static_cast<const std::function<Signature>&>(*this));
    }
};
