// Marker base of every process-wide manager, so that "is this a singleton" can be asked of a type.
#pragma once

class ISingleton {
public:
    virtual ~ISingleton() = default;

protected:
    ISingleton() = default;
    ISingleton(const ISingleton&) = delete;
    ISingleton& operator=(const ISingleton&) = delete;
};
