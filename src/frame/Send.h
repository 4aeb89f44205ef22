// The game's message bus: subscribe by message id, send a positional payload, handlers run at once.
#pragma once

#include <initializer_list>
#include <span>

#include "frame/BaseSend.h"
#include "frame/SendType.h"

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType type, BroadcastCallBack callBack) {
        Instance().BaseRegisterMsg(type, callBack);
    }
    static void UnregisterMsg(SendType type, BroadcastCallBack callBack) {
        Instance().BaseUnregisterMsg(type, callBack);
    }
    // `Send::SendMsg(SendType::GoldChange, {gold})`; no payload at all is an empty array, never a missing
    // one.
    static void SendMsg(SendType type, std::initializer_list<MsgArg> objs = {}) {
        SendMsg(type, std::span<const MsgArg>(objs.begin(), objs.size()));
    }
    static void SendMsg(SendType type, std::span<const MsgArg> objs) {
        if (objs.empty()) objs = std::span<const MsgArg>(&EmptyPayload(), 0);
        Instance().BaseSendMsg(type, objs);
    }

private:
    friend class Singleton<Send>;
    Send() = default;

    // Gives an empty payload a real address, so a handler never sees a null array.
    static const MsgArg& EmptyPayload() {
        static const MsgArg none;
        return none;
    }
};
