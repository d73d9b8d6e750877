/*
 * Writes the text files of a made-up game: skill tables, classes, races, players and, through
 * GenerateAreaFile, areas. GenerateCorpus makes the folders, calls the other generators and adds
 * up the byte counts they return. The values written here are worked out from an index with
 * remainders, not drawn at random, so equal arguments give equal text. The name functions tie the
 * files together: a skill, class or player is named by the same call wherever it is mentioned.
 * Each file goes through its own GeneratedText, and Close has to come last because its result is
 * the size.
 */
#include "bench/game_generator.h"

#include <cstdio>
#include <stdexcept>

#include "bench/area_generator.h"
#include "bench/generated_text.h"

namespace {

// The first spells carry the names the version 1 areas use.
const char* const kSpellNames[] = {
    "cure light",  "armor",          "bless",  "fireball",       "identify",
    "sanctuary",   "magic missile",  "sleep",  "invisibility",   "detect magic",
    "cure poison", "word of recall", "shield", "giant strength", "fly",
};
// Indices below this count get a fixed name in SkillName and higher ones a built name, so a longer
// list shifts where the built names begin.
constexpr uint32_t kSpellNameCount = sizeof(kSpellNames) / sizeof(kSpellNames[0]);

const char* const kWords[] = {"amber", "briar",  "cinder", "dusk", "ember",   "frost",
                              "gale",  "hollow", "iron",   "jade", "kestrel", "lantern"};
constexpr uint32_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// A name made of letters only, different for every n.
std::string Letters(uint32_t n) {
    // Base 26 digits with the lowest first: 0 gives "a", 25 gives "z", 26 gives "ab" and 27 gives
    // "bb". The loop tests at its end so that 0 still yields a letter.
    std::string text;
    do {
        text += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n != 0);
    return text;
}

}  // namespace

// Index 15 is the first built name, "dusk p", from word 3 and letter 15. The words repeat every 12
// indices, so it is the Letters part that keeps the names distinct.
std::string SkillName(uint32_t n) {
    if (n < kSpellNameCount) return kSpellNames[n];
    return std::string(kWords[n % kWordCount]) + " " + Letters(n);
}

// GenerateCorpus uses this for the file name and the list entry, and GenerateClassFile for the
// Name line, so the three agree.
std::string ClassName(uint32_t n) {
    return "Class" + Letters(n);
}

std::string RaceName(uint32_t n) {
    return "Race" + Letters(n);
}

// Names both the player's file and the player inside it; index 0 gives "Heroa".
std::string PlayerName(uint32_t n) {
    std::string name = "Hero" + Letters(n);
    return name;
}

uint64_t GenerateSkillTable(const std::string& path, uint32_t skills) {
    // Raises small requests to 50 entries, so the slots that version 0 areas name are present and
    // some entries follow them. A herb table asked for with 25 entries therefore gets 50.
    if (skills < kGeneratedSpellSlots + 10) skills = kGeneratedSpellSlots + 10;
    GeneratedText out(path);
    out.Printf("* Skill table of a generated game.\n\n");
    for (uint32_t i = 0; i < skills; ++i) {
        // The first 40 entries are all spells, since the areas look those slots up. After them
        // every third index is a spell, and of the rest those with remainder 1 by 7 are herbs: 40
        // is a skill, 42 a spell, 43 a herb.
        const bool spell = i < kGeneratedSpellSlots || i % 3 == 0;
        const bool herb = !spell && i % 7 == 1;
        out.Printf(herb ? "# HERB\n" : "#SKILL\n");
        out.Printf("Name         %s~\n", SkillName(i).c_str());
        out.Printf("Type         %s\n", herb ? "Herb" : (spell ? "Spell" : "Skill"));
        out.Printf("Info         %u\nFlags        %u\nTarget       %u\nMinpos       %u\n", i % 4096,
                   i % 8, i % 4, 100 + i % 9);
        // Slots 1 to kGeneratedSpellSlots belong to the first spells; the others follow.
        out.Printf("Slot         %u\n", i + 1);
        out.Printf("Mana         %u\nRounds       12\n", 5 + i % 30);
        out.Printf("Code         %s\n", spell ? "spell_smaug" : "do_kick");
        out.Printf("Dammsg       %s~\n", SkillName(i).c_str());
        out.Printf("Wearoff      The %s wears off.~\n", SkillName(i).c_str());
        out.Printf("Hitchar      Your %s strikes $N.~\n", SkillName(i).c_str());
        // Only spells carry an Affect line and only every fifth entry a Dice line, so entries
        // differ in which keys they have.
        if (spell) out.Printf("Affect       '%u' %u '-%u' -1\n", 10 + i % 20, 13, i % 30);
        if (i % 5 == 0) out.Printf("Dice         l*2+%u~\n", i % 40);
        out.Printf("Class        %u 5 95\nMinlevel     %u\nEnd\n\n", i % 8, 1 + i % 50);
    }
    out.Printf("#END\n");
    return out.Close();
}

// The number n goes into the Class line and, through ClassName, into the name, so it must match
// the class's place in class.lst.
uint64_t GenerateClassFile(const std::string& path, uint32_t n, uint32_t skills) {
    const std::string name = ClassName(n);
    GeneratedText out(path);
    out.Printf("* %s: a class of the generated game.\n", name.c_str());
    out.Printf("Name        %s~\nClass       %u\n", name.c_str(), n);
    out.Printf("AttrPrime   %u\nWeapon      %u\nGuild       %u\n", n % 7, 3000 + n % 100,
               3018 + n % 50);
    out.Printf("Skilladept  %u\nThac0       18\nThac32      %u\n", 75 + n % 20, 6 + n % 5);
    out.Printf("HpMin       %u\nHpMax       %u\nMana        %u\nExpBase     %u\n", 6 + n % 5,
               10 + n % 6, n % 2, 1000 + n % 1000);
    // Every third class leaves this key out, so a reader also meets files without it.
    if (n % 3 != 0) out.Printf("ShoveDrag   %u\n", 10 + n % 60);
    // Steps of three keep the names within one class distinct: class 2 takes skills 2, 5 and 8,
    // which are "bless", "sanctuary" and "invisibility". The numbers stay within 1 to 50 and 50 to
    // 99.
    for (uint32_t i = 0; i < skills; ++i)
        out.Printf("Skill  '%s'  %u %u\n", SkillName(n + i * 3).c_str(), 1 + (n + i) % 50,
                   50 + i * 3 % 50);
    out.Printf("* titles of the early levels\n");
    // Each level gets two titles with neighbouring words. The remainder wraps the second one:
    // class 0 at level 11 uses "lantern" and then "amber".
    for (uint32_t level = 0; level < 12; ++level)
        out.Printf("Title\nthe %s %s~\nthe %s %s~\n", kWords[(n + level) % kWordCount],
                   name.c_str(), kWords[(n + level + 1) % kWordCount], name.c_str());
    out.Printf("End\n");
    return out.Close();
}

uint64_t GenerateRaceFile(const std::string& path, uint32_t n, uint32_t classCount) {
    const std::string name = RaceName(n);
    // One bit for each class, so 8 classes give 255. From 32 on the full mask is set directly,
    // because shifting a 32-bit value by 32 is undefined.
    const uint32_t classBits = classCount >= 32 ? 0xffffffffu : (1u << classCount) - 1;
    GeneratedText out(path);
    out.Printf("* %s: a race of the generated game.\n", name.c_str());
    out.Printf("Race        %u\nName        %s~\n", n, name.c_str());
    // The mask drops bits of classes that do not exist: with 8 classes, race 0 gets 90 and race 1
    // gets 127.
    out.Printf("Classes     %u\nLanguage    %u\n", (0x5a5au + n * 37) & classBits, n % 22);
    // The remainder by 31 keeps the shift within bits 0 to 30, so the value also fits a signed
    // 32-bit number.
    out.Printf("Affected    %u&0&%u\nAttacks     %u\nDefenses    0\n", 1u << (n % 31), n % 5,
               n % 64);
    out.Printf("Resist      16|32\nSuscept     %u\n", n * 7 % 4096);
    // The remainders become int before the subtraction; as unsigned values they would wrap below
    // zero. Race 0 gets -2, -1 and -2, race 7 gets 0, 0 and 1.
    out.Printf("Str_Plus    %d\nDex_Plus    %d\nWis_Plus    0\nInt_Plus    %d\n",
               static_cast<int>(n % 5) - 2, static_cast<int>(n % 3) - 1,
               static_cast<int>(n % 4) - 2);
    out.Printf("Con_Plus    1\nCha_Plus    -1\nLck_Plus    0\nHit         %u\nMana        %u\n",
               n % 20, n % 30);
    out.Printf("Align       0\nMin_Align   -1000\nMax_Align   1000\nAC_Plus     %d\n",
               -static_cast<int>(n % 20));
    out.Printf("Exp_Mult    %u\nHeight      %u\nWeight      %u\n", 90 + n % 30, 40 + n % 40,
               100 + n % 150);
    out.Printf("Hunger_Mod  %u\nThirst_mod  %u\nMana_Regen  %u\nHP_Regen    %d\n", n % 3, n % 2,
               n % 2, static_cast<int>(n % 3) - 1);
    out.Printf("Race_Recall %u\nShoveDrag   %u\n", n % 2 ? 3001 : 0, n % 10);
    out.Printf("WhereName   <used as light>     ~\nWhereName   <worn on finger>    ~\n");
    for (uint32_t i = 0; i < 6; ++i)
        out.Printf("Skill  '%s'  %u %u\n", SkillName(n + i).c_str(), (n + i * 11) % 60, i * 20);
    out.Printf("End\n");
    return out.Close();
}

// Varies level, class and race with periods 50, 8 and 11, so a combination comes back only after
// 2200 players. The remaining fields of PlayerShape keep their defaults.
uint64_t GeneratePlayerFile(const std::string& path, uint32_t n) {
    PlayerShape shape;
    shape.Name = PlayerName(n);
    shape.Level = 1 + n % 50;
    shape.Class = n % 8;
    shape.Race = n % 11;
    return GeneratePlayerFile(path, n, shape);
}

namespace {

// Carried object number `k` of a player: a pack holding a pouch holding a ring, then a sword,
// and again.
void WritePlayerObject(GeneratedText& out, uint32_t k) {
    // The Nest numbers 1 and 2 place an object inside the one written before it, so k must count
    // up from 0 without gaps. Six objects end with a second pack and its pouch but no second ring.
    switch (k % 4) {
        case 0:
            out.Printf("#OBJECT\nVnum         %u\nItemType     15\nName         pack leather~\n",
                       3050 + k % 7);
            out.Printf(
                "ShortDescr   a leather pack~\nDescription  A worn leather pack lies here.~\n");
            out.Printf("WearFlags    131073\nWearLoc      12\nWeight       5\nCost         40\n");
            out.Printf("Values       50 0 0 0 0 0\nEnd\n\n");
            break;
        case 1:
            out.Printf("#OBJECT\nNest         1\nVnum         3060\nItemType     15\n");
            out.Printf("Name         pouch silk~\nShortDescr   a silk pouch~\n");
            out.Printf(
                "Description  A small silk pouch lies here.~\nWearFlags    1\nWeight       1\n");
            out.Printf("Cost         120\nValues       10 1 0 0 0 0\n");
            out.Printf(
                "ExtraDescr   pouch silk~ Stitched on the pouch: a silver thread.~\nEnd\n\n");
            break;
        case 2:
            out.Printf("#OBJECT\nNest         2\nVnum         3071\nItemType     9\n");
            out.Printf("Name         ring jade~\nShortDescr   a jade ring~\n");
            out.Printf(
                "Description  A jade ring glints here.~\nExtraFlags   16793664\nWearFlags    3\n");
            // The cost key is in lower case here and capitalised in the other objects, so a reader
            // has to take both spellings.
            out.Printf(
                "Level        12\nTimer        0\ncost         900\nValues       0 0 0 0 0 0\n");
            out.Printf("Spell        20 'armor'\nAffect       -1 -1 2 18 0\n");
            out.Printf("AffectData   'detect magic' -1 0 0 16\n");
            // This description runs over several lines and ends at the tilde, whereas the pouch's
            // fits on one line.
            out.Printf(
                "ExtraDescr   ring~ Carved along the band:\n\"For the road home.\"\n~\nEnd\n\n");
            break;
        default:
            out.Printf("#OBJECT\nVnum         %u\nItemType     5\nName         sword long~\n",
                       3021 + k % 5);
            out.Printf(
                "ShortDescr   a long sword~\nDescription  A long sword lies on the ground.~\n");
            out.Printf("WearFlags    8193\nWearLoc      16\nWeight       0\nLevel        10\n");
            out.Printf(
                "Cost         300\nValues       0 2 8 3 0 0\nAffect       0 -1 1 18 0\nEnd\n\n");
            break;
    }
}

}  // namespace

uint64_t GeneratePlayerFile(const std::string& path, uint32_t n, const PlayerShape& shape) {
    // Points into shape.Name, so shape must stay unchanged until the last line using it is
    // written.
    const char* name = shape.Name.c_str();
    GeneratedText out(path);
    out.Printf("#PLAYER\nVersion      3\nName         %s~\nShortDescr   %s~\n", name, name);
    out.Printf("LongDescr    %s the Wanderer rests here.~\n", name);
    out.Printf("Description  A tall figure in a grey cloak.\nBoots caked with road mud.\n~\n");
    out.Printf("Sex          %u\nClass        %u\nRace         %u\nLevel        %u\n", n % 3,
               shape.Class, shape.Race, shape.Level);
    out.Printf("Trust        0\nPlayed       %u\nRoom         %u\nVnum         0\n",
               n * 3600 % 10000000, 3001 + n % 200);
    out.Printf("HpManaMove   %u %u 120 120 250 250\ngold         %u\nExp          %u\n",
               100 + n % 500, 100 + n % 500, n * 13 % 100000, n * 97 % 1000000);
    out.Printf("Act          1536\nAffectedBy   512\nPosition     8\nPractice     %u\n", n % 20);
    // The alignment covers -1000 to 1000: player 0 gets -1000 and player 2000 gets 1000.
    out.Printf("SavingThrows 0 0 -1 0 2\nAlignment    %d\nHitroll      4\nDamroll      6\n",
               static_cast<int>(n % 2001) - 1000);
    out.Printf("Armor        -12\nWimpy        20\nResistant    16\nLanguages    3 2\n");
    out.Printf("Mentalstate  0\nMobinvis     0\nPassword     Xb7k2QmPz9aL1~\n");
    out.Printf("Title        the %s~\nFavor        3\nGlory        12\nMGlory       30\n",
               kWords[n % kWordCount]);
    // The doubled percent signs are for Printf; the file gets single ones.
    out.Printf("Prompt       <%%h hp %%m mana %%v mv>~\nPagerlen     24\n");
    out.Printf("Bamfin       arrives in a puff of dust.~\nClan         Ironhold~\n");
    out.Printf("Flags        64\nMKills       %u\nMDeaths      2\n", n % 1000);
    // A remark in the middle of the player section, which a reader has to skip without losing its
    // place.
    out.Printf("* attributes as the old server saved them\n");
    out.Printf("AttrPerm     16 12 13 15 17 14\nAttrMod      0 0 0 1\nCondition    0 40 38 0\n");
    out.Printf("Site         10.0.0.%u ~wanderer~\n", n % 250);
    // A table size of 0 would make the remainder below undefined. It counts as 1, which turns
    // every entry into skill 0, "cure light".
    const uint32_t table = shape.SkillTable == 0 ? 1 : shape.SkillTable;
    // The remainder keeps the names inside the table: player 48 with a table of 50 takes skills
    // 48, 49, 0 and 1. Skill and Spell lines alternate by position, whatever type the table gives
    // the name.
    for (uint32_t i = 0; i < shape.Skills; ++i)
        out.Printf("%s %u '%s'\n", i % 2 ? "Spell       " : "Skill       ", 40 + i * 7 % 60,
                   SkillName((n + i) % table).c_str());
    out.Printf("Tongue       100 common\nTongue       45 dwarven\n");
    out.Printf("Affect       55 12 2 1 512\nAffectData   'giant strength' 24 2 1 0\n");
    out.Printf("Killed       3005 12\nKilled       3011 4\nEnd\n\n");
    // The objects come after the End that closes the player section and before the #End that
    // closes the file.
    for (uint32_t k = 0; k < shape.Objects; ++k) WritePlayerObject(out, k);
    out.Printf("#End\n");
    return out.Close();
}

uint64_t GenerateCorpus(const std::string& root, const CorpusSize& size) {
    uint64_t bytes = 0;
    // The root must exist before the folders in it, and the folders before the files.
    MakeDirectory(root);
    for (const char* folder : {"/area", "/system", "/classes", "/races", "/player"})
        MakeDirectory(root + folder);

    bytes += GenerateSkillTable(root + "/system/skills.dat", size.Skills);
    bytes += GenerateSkillTable(root + "/system/herbs.dat", size.Skills / 4);

    for (uint32_t i = 0; i < size.Areas; ++i) {
        AreaShape shape;
        shape.Name = "Generated Area " + std::to_string(i + 1);
        // Versions alternate, starting with 0, so a corpus of two or more areas exercises both
        // forms.
        shape.Version = static_cast<int>(i % 2);
        // Each area gets its own seed, and so its own reset order; the base keeps it away from 0,
        // which would mean room order.
        shape.ResetSeed = 20261215 + i;
        char file[32];
        // Five digits keep the names in number order when sorted, up to 99999. Even a ten-digit
        // number needs only 25 characters with the ending zero, so the buffer holds it.
        std::snprintf(file, sizeof file, "/area/area%05u.are", i + 1);
        bytes += GenerateAreaFile(root + file, size.AreaBytes, shape).Bytes;
    }

    // The list stays open while the class files are written, so its lines follow the numbers
    // passed to GenerateClassFile. The dollar line ends it.
    GeneratedText classList(root + "/classes/class.lst");
    classList.Printf("* classes of the generated game, in class number order\n");
    for (uint32_t i = 0; i < size.Classes; ++i) {
        const std::string name = ClassName(i);
        bytes += GenerateClassFile(root + "/classes/" + name + ".class", i);
        classList.Printf("%s.class\n", name.c_str());
    }
    classList.Printf("$\n");
    bytes += classList.Close();

    GeneratedText raceList(root + "/races/race.lst");
    raceList.Printf("* races of the generated game, in race number order\n");
    for (uint32_t i = 0; i < size.Races; ++i) {
        const std::string name = RaceName(i);
        // Passing the class count lets each race's class mask cover just the classes of this
        // corpus.
        bytes += GenerateRaceFile(root + "/races/" + name + ".race", i, size.Classes);
        raceList.Printf("%s.race\n", name.c_str());
    }
    raceList.Printf("$\n");
    bytes += raceList.Close();

    for (uint32_t i = 0; i < size.Players; ++i)
        bytes += GeneratePlayerFile(root + "/player/" + PlayerName(i), i);
    return bytes;
}
