// PathProxy: walks its object along an authored path at a speed the speed boost multiplies.
#pragma once

#include "platform/anim/VertexPath.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"

class PathCreator;

// Template fields: {"type": "PathProxy", "path": "../Path", "end": "loop" | "reverse" | "stop",
// "speed": 0.8, "dis": 0}.
class PathProxy : public Behaviour {
public:
    PathProxy() = default;
    PathProxy(const PathProxy& o) = default;

    // Follows `path` from `preDis` along it, placed there at once.
    void SetCreator(PathCreator* path, float preDis);
    // A speed between 0.8 and 1.2.
    void RandomSpeed();

    void Update() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const CloneMap& map) override;

    ObjPtr<PathCreator> pathCreator;
    EndOfPathInstruction end = EndOfPathInstruction::Loop;
    float speed = 0.8f;
    float dis = 0.0f;

private:
    void Place();
};
