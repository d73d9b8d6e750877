/*
 * Writes a made-up area file of about a wanted size. GenerateAreaFile turns the size into a number
 * of blocks and writes the header and then section after section, calling the record writers with
 * a vnum made of a base and the block's index. That shared index ties a block's mobile, object,
 * room and resets together across the sections. Field values are constants or are worked out from
 * the vnum by remainders, so records vary but come out the same for the same arguments.
 */
#include "bench/area_generator.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "bench/generated_text.h"

namespace {

// Plain lines of text to give descriptions and programs a realistic length.
const char* const kSentences[] = {
    "The walls are of rough grey stone, streaked with old soot.",
    "A faint draught carries the smell of wet earth and lamp oil.",
    "Worn steps lead away into the gloom, polished by many feet.",
    "Someone has scratched a crude map into the plaster here.",
    "Cobwebs hang thick between the beams, grey with dust.",
};

// The 5 is the number of entries in kSentences and must change with it. Any n is allowed: 7 gives
// the entry at index 2.
const char* Sentence(uint32_t n) {
    return kSentences[n % 5];
}

void WriteMobile(GeneratedText& out, uint32_t vnum, bool complex) {
    out.Printf("#%u\n", vnum);
    out.Printf("guard soldier mob%u~\n", vnum);
    out.Printf("a weary guard~\n");
    out.Printf("A weary guard leans on his spear here.\n~\n");
    out.Printf("%s\n%s\n%s\n~\n", Sentence(vnum), Sentence(vnum + 1), Sentence(vnum + 2));
    // The remainder is made signed before 1000 is taken off, so alignments run from -1000 to 1000;
    // unsigned arithmetic would wrap around instead. Vnum 100000 leaves 1951 and gives 951.
    out.Printf("1|64 8&2 %d %c\n", static_cast<int>(vnum % 2001) - 1000, complex ? 'C' : 'S');
    out.Printf("%u 10 -2 3d8+%u 2d4+2\n", vnum % 50 + 1, vnum % 100);
    out.Printf("%u %u\n", vnum % 1000, vnum * 3 % 100000);
    out.Printf("8 8 %u\n", vnum % 3);
    // These four lines go with the 'C' written above; a mobile marked 'S' must not have them.
    if (complex) {
        out.Printf("13 14 15 16 17 12 11\n");
        out.Printf("0 1 -1 2 -2\n");
        out.Printf("%u %u 68 160 1 1 2\n", vnum % 30, vnum % 12);
        out.Printf("2 3 0 16 0 64 1&0 2\n");
    }
    // Opens the mobile's program list. The bar that ends the list comes after the second program,
    // in the next call.
    out.Printf(
        ">greet_prog 75~\nif ispc($n)\n  say Halt, $n! State your business.\n"
        "  mpechoat $n The guard looks you over.\nendif\n~\n");
    out.Printf(">speech_prog p password~\nsay You may pass.\nmpoload %u\n~\n|\n", vnum);
}

// Every spell-carrying item type (scroll, wand, staff, potion, pill, and the one that keeps
// two spells in its last values), then a weapon, an armour and a container.
constexpr uint32_t kItemTypes[] = {2, 3, 4, 10, 26, 60, 5, 9, 15};
// Taken from the array, so a type added there joins the rotation in WriteObject by itself.
constexpr uint32_t kItemTypeCount = sizeof(kItemTypes) / sizeof(kItemTypes[0]);

// Lists the same types as the first six entries of kItemTypes. A spell type added there has to be
// added here too, or its objects are written without spells.
bool CarriesSpells(uint32_t itemType) {
    return itemType == 2 || itemType == 3 || itemType == 4 || itemType == 10 || itemType == 26 ||
           itemType == 60;
}

// Maps any number to 1 up to kGeneratedSpellSlots, so 0 never comes out as a slot.
uint32_t Slot(uint32_t n) {
    return n % kGeneratedSpellSlots + 1;
}

void WriteObject(GeneratedText& out, uint32_t vnum, int version) {
    // Consecutive vnums step through the types: 300000 leaves 3 when divided by 9, which picks
    // type 10, and 300001 picks type 26.
    const uint32_t itemType = kItemTypes[vnum % kItemTypeCount];
    out.Printf("#%u\n", vnum);
    out.Printf("sword blade steel obj%u~\n", vnum);
    out.Printf("a steel sword~\n");
    out.Printf("A steel sword lies here, its edge nicked.~\n");
    out.Printf("~\n");
    // Extra flags carry anti-class bits, which the conversion turns into class names.
    out.Printf("%u 64|1&4|%u 8193 %u\n", itemType, 1u << (11 + vnum % 5), vnum % 4);
    // Where the spells go depends on the version: version 0 has them as slot numbers among the
    // values, version 1 as names on a line of their own further down. So for version 1 this line
    // takes the plain form.
    if (version == 0 && CarriesSpells(itemType))
        out.Printf("%u %u %u %u %u %u\n", vnum % 20 + 1, Slot(vnum), Slot(vnum + 1), Slot(vnum + 2),
                   Slot(vnum + 3), Slot(vnum + 4));
    else
        out.Printf("%u 3 8 %u 0 0\n", vnum % 20, vnum % 11);
    out.Printf("%u %u\n", vnum % 40 + 1, vnum * 7 % 10000);
    if (version == 1 && CarriesSpells(itemType)) out.Printf("'cure light' 'armor' 'bless'\n");
    // Signed before the subtraction, for modifiers from -2 to 2.
    out.Printf("A\n18 %d\n", static_cast<int>(vnum % 5) - 2);
    out.Printf("A\n19 1\n");
    out.Printf("E\nsword blade~\n%s\n%s\n~\n", Sentence(vnum), Sentence(vnum + 3));
    out.Printf(">wear_prog 100~\nmpechoat $n The blade hums as you grip it.\n~\n|\n");
}

void WriteRoom(GeneratedText& out, uint32_t vnum, uint32_t first, uint32_t last) {
    out.Printf("#%u\n", vnum);
    out.Printf("A Dim Corridor~\n");
    out.Printf("%s\n%s\n%s\n%s\n~\n", Sentence(vnum), Sentence(vnum + 1), Sentence(vnum + 2),
               Sentence(vnum + 4));
    out.Printf("0 %u %u 0 0 0\n", vnum % 16, vnum % 14);
    // The rooms form a ring: the last one's north exit leads to the first, and the first one's
    // south exit to the last. With rooms 500000 to 500002, north of 500002 is 500000. A single
    // room leads to itself both ways.
    const uint32_t north = vnum < last ? vnum + 1 : first;
    const uint32_t south = vnum > first ? vnum - 1 : last;
    out.Printf("D0\nThe corridor runs on to the north.\n~\n~\n0 -1 %u 0\n", north);
    out.Printf("D2\nThe corridor runs on to the south.\n~\ndoor wooden~\n1 -1 %u 0\n", south);
    out.Printf("E\nplaster map~\n%s\n~\n", Sentence(vnum + 3));
    out.Printf(">entry_prog 50~\nmpecho A draught stirs the dust.\n~\n|\n");
    out.Printf("S\n");
}

// Thirteen resets for one room: a mobile with its gear, every form of the door and trap
// resets, and the rest, as a builder would write them.
void WriteRoomResets(GeneratedText& out, uint32_t mobile, uint32_t object, uint32_t room) {
    // The order matters: the E and G lines name an object but no mobile, so they have to come
    // after the M line whose mobile gets the gear.
    out.Printf("M 0 %u 1 %u\nE 1 %u 0 16\nG 1 %u 0\nB 0 %u 2 0\nO 0 %u 1 %u\n", mobile, room,
               object, object, object, object, room);
    out.Printf("P 1 %u 1 %u\nB 0 %u 1 0\nD 0 %u 3 1\nT 0 1 2 %u\nT 2 1 2 3\n", object, object,
               object, room, room);
    out.Printf("H 0 %u 0 0\nB 0 %u 3 0\nR 0 %u 4\n", object, room, room);
}

// Has to equal the number of lines WriteRoomResets writes, 5 + 5 + 3 over its three calls, as the
// reset total is added up from this and not counted from the text.
constexpr uint32_t kResetsPerRoom = 13;

}  // namespace

// The size is a target met by estimate: 16777216 bytes give 16777216 / 1550 + 1 = 10825 blocks.
// The added 1 means that even 0 bytes yield one block, which the last room's vnum, base + blocks -
// 1, relies on.
GeneratedAreaCounts GenerateAreaFile(const std::string& path, uint64_t minimumBytes,
                                     const AreaShape& shape) {
    // One block is a mobile, an object, a room and its resets, about 1.6 kB; the vnums of each
    // kind run on from their first one so that every reset and exit names something that exists.
    const uint32_t blocks = static_cast<uint32_t>(minimumBytes / 1550 + 1);
    // A first vnum of 0 asks for the default bases, which keep the three kinds in separate ranges.
    // Any other value starts all three kinds at that same number.
    const bool ownRange = shape.FirstVnum != 0;
    const uint32_t mobileBase = ownRange ? shape.FirstVnum : 100000;
    const uint32_t objectBase = ownRange ? shape.FirstVnum : 300000;
    const uint32_t roomBase = ownRange ? shape.FirstVnum : 500000;

    GeneratedText out(path);
    out.Printf("#AREA   %s~\n", shape.Name.c_str());
    // Version 0 is expressed by leaving the line out.
    if (shape.Version != 0) out.Printf("#VERSION %d\n", shape.Version);
    out.Printf("#AUTHOR Generator~\n");
    out.Printf("#RANGES\n1 50 0 65\n$\n#FLAGS\n0 15\n#ECONOMY 0 500000\n");
    out.Printf("#RESETMSG The torches flicker.~\n#CLIMATE 2 2 2\n");

    GeneratedAreaCounts counts;
    out.Printf("#MOBILES\n");
    // Mobiles alternate between the simple and the complex form, beginning with a simple one.
    for (uint32_t i = 0; i < blocks; ++i) WriteMobile(out, mobileBase + i, i % 2 == 1);
    out.Printf("#0\n#OBJECTS\n");
    for (uint32_t i = 0; i < blocks; ++i) WriteObject(out, objectBase + i, shape.Version);
    out.Printf("#0\n#ROOMS\n");
    for (uint32_t i = 0; i < blocks; ++i)
        WriteRoom(out, roomBase + i, roomBase, roomBase + blocks - 1);

    // Only the resets follow this order; records in the other sections stay in vnum order.
    std::vector<uint32_t> order(blocks);
    std::iota(order.begin(), order.end(), 0u);
    // Seed 0 keeps the resets in room order. Any other seed mixes the blocks, in the same way on
    // each run with the same standard library, but a block's thirteen resets stay together.
    if (shape.ResetSeed != 0)
        std::shuffle(order.begin(), order.end(), std::mt19937(shape.ResetSeed));
    out.Printf("#0\n#RESETS\n* one guard and his gear per room\n");
    for (uint32_t i : order) {
        WriteRoomResets(out, mobileBase + i, objectBase + i, roomBase + i);
        counts.Resets += kResetsPerRoom;
    }
    out.Printf("S\n#SHOPS\n");
    // Every hundredth mobile keeps a shop, beginning with the first, so there is at least one:
    // 10825 blocks give 109 shops.
    for (uint32_t i = 0; i < blocks; i += 100)
        out.Printf(" %u 5 9 0 0 0 120 80 0 23    ; guard shop\n", mobileBase + i);
    out.Printf("0\n#REPAIRS\n");
    for (uint32_t i = 0; i < blocks; i += 100)
        out.Printf(" %u 5 9 0 100 1 0 23 ; smith\n", mobileBase + i);
    out.Printf("0\n#SPECIALS\n* guards that fight\n");
    for (uint32_t i = 0; i < blocks; i += 10) out.Printf("M %u spec_guard\n", mobileBase + i);
    out.Printf("S\n#$\n");

    // One of each kind was written per block. Shops, repairs and specials are not part of the
    // counts.
    counts.Mobiles = counts.Objects = counts.Rooms = blocks;
    counts.Bytes = out.Bytes();
    out.Close();
    return counts;
}
