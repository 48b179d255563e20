#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Building;
class Data;
class ResourceCommon;

// Finding a resource, the drawing every 3 s and the release come with the gathering rules;
// until then a binding only records its resource.
class Collecting : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Collecting>& c);

    engine::Ref<Data> data;               // the building
    engine::Ref<ResourceCommon> resource; // the bound gold mine or tree, or empty

    void ResourceSet(Building& building);     // bind to the nearest free resource of the building's kind
    void CollectStart(ResourceCommon& bound); // begin drawing from `bound`
    void CollectCancel();                     // release the bound resource: the building is going away
};
