/*
 * Plays small battles and spell casts with a recorder in place of the audio output, then counts
 * which sounds were asked for and where. The fixture installs the recorder before each test and
 * removes it afterwards; the game code under test reaches it without being handed it. Tests build
 * their own battle or magic field, change the types or tables they need, and read the recorded
 * requests once the action is over.
 */
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Sounds.h"
#include "core/Unit.h"
#include "core/Ability.h"
#include "support/CombatField.h"
#include "support/MagicField.h"
#include "support/RecordingAudio.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Passed to Health as a change large enough to bring down a building in one call.
constexpr float lethal = -100000.0f;

class SoundsTest : public ::testing::Test
{
protected:
    // The recorder is installed globally, so it has to be taken out again before other tests run.
    ~SoundsTest() override { RecordingAudio::Remove(); }

    RecordingAudio& audio = RecordingAudio::Install();
};
}

// A footman hitting once a second (from 0.4 s) kills an armoured archer with its third blow;
// the archer strikes back every 1.2 s (from 0.6 s). Each blow is heard on the one struck, the
// death where the archer stood.
TEST_F(SoundsTest, MeleeHitsAndADeathAreHeardWhereTheyHappen)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Unit& footmanType = battle.race.unit[SmallBattle::footman];
    footmanType.damage = 40.0f;
    footmanType.attackTime = 0.4f;
    footmanType.attackBreak = 0.6f;
    Unit& archerType = battle.race.unit[SmallBattle::archer];
    archerType.damage = 8.0f;
    archerType.attackTime = 0.6f;
    archerType.attackBreak = 0.6f;
    Data& footman = field.MakeFighter(battle.user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& archer = field.MakeFighter(battle.computer, SmallBattle::archer, Vector3(11, 0, 10));
    archer.armor = 100;
    // Copied before the fight, so that the place can still be compared after the archer has died.
    const Vector3 archerAt = archer.Position();

    const Vector3 footmanAt = footman.Position();
    // Counts hit sounds near one spot. The fighters stand one unit apart, so a radius below 0.5
    // cannot credit the same sound to both. Requests without a position are skipped before the
    // position is read.
    const auto hitsOn = [&](Vector3 where) {
        return std::count_if(audio.requests.begin(), audio.requests.end(), [&](const RecordingAudio::Request& request) {
            return request.sound == Sounds::hit && request.position && glm::distance(*request.position, where) < 0.5f;
        });
    };

    // By 1.0 s the footman has struck at 0.4 and the archer at 0.6, one hit on each.
    field.Run(1.0f);
    EXPECT_EQ(hitsOn(archerAt), 1);
    EXPECT_EQ(hitsOn(footmanAt), 1);
    EXPECT_EQ(audio.Count(Sounds::death), 0);
    // By 3.0 s the footman has struck at 0.4, 1.4 and 2.4, the archer at 0.6 and 1.8. The archer's
    // next blow would fall at 3.0, but it is dead since 2.4.
    field.Run(2.0f);
    EXPECT_EQ(hitsOn(archerAt), 3);
    EXPECT_EQ(hitsOn(footmanAt), 2);
    // Three and two: the killing blow is heard as a hit as well as a death, and no hit is heard
    // anywhere else.
    EXPECT_EQ(audio.Count(Sounds::hit), 5);
    // Has to be an ASSERT, as the next lines dereference the last death request.
    ASSERT_EQ(audio.Count(Sounds::death), 1);
    const RecordingAudio::Request& death = *audio.Last(Sounds::death);
    ASSERT_TRUE(death.position);
    EXPECT_LT(glm::distance(*death.position, archerAt), 0.5f);
    EXPECT_EQ(audio.Count(Sounds::buildingDestroyed), 0);
}

TEST_F(SoundsTest, ARefusalIsHeardForTheUserAlone)
{
    SmallBattle battle;
    const BuildingInfo tooDear(1000, 0, 0, 0.0f);
    // The computer is refused first, while the count is still zero, so a sound made for it could
    // not be mistaken for the user's.
    EXPECT_FALSE(battle.computer.PurchaseAvailability(tooDear));
    EXPECT_EQ(audio.Count(Sounds::refusal), 0);
    EXPECT_FALSE(battle.user.PurchaseAvailability(tooDear));
    EXPECT_EQ(audio.Count(Sounds::refusal), 1);
    EXPECT_FALSE(audio.Last(Sounds::refusal)->position) << "the message line is heard alike wherever the camera is";
}

TEST_F(SoundsTest, TheEndOfAMatchIsHeardAsVictoryOrDefeatAndABuildingFalls)
{
    struct Case
    {
        const char* name;
        bool userLoses;
        std::string_view heard;
        std::string_view notHeard;
    };
    const Case cases[] = {
        {"the computer loses its last building", false, Sounds::victory, Sounds::defeat},
        {"the user loses its last building", true, Sounds::defeat, Sounds::victory},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The recorder is shared by both cases of the loop, unlike the battle, so the first case's
        // sounds must be dropped before counting.
        audio.requests.clear();
        SmallBattle battle;
        // Each side gets a single hall, so destroying one ends the match for its owner.
        Data& userHall = battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(5, 0, 5));
        Data& computerHall = battle.MakeBuilding(battle.computer, SmallBattle::hall, Vector3(30, 0, 5));
        (each.userLoses ? userHall : computerHall).Health(nullptr, lethal, true);
        EXPECT_EQ(audio.Count(each.heard), 1);
        EXPECT_EQ(audio.Count(each.notHeard), 0);
        EXPECT_EQ(audio.Count(Sounds::buildingDestroyed), 1);
        // A fallen building has its own sound and must not be heard as a unit's death too.
        EXPECT_EQ(audio.Count(Sounds::death), 0);
    }
}

// A cast is heard at its caster as its ability's family, an ability of no family as a plain cast.
TEST_F(SoundsTest, ACastIsHeardAsItsFamilyOrAsAPlainCast)
{
    // The family table is shared by the whole program. It is copied here and put back at the end,
    // so that other tests find the table they expect.
    const auto families = Sounds::spellFamily;
    Sounds::spellFamily = {{"Quiet Chant", "SpellHoly"}};
    MagicField magic;
    Ability& chant = magic.NewAbility("Quiet Chant");
    // Has no entry in the table above, which makes it the plain cast.
    Ability& hum = magic.NewAbility("Hum");
    Data& caster = magic.MakeCaster(magic.user, Vector3(10, 0, 10));
    const Vector3 casterAt = caster.Position();

    magic.Cast(chant, caster, 0, MagicField::At(Vector3(11, 0, 10)));
    magic.Cast(hum, caster, 1, MagicField::At(Vector3(11, 0, 10)));
    ASSERT_EQ(audio.Count("SpellHoly"), 1);
    EXPECT_EQ(*audio.Last("SpellHoly")->position, casterAt);
    // Two casts but one plain sound: the chant is heard as its family instead of the plain cast,
    // not in addition to it.
    EXPECT_EQ(audio.Count(Sounds::spellCast), 1);

    Sounds::spellFamily = families;
}
