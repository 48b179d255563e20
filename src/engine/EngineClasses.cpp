/*
 * Puts the engine's component classes into the registry, each call building the class's ClassInfo
 * and storing it under its name. Until this has run, a lookup by name finds only classes that were
 * registered in another way, such as by a first AddComponent<T>.
 */
#include "engine/EngineClasses.h"

#include "engine/Animation.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CapsuleCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/EventSystem.h"
#include "engine/Light.h"
#include "engine/ModelRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/SpriteRenderer.h"
#include "engine/TerrainCollider.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace engine
{
// A second call changes nothing: ComponentRegistry::Of keeps its result in a function-local
// static, so the ClassInfo is built once per class and shared with AddComponent<T>.
void EngineClasses::Register()
{
    // One line per engine component class that template files may name.
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<TerrainCollider>();
    ComponentRegistry::Register<ModelRenderer>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<Animation>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<UIText>();
    ComponentRegistry::Register<UIImage>();
    ComponentRegistry::Register<UIButton>();
    ComponentRegistry::Register<EventSystem>();
}
}
