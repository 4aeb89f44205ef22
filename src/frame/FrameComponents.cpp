// Registers the frame's behaviours by type name.
#include "frame/FrameComponents.h"

#include "frame/CoDelegator.h"
#include "frame/CrashCallBack.h"
#include "frame/Launch.h"
#include "frame/SoundMgr.h"
#include "platform/engine/ComponentRegistry.h"

// Pairs behaviour types with the strings that scene templates use for them. A string is a contract
// with those templates, so it must stay the same when its class is renamed.
void RegisterFrameComponents() {
    ComponentRegistry::Register<Launch>("Launch");
    ComponentRegistry::Register<CoDelegator>("CoDelegator");
    ComponentRegistry::Register<SoundMgr>("SoundMgr");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<CrashCallBack>("CrashCallBack");
}
