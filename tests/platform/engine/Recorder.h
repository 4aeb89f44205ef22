// Recorder: a behaviour that writes each callback it receives into a shared log, for order checks.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

// Each callback on a Recorder goes through Note, which appends "id:callback" to a CallLog that the
// recorder points to but does not own. Several recorders can share one log, which then shows the
// order of calls across objects. Take hands the entries over and leaves the log empty, so the next
// check sees only newer calls.
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& s) { calls.push_back(s); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

class Recorder : public Behaviour {
public:
    Recorder() = default;
    Recorder(CallLog* log, std::string id) : m_log(log), m_id(std::move(id)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus1" : "Focus0"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause1" : "Pause0"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // The clone shares the log and starts with the same id, so its entries look like the source's
    // until SetId is called.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Recorder>(*this); }

    void SetId(std::string id) { m_id = std::move(id); }

private:
    void Note(const char* what) {
        if (m_log != nullptr) m_log->Add(m_id + ":" + what);
    }
    CallLog* m_log = nullptr;
    std::string m_id;
};
