#include "bench/installation_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>

#include "bench/area_generator.h"
#include "bench/game_generator.h"
#include "bench/generated_text.h"

namespace {

// Area sizes spread as in real installations: the sizes of 83 public area files have a median
// of 38 kB and a mean of about 65 kB, the largest 590 kB. A log-normal spread with a median of
// 40 kB and a spread of 1.0 has a mean of 66 kB; its top is cut at 600 kB and its bottom at
// 3 kB (a room or two with a mobile and an object), which leaves the mean at about 65 kB.
constexpr double kMedianAreaBytes = 40000;
constexpr double kAreaSpread = 1.0;
constexpr uint64_t kSmallestArea = 3000;
constexpr uint64_t kLargestArea = 600000;
constexpr uint64_t kLargeArea = 300000;

// The standard normal quantile of p (0 < p < 1), by bisection of the distribution function.
double NormalQuantile(double p) {
    double low = -10, high = 10;
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        if (0.5 * std::erfc(-middle / std::sqrt(2.0)) < p)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

const char* const kPlaces[] = {"amber", "briar",  "cinder", "dusk", "ember",  "frost",
                               "gale",  "hollow", "iron",   "jade", "keep",   "lantern",
                               "marsh", "north",  "oak",    "pine", "quarry", "raven",
                               "stone", "thorn",  "under",  "vale", "willow", "yew"};
constexpr uint32_t kPlaceCount = sizeof(kPlaces) / sizeof(kPlaces[0]);

// The file name (without ".are") and title of area number n, both unique.
std::string AreaFileName(uint32_t n) {
    return std::string(kPlaces[n % kPlaceCount]) + kPlaces[n / kPlaceCount % kPlaceCount] +
           std::to_string(n / (kPlaceCount * kPlaceCount));
}

// How often a name begins with each letter, a to z, in tenths of a percent: player names follow
// given names, where q, u, x and y are rare.
constexpr double kInitialWeights[26] = {80, 50, 50, 60, 40, 30, 40, 30, 20, 40, 50, 50, 60,
                                        30, 20, 30, 3,  50, 70, 50, 7,  30, 30, 5,  10, 20};

const char* const kOnsets[] = {"b", "d", "f", "g",  "k",  "l",  "m",  "n",  "r",
                               "s", "t", "v", "th", "dr", "br", "gr", "sh", "z"};
const char* const kVowels[] = {"a", "e", "i", "o", "u", "ae", "ia", "y"};
constexpr uint32_t kOnsetCount = sizeof(kOnsets) / sizeof(kOnsets[0]);
constexpr uint32_t kVowelCount = sizeof(kVowels) / sizeof(kVowels[0]);

// A player name of letters only, beginning with `initial` (a capital), unique among `taken`.
std::string PlayerNameFrom(char initial, std::mt19937& random, std::set<std::string>& taken) {
    std::string name(1, initial);
    const bool vowelInitial = std::string_view("AEIOUY").find(initial) != std::string_view::npos;
    if (!vowelInitial) name += kVowels[random() % kVowelCount];
    const uint32_t syllables = 1 + random() % 3;
    for (uint32_t i = 0; i < syllables; ++i) {
        name += kOnsets[random() % kOnsetCount];
        name += kVowels[random() % kVowelCount];
    }
    if (random() % 3 == 0) name += "nrls"[random() % 4];
    // A name taken already grows by a syllable until it is new.
    while (!taken.insert(name).second) {
        name += kOnsets[random() % kOnsetCount];
        name += kVowels[random() % kVowelCount];
    }
    return name;
}

// Most characters of a long-running game were tried once and left at a low level; a few carry
// much of the game's equipment and know most of their class's skills.
PlayerShape DrawPlayerShape(std::mt19937& random, const InstallationSize& size) {
    PlayerShape shape;
    const uint32_t kind = random() % 100;
    if (kind < 60) {
        shape.Level = 1 + random() % 5;
        shape.Objects = random() % 4;
        shape.Skills = 2 + random() % 7;
    } else if (kind < 90) {
        shape.Level = 6 + random() % 25;
        shape.Objects = 6 + random() % 15;
        shape.Skills = 15 + random() % 26;
    } else {
        shape.Level = 31 + random() % 20;
        shape.Objects = 20 + random() % 41;
        shape.Skills = 40 + random() % 51;
    }
    shape.Class = random() % size.Classes;
    shape.Race = random() % size.Races;
    shape.SkillTable = size.Skills;
    return shape;
}

uint64_t GenerateHelpFile(const std::string& path, uint32_t entries) {
    GeneratedText out(path);
    out.Printf("#HELPS\n\n");
    out.Printf(
        "-1 'GREETING'~\n.\n        Welcome to a generated world.\n\nBy what name do "
        "you wish to be known? ~\n\n");
    for (uint32_t i = 0; i < entries; ++i) {
        out.Printf("%u %s %s~\n", i % 7 == 0 ? 51u : 0u, kPlaces[i % kPlaceCount],
                   SkillName(i).c_str());
        out.Printf("Syntax: %s <target>\n\n", kPlaces[i % kPlaceCount]);
        for (uint32_t line = 0; line < 4 + i % 6; ++line)
            out.Printf("This help text tells of %s, line %u, as the builders wrote it.\n",
                       SkillName(i + line).c_str(), line + 1);
        out.Printf("\nSee also: %s, %s.\n~\n\n", SkillName(i + 1).c_str(),
                   SkillName(i + 2).c_str());
    }
    out.Printf("0 $~\n\n#$\n");
    return out.Close();
}

// System files that stay as they are: commands, socials, languages and the game's settings.
uint64_t GenerateSystemFiles(const std::string& folder) {
    uint64_t bytes = 0;
    GeneratedText commands(folder + "/commands.dat");
    for (uint32_t i = 0; i < 320; ++i)
        commands.Printf(
            "#COMMAND\nName        %s%u~\nCode        do_%s\nPosition    %u\nLevel"
            "       %u\nLog         0\nEnd\n\n",
            kPlaces[i % kPlaceCount], i, kPlaces[i % kPlaceCount], 100 + i % 9, i % 66);
    commands.Printf("#END\n");
    bytes += commands.Close();

    GeneratedText socials(folder + "/socials.dat");
    for (uint32_t i = 0; i < 250; ++i)
        socials.Printf(
            "#SOCIAL\nName        %s%u~\nCharNoArg   You %s.~\nOthersNoArg $n %ss."
            "~\nCharFound   You %s $N.~\nOthersFound $n %ss $N.~\nVictFound   $n "
            "%ss you.~\nCharAuto    You %s yourself.~\nOthersAuto  $n %ss $mself.~\n"
            "End\n\n",
            kPlaces[i % kPlaceCount], i, kPlaces[i % kPlaceCount], kPlaces[i % kPlaceCount],
            kPlaces[i % kPlaceCount], kPlaces[i % kPlaceCount], kPlaces[i % kPlaceCount],
            kPlaces[i % kPlaceCount], kPlaces[i % kPlaceCount]);
    socials.Printf("#END\n");
    bytes += socials.Close();

    GeneratedText tongues(folder + "/tongues.dat");
    for (uint32_t i = 0; i < 12; ++i) {
        tongues.Printf("#%s\n", kPlaces[i]);
        for (uint32_t j = 0; j < 40; ++j)
            tongues.Printf("'%s' '%s'\n", kPlaces[j % kPlaceCount], kPlaces[(i + j) % kPlaceCount]);
        tongues.Printf("~\n");
    }
    tongues.Printf("#end\n");
    bytes += tongues.Close();

    GeneratedText settings(folder + "/sysdata.dat");
    settings.Printf(
        "#SYSTEM\nHighplayers  214\nHighplayertime Sat Mar  4 21:02:11 2000~\n"
        "Nameresolving 1\nWaitforauth  1\nPkloot       1\nSaveflags    1048575\n"
        "Savefreq     20\nEnd\n\n#END\n");
    bytes += settings.Close();
    return bytes;
}

// What the server keeps beside the world and nothing converts: immortals' settings, clans
// and the boards' notes.
uint64_t GenerateUnreadFolders(const std::string& root, std::mt19937& random,
                               GeneratedInstallation& made) {
    uint64_t bytes = 0;
    for (const char* folder : {"/gods", "/clans", "/boards"}) MakeDirectory(root + folder);
    for (uint32_t i = 0; i < 12; ++i) {
        GeneratedText god(root + "/gods/God" + std::string(1, static_cast<char>('a' + i)));
        god.Printf(
            "Level        %u\nRoom_range   %u %u\nObj_range    %u %u\nMob_range    %u "
            "%u\nEnd\n",
            51 + i % 15, 1200 + i * 100, 1299 + i * 100, 1200 + i * 100, 1299 + i * 100,
            1200 + i * 100, 1299 + i * 100);
        bytes += god.Close();
        ++made.Files;
    }
    GeneratedText clanList(root + "/clans/clan.lst");
    for (uint32_t i = 0; i < 8; ++i) {
        const std::string name = std::string(kPlaces[i]) + ".gui";
        clanList.Printf("%s\n", name.c_str());
        GeneratedText clan(root + "/clans/" + name);
        clan.Printf(
            "#CLAN\nName         The %s Guild~\nFilename     %s~\nMotto        Ever "
            "onward~\nLeader       Aradel~\nType         %u\nMembers      %u\n"
            "Board        %u\nRecall       %u\nEnd\n\n#END\n",
            kPlaces[i], name.c_str(), i % 4, 5 + i * 3, 1400 + i, 3001 + i);
        bytes += clan.Close();
        ++made.Files;
    }
    clanList.Printf("$\n");
    bytes += clanList.Close();
    ++made.Files;

    GeneratedText boardList(root + "/boards/boards.txt");
    for (uint32_t i = 0; i < 6; ++i) {
        const std::string name = std::string(kPlaces[i + 8]) + ".brd";
        boardList.Printf(
            "Filename          %s~\nVnum              %u\nMin_read_level    1\n"
            "Min_post_level    1\nMax_posts         500\nType              0\n"
            "End\n",
            name.c_str(), 1400 + i);
        GeneratedText board(root + "/boards/" + name);
        const uint32_t notes = 20 + random() % 60;
        for (uint32_t n = 0; n < notes; ++n)
            board.Printf(
                "Sender  Aradel~\nDate    Sat Mar  4 21:02:11 2000~\nTo      all~\n"
                "Subject The %s road, note %u~\nVoting  0\nYesvotes ~\nNovotes ~\n"
                "Abstentions ~\nText\nThe %s road is open again; the bridge at %s is "
                "mended.\nMeet at the gate at dusk.\n~\n\n",
                kPlaces[n % kPlaceCount], n, kPlaces[n % kPlaceCount],
                kPlaces[(n + 3) % kPlaceCount]);
        bytes += board.Close();
        ++made.Files;
    }
    bytes += boardList.Close();
    ++made.Files;
    return bytes;
}

void Count(GeneratedInstallation& made, uint64_t bytes) {
    ++made.Files;
    made.Bytes += bytes;
    made.LargestFile = std::max(made.LargestFile, bytes);
}

}  // namespace

std::vector<uint64_t> AreaSizes(uint32_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-0.08, 0.08);
    std::vector<uint64_t> sizes;
    sizes.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const double z = NormalQuantile((i + 0.5) / count);
        const double bytes = kMedianAreaBytes * std::exp(kAreaSpread * z + jitter(random));
        sizes.push_back(std::clamp(static_cast<uint64_t>(bytes), kSmallestArea, kLargestArea));
    }
    std::shuffle(sizes.begin(), sizes.end(), random);
    return sizes;
}

GeneratedInstallation GenerateInstallation(const std::string& root, const InstallationSize& size) {
    GeneratedInstallation made;
    std::mt19937 random(size.Seed);
    MakeDirectory(root);
    for (const char* folder : {"/area", "/classes", "/races", "/player", "/system"})
        MakeDirectory(root + folder);

    // The tables first: the areas name their spells' slots, the classes and races their skills.
    Count(made, GenerateSkillTable(root + "/system/skills.dat", size.Skills));
    Count(made, GenerateSkillTable(root + "/system/herbs.dat", size.Herbs));
    const uint64_t systemFiles = GenerateSystemFiles(root + "/system");
    made.Files += 4;
    made.Bytes += systemFiles;

    GeneratedText areaList(root + "/area/area.lst");
    areaList.Printf("help.are\n");
    Count(made, GenerateHelpFile(root + "/area/help.are", 600));
    const std::vector<uint64_t> sizes = AreaSizes(size.Areas, size.Seed);
    std::vector<uint64_t> written;
    for (uint32_t i = 0; i < size.Areas; ++i) {
        AreaShape shape;
        const std::string file = AreaFileName(i);
        shape.Name = "The " + file;
        // Stock areas of the older format stand beside the game's own newer ones.
        shape.Version = random() % 10 < 3 ? 0 : 1;
        shape.ResetSeed = size.Seed * 1000 + i + 1;
        shape.FirstVnum = 1000 * (i + 1);
        // The area writer writes whole blocks of about 1.65 kB, at least as many bytes as asked
        // for: it is asked for a little less, so that the files have the sizes drawn.
        const uint64_t asked = sizes[i] * 94 / 100;
        const uint64_t bytes =
            GenerateAreaFile(root + "/area/" + file + ".are", asked, shape).Bytes;
        Count(made, bytes);
        made.AreaBytes += bytes;
        written.push_back(bytes);
        made.LargestArea = std::max(made.LargestArea, bytes);
        if (bytes >= kLargeArea) ++made.LargeAreas;
        areaList.Printf("%s.are\n", file.c_str());
    }
    areaList.Printf("$\n");
    Count(made, areaList.Close());
    std::sort(written.begin(), written.end());
    if (!written.empty()) made.MedianArea = written[written.size() / 2];

    GeneratedText classList(root + "/classes/class.lst");
    for (uint32_t i = 0; i < size.Classes; ++i) {
        const std::string name = ClassName(i);
        Count(made, GenerateClassFile(root + "/classes/" + name + ".class", i, 40 + i * 37 % 80));
        classList.Printf("%s.class\n", name.c_str());
    }
    classList.Printf("$\n");
    Count(made, classList.Close());

    GeneratedText raceList(root + "/races/race.lst");
    for (uint32_t i = 0; i < size.Races; ++i) {
        const std::string name = RaceName(i);
        Count(made, GenerateRaceFile(root + "/races/" + name + ".race", i, size.Classes));
        raceList.Printf("%s.race\n", name.c_str());
    }
    raceList.Printf("$\n");
    Count(made, raceList.Close());

    // Every letter has its folder, as the server makes them, whether a name uses it or not.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        MakeDirectory(root + "/player/" + std::string(1, letter));
    std::discrete_distribution<int> initial(std::begin(kInitialWeights), std::end(kInitialWeights));
    std::set<std::string> taken;
    for (uint32_t i = 0; i < size.Players; ++i) {
        const char letter = static_cast<char>('a' + initial(random));
        PlayerShape shape = DrawPlayerShape(random, size);
        shape.Name = PlayerNameFrom(static_cast<char>(letter - 'a' + 'A'), random, taken);
        const uint64_t bytes = GeneratePlayerFile(
            root + "/player/" + std::string(1, letter) + "/" + shape.Name, i, shape);
        Count(made, bytes);
        made.PlayerBytes += bytes;
        made.LargestPlayer = std::max(made.LargestPlayer, bytes);
    }

    made.Bytes += GenerateUnreadFolders(root, random, made);
    return made;
}
