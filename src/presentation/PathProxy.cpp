// PathProxy: advancing along the path and placing the object.
#include "presentation/PathProxy.h"

#include <random>

#include "economy/WorldMgr.h"
#include "platform/anim/PathCreator.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"

// Moves an object along a path by a running distance: each update adds speed times frame time
// times boost, and one placing step turns the sum into position and rotation. Setting a path
// replaces the distance and places the object in the same call, without waiting for an update.
void PathProxy::SetCreator(PathCreator* path, float preDis) {
    pathCreator = path;
    dis = preDis;
    Place();
}

void PathProxy::RandomSpeed() {
    static std::mt19937 rng{std::random_device{}()};
    speed = std::uniform_real_distribution<float>(0.8f, 1.2f)(rng);
}

void PathProxy::Update() {
    if (!pathCreator) return;
    // At speed 0.8, a 0.5 s frame under a boost of 2 adds 0.8; the sum is not wrapped here, so end
    // decides how a distance beyond the path is read.
    dis += speed * Time::DeltaTime() * WorldMgr::Instance().GetBoost();
    Place();
}

void PathProxy::Place() {
    const PathCreator* creator = pathCreator.Get();
    if (creator == nullptr) return;
    const VertexPath& path = creator->Path();
    // An empty path has no point to sample, so the object keeps its pose.
    if (path.Empty()) return;
    Transform* t = GetTransform();
    t->SetPosition(path.GetPointAtDistance(dis, end));
    t->SetRotation(path.GetRotationAtDistance(dis, end));
}

void PathProxy::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.ReadRef("path", pathCreator);
    reader.ReadEnum<EndOfPathInstruction>("end", end,
                                          {{"loop", EndOfPathInstruction::Loop},
                                           {"reverse", EndOfPathInstruction::Reverse},
                                           {"stop", EndOfPathInstruction::Stop}});
    reader.Read("speed", speed);
    reader.Read("dis", dis);
}

void PathProxy::RemapReferences(const CloneMap& map) {
    map.Remap(pathCreator);
}
