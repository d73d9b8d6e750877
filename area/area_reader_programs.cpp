/*
 * Reads the program blocks of mobiles, objects and rooms and translates program type names into
 * codes. ReadProgramBlock appends one record for each ">" line to the owner's list and marks its
 * code in the owner's type bits, until a "|" line closes the block. The format is the same for
 * each kind of owner; the kind only selects, through MessagesOf, the texts and the code with which
 * Fail raises a fault.
 */
#include "area/area_reader.h"
#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

namespace {

struct ProgramType {
    std::string_view Name;
    // From 0 up this is a bit number in the owner's ProgramTypes; a negative code must never get
    // that far.
    int32_t Code;
};

// Some names share a code: "fight_prog" and "rfight_prog" both give 3. The code alone cannot tell
// them apart, but the record's TypeName keeps the name as written.
constexpr ProgramType kProgramTypes[] = {
    {"in_file_prog", -2},  {"act_prog", 0},     {"speech_prog", 1},  {"rand_prog", 2},
    {"fight_prog", 3},     {"rfight_prog", 3},  {"death_prog", 4},   {"rdeath_prog", 4},
    {"hitprcnt_prog", 5},  {"entry_prog", 6},   {"enter_prog", 6},   {"greet_prog", 7},
    {"all_greet_prog", 8}, {"give_prog", 9},    {"bribe_prog", 10},  {"hour_prog", 11},
    {"time_prog", 12},     {"wear_prog", 13},   {"remove_prog", 14}, {"sac_prog", 15},
    {"look_prog", 16},     {"exa_prog", 17},    {"zap_prog", 18},    {"get_prog", 19},
    {"drop_prog", 20},     {"damage_prog", 21}, {"repair_prog", 22}, {"randiw_prog", 23},
    {"speechiw_prog", 24}, {"pull_prog", 25},   {"push_prog", 26},   {"sleep_prog", 27},
    {"rest_prog", 28},     {"leave_prog", 29},  {"script_prog", 30}, {"use_prog", 31},
};

// What a fault in an owner's program block says, and the code it raises.
struct OwnerMessages {
    const char* BadChar;
    const char* BadType;
    const char* FileProgram;
    const char* BadEnd;
    uint32_t Code;
};

// The tables are static, so the returned reference stays valid after the call.
const OwnerMessages& MessagesOf(ProgramOwnerKind kind) {
    static const OwnerMessages mobile{"LoadMobiles: vnum %d MUDPROG char",
                                      "LoadMobiles: vnum %d MUDPROG type.",
                                      "Error: Mobile %d. Vantrel does not handle file Mob Progs.",
                                      "LoadMobiles: vnum %d bad MUDPROG.", 115};
    static const OwnerMessages object{
        "LoadObjects: vnum %d OBJPROG char", "LoadObjects: vnum %d OBJPROG type.",
        "Error: Object %d. Vantrel does not handle file Object Progs.",
        "LoadObjects: vnum %d bad OBJPROG.", 116};
    static const OwnerMessages room{"Error: Room %d ROOMPROG char", "Error: Room %d ROOMPROG type.",
                                    "Error: Room %d Vantrel does not handle file Room Progs.",
                                    "Error: Room %d bad ROOMPROG.", 117};
    switch (kind) {
        case ProgramOwnerKind::Mobile:
            return mobile;
        case ProgramOwnerKind::Object:
            return object;
        case ProgramOwnerKind::Room:
            // Rooms leave the switch to reach the return below, which gives the function a result
            // on every path.
            break;
    }
    return room;
}

// ReadProgramBlock relies on this not returning: its checks have no return of their own and would
// otherwise run on with a bad line or code.
[[noreturn]] void Fail(const ProgramOwner& owner, const char* format, uint32_t code) {
    // The formats are the fixed texts above, each taking the owner's vnum once.
    theMessages.PushFormat(format, owner.Vnum);
    ThrowGralmException(code);
}

}  // namespace

int32_t ProgramTypeCode(std::string_view name) {
    for (const ProgramType& type : kProgramTypes)
        if (type.Name == name) return type.Code;
    // Cannot be mistaken for an entry, since the table holds only -2 and the codes 0 to 31.
    return -1;
}

void ReadProgramBlock(const ProgramOwner& owner, const char* firstLine, TextReader& file,
                      uint32_t& lineCount) {
    const OwnerMessages& messages = MessagesOf(owner.Kind);
    // LoadMobiles and LoadObjects call only after seeing ">"; the check holds any other caller to
    // the same rule.
    if (*firstLine != '>') Fail(owner, messages.BadChar, messages.Code);

    // Taken from the list itself, so the texts share the memory resource of the programs they
    // belong to.
    std::pmr::memory_resource* const arena = owner.Programs.get_allocator().resource();
    const char* cursor = firstLine + 1;
    for (;;) {
        // Added before its type is checked. A bad type leaves it in the list, but the fault gives
        // up the whole area anyway.
        CProgramData& program = owner.Programs.emplace_back();
        program.TypeName = file.ParseWord(cursor);
        program.TypeCode = ProgramTypeCode(program.TypeName);
        // Both refusals must come before SetBit, as -1 and -2 are not bit numbers. A "greet_prog",
        // by contrast, gets code 7 and sets bit 7.
        if (program.TypeCode == -2) Fail(owner, messages.FileProgram, messages.Code);
        if (program.TypeCode == -1) Fail(owner, messages.BadType, messages.Code);
        owner.ProgramTypes.SetBit(program.TypeCode);

        // The arguments begin on the ">" line, where ParseWord left the cursor; the body begins on
        // the next line.
        program.Arguments = file.ParseString(cursor, lineCount, arena);
        program.Body = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);

        const char* next = file.ReadLine(lineCount, true);
        // One "|" closes the whole block, not each program, and is consumed here, so the caller
        // goes on with the line after it.
        if (*next == '|') return;
        if (*next != '>') Fail(owner, messages.BadEnd, messages.Code);
        cursor = next + 1;
    }
}
