#include "ai/AI_Economy.h"

void AI_Economy::BuildingEnd(Building&, Data&) {}

void AI_Economy::BuildingDestroy(Building&, Data&) {}

void AI_Economy::ResourceExtractionLevel(int type, int level, int multipler)
{
    goldExtraction -= level * (type - 2) * multipler;
    woodExtraction += level * (type - 1) * multipler;
}
