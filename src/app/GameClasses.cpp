/*
 * Fills the engine's component registry, first with the engine's own classes and then with the
 * game's, one explicit call per class. GameContent::Load runs it before it reads any template,
 * because a template names its components and the name has to lead to a class by then.
 */
#include "app/GameClasses.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "control/MainMenu.h"
#include "control/Player.h"
#include "control/Plug.h"
#include "control/PopupMenu.h"
#include "control/Steerage.h"
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/Initializer.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineClasses.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Barrier.h"
#include "magic/Blizzard.h"
#include "magic/Corpse.h"
#include "magic/Environment.h"
#include "magic/FabricationCorpse.h"
#include "magic/FabricationUndead.h"
#include "magic/Fireball.h"
#include "magic/SpellParticle.h"
#include "magic/Spellcaster.h"
#include "magic/Summon.h"
#include "magic/Wizard.h"
#include "units/Attack.h"
#include "units/Collecting.h"
#include "units/Fabrication.h"
#include "units/FogOfWar.h"
#include "units/Grid.h"
#include "units/Making.h"
#include "units/Modernize.h"
#include "units/Missile.h"
#include "units/MissileCannon.h"
#include "units/Movement.h"
#include "units/Sensor.h"

// GameContent::Load comes here again after a failed load or for another folder, so registering the
// same class twice must stay harmless.
void GameClasses::Register()
{
    // The engine's classes have their own list, so a new engine component does not belong in the
    // lines below.
    engine::EngineClasses::Register();
    // One line per game component class that template files may name.
    engine::ComponentRegistry::Register<General>();
    // Each call takes the class itself as template argument, which is why its full header is
    // included above. A new component needs both the include and a line here.
    engine::ComponentRegistry::Register<Data>();
    engine::ComponentRegistry::Register<Movement>();
    engine::ComponentRegistry::Register<Attack>();
    engine::ComponentRegistry::Register<Sensor>();
    engine::ComponentRegistry::Register<Missile>();
    engine::ComponentRegistry::Register<MissileCannon>();
    engine::ComponentRegistry::Register<Collecting>();
    engine::ComponentRegistry::Register<Fabrication>();
    // The undead and corpse variants are types of their own, and the line for Fabrication does not
    // stand for them.
    engine::ComponentRegistry::Register<FabricationUndead>();
    engine::ComponentRegistry::Register<FabricationCorpse>();
    engine::ComponentRegistry::Register<Modernize>();
    engine::ComponentRegistry::Register<Wizard>();
    engine::ComponentRegistry::Register<Spellcaster>();
    engine::ComponentRegistry::Register<Corpse>();
    engine::ComponentRegistry::Register<Summon>();
    engine::ComponentRegistry::Register<SpellParticle>();
    engine::ComponentRegistry::Register<Barrier>();
    engine::ComponentRegistry::Register<Fireball>();
    engine::ComponentRegistry::Register<Blizzard>();
    engine::ComponentRegistry::Register<AI>();
    engine::ComponentRegistry::Register<AI_Army>();
    engine::ComponentRegistry::Register<AI_Economy>();
    // Menu and control classes are listed with the battle classes, since one registry serves the
    // templates of both the menu and the battle scene.
    engine::ComponentRegistry::Register<MainMenu>();
    engine::ComponentRegistry::Register<Player>();
    engine::ComponentRegistry::Register<Plug>();
    engine::ComponentRegistry::Register<UI>();
    engine::ComponentRegistry::Register<PopupMenu>();
    engine::ComponentRegistry::Register<Steerage>();
    engine::ComponentRegistry::Register<Contender>();
    engine::ComponentRegistry::Register<Controller>();
    engine::ComponentRegistry::Register<Initializer>();
    engine::ComponentRegistry::Register<AbilitiesMethod>();
    engine::ComponentRegistry::Register<Environment>();
    engine::ComponentRegistry::Register<FogOfWar>();
    engine::ComponentRegistry::Register<Grid>();
    engine::ComponentRegistry::Register<Making>();
}
