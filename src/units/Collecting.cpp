#include "units/Collecting.h"

#include "core/Data.h"
#include "units/ResourceCommon.h"

void Collecting::Describe(engine::ClassBuilder<Collecting>& c)
{
    c.Name("Collecting").Field("data", &Collecting::data);
}

void Collecting::ResourceSet(Building&) {}

void Collecting::CollectStart(ResourceCommon& bound)
{
    resource = bound;
}

void Collecting::CollectCancel() {}
