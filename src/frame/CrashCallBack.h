// The crash hook of the start-up scene: on a native crash the saved data is flushed before the process dies.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/services/CrashHandler.h"

class CrashCallBack : public Behaviour, public ICrashListener {
public:
    void Awake() override;
    void OnDestroy() override;

    // Called back by the crash reporter by these names. The last two run inside its signal handler.
    void CarshInitCallBack() override;
    void CarshCallBack() override;
    void CarshHandle() override;
};
