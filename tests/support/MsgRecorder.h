// MsgRecorder: records every message of the ids it watches, payload copied, for as long as it lives.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/SendType.h"

// Registers one handler per watched id on construction and takes the same ones off on destruction;
// in between, arriving messages are appended to entries in order, and Of and Count filter that
// list. The handlers point into m_receivers inside this object, so it must keep its address while
// registered, which is why copying is deleted.
class MsgRecorder {
public:
    struct Entry {
        SendType type;
        std::vector<MsgArg> args;
    };
    explicit MsgRecorder(std::initializer_list<SendType> types) : m_types(types) {
        for (SendType type : m_types)
            Send::RegisterMsg(type, Handler(type));
    }
    ~MsgRecorder() {
        for (SendType type : m_types)
            Send::UnregisterMsg(type, Handler(type));
    }
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    std::vector<Entry> Of(SendType type) const {
        std::vector<Entry> found;
        for (const Entry& entry : entries) {
            if (entry.type == type) found.push_back(entry);
        }
        return found;
    }
    std::size_t Count(SendType type) const { return Of(type).size(); }
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    // One small receiver object per id, so the handler knows which message it got.
    struct Receiver {
        MsgRecorder* owner = nullptr;
        SendType type = SendType::TimeUpdate;
        // The span only views the sender's arguments, so they are copied to outlive the call.
        void On(std::span<const MsgArg> objs) {
            owner->entries.push_back({type, std::vector<MsgArg>(objs.begin(), objs.end())});
        }
    };
    // Gives the same receiver for the same id, so the destructor names the target the constructor
    // registered.
    BroadcastCallBack Handler(SendType type) {
        Receiver& receiver = m_receivers[static_cast<std::size_t>(type)];
        receiver.owner = this;
        receiver.type = type;
        return BroadcastCallBack::Bind<&Receiver::On>(&receiver);
    }
    std::vector<SendType> m_types;
    // Indexed by the id's numeric value, which must lie between 0 and SendTypeCount.
    Receiver m_receivers[SendTypeCount + 1];
};
