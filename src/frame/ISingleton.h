// Marker base of every process-wide manager, so that "is this a singleton" can be asked of a type.
#pragma once

// Empty on purpose: plain managers and engine behaviours both carry it, and behaviours must stay copyable
// for the engine's clone machinery.
class ISingleton {
protected:
    ISingleton() = default;
    ~ISingleton() = default;
};
