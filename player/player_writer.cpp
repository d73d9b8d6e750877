/*
 * Puts a converted character out as the text of a new player file, one "key value" line at a time.
 * WriteV2PlayerFile opens an output file under the character's name, lets CCharacterV2::Write fill
 * it, and reports the path once the commit has succeeded. The character section comes first, then
 * each carried object through CObjData::Write, then the closing "#End". Many lines are left out
 * when their field holds the value taken as its default, while others are written whatever they
 * hold. Most free text ends in "~", so that it can contain spaces.
 */
#include "player/player_writer.h"

#include "core/messages.h"
#include "core/name_tables.h"
#include "core/output_file.h"

namespace {

constexpr int kFormatVersion = 1000;

// An index outside the table falls back to entry 1, not to entry 0, so -1 and kLanguageCount both
// give LanguageNames[1]. Entry 0 is given only when the index really is 0.
const char* SpokenLanguageName(int32_t index) {
    if (index < 0 || index >= kLanguageCount) return LanguageNames[1];
    return LanguageNames[index];
}

// Narrowed to int because the lines that use it print with %d; the count must therefore fit in an
// int.
int Seconds(const CTimeValue& time) {
    return static_cast<int>(time.ToSeconds());
}

}  // namespace

// The defaults that suppress a line differ by field: mostly 0 or empty, but -1 for WearLoc and 1
// for Weight. A WearLoc of 0 or a Weight of 0 therefore does get its line. Vnum is written in
// every case.
void CObjData::Write(OutputFile& out) const {
    out.Print<"#OBJECT\n">();
    if (Nest != 0) out.Print<"Nest         %d\n">(Nest);
    // Counts of 0 and 1 both leave the line out, so the two cannot be told apart in the file.
    if (Count > 1) out.Print<"Count        %d\n">(Count);
    if (!Name.empty()) out.Print<"Name         %s~\n">(Name);
    if (!ShortDescr.empty()) out.Print<"ShortDescr   %s~\n">(ShortDescr);
    if (!Description.empty()) out.Print<"Description  %s~\n">(Description);
    if (!ActionDesc.empty()) out.Print<"ActionDesc   %s~\n">(ActionDesc);
    out.Print<"Vnum         %d\n">(Vnum);
    if (Room != 0) out.Print<"Room         %d\n">(Room);
    // Takes the set filled by the conversion, not the ExtraFlags word as read; an object that
    // skipped the conversion would lose its flags here.
    if (ExtraFlagSet != CBitVector()) out.Print<"ExtraFlags   %s\n">(ExtraFlagSet.ToString());
    if (WearFlags != 0) out.Print<"WearFlags    %d\n">(WearFlags);
    for (const std::pmr::string& className : AntiClassList)
        out.Print<"AntiClass    %s~\n">(className);
    if (WearLoc != -1) out.Print<"WearLoc      %d\n">(WearLoc);
    if (ItemType != 0) out.Print<"ItemType     %d\n">(ItemType);
    if (Weight != 1) out.Print<"Weight       %d\n">(Weight);
    if (Level != 0) out.Print<"Level        %d\n">(Level);
    if (Timer != 0) out.Print<"Timer        %d\n">(Timer);
    if (Cost != 0) out.Print<"Cost         %d\n">(Cost);
    // The six values are told apart by place alone, so one that is not zero brings out all of
    // them: a lone 5 in Values[2] gives "0 0 5 0 0 0".
    if (Values[0] || Values[1] || Values[2] || Values[3] || Values[4] || Values[5])
        out.Print<"Values       %d %d %d %d %d %d\n">(Values[0], Values[1], Values[2], Values[3],
                                                      Values[4], Values[5]);
    for (const CPlayerSkill& spell : SpellList)
        out.Print<"Spell %d      '%s'\n">(spell.Value, spell.Name);
    // An affect with a name is written by that name, one without by its type number, and the key
    // tells the two forms apart. BitVector must already be a bit number, not a mask: 7 gives
    // "sanctuary", whereas the mask 128 for the same bit lies outside the table and would give
    // "none".
    for (const CAffectData& affect : AffectList) {
        if (!affect.Name.empty())
            out.Print<"AffectData   '%s' %d %d %d '%s'\n">(affect.Name, affect.Duration,
                                                           affect.Modifier, affect.Location,
                                                           GetAffectName(affect.BitVector));
        else
            out.Print<"Affect       %d %d %d %d '%s'\n">(affect.Type, affect.Duration,
                                                         affect.Modifier, affect.Location,
                                                         GetAffectName(affect.BitVector));
    }
    // Keyword and description share one line, each closed by its own "~", which marks where the
    // first stops.
    for (const CExtraDescData& extra : ExtraDescrList)
        out.Print<"ExtraDescr   %s~ %s~\n">(extra.Keyword, extra.Description);
    out.Print<"End\n\n">();
}

// Level alone decides what depends on rank: from kImmortalLevel up the builder lines are written
// and the tongues left out, below it the reverse.
void CCharacterV2::Write(OutputFile& out) const {
    const CPlayerDataV2& pd = PlayerData;
    const bool immortal = Level >= kImmortalLevel;

    out.Print<"#%s\n">("PLAYER");
    out.Print<"Version     %d           Kestrune V2\n\n">(kFormatVersion);
    out.Print<"Name         %s~\n">(Name);
    if (!ShortDescr.empty()) out.Print<"ShortDescr   %s~\n">(ShortDescr);
    if (!LongDescr.empty()) out.Print<"LongDescr    %s~\n">(LongDescr);
    if (!Description.empty()) out.Print<"Description  %s~\n">(Description);
    out.Print<"Sex          %d\n">(Sex);
    // Class and Race are written even when empty, as when the old index named none; the line then
    // holds just the "~".
    out.Print<"Class        %s~\n">(Class);
    out.Print<"Race         %s~\n">(Race);
    out.Print<"Level        %d\n">(Level);
    out.Print<"Speaking     '%s'\n">(SpokenLanguageName(Speaking));
    out.Print<"Played       %d\n">(Played);
    out.Print<"Room         %d\n">(Room);
    out.Print<"HpManaMove   %d %d %d %d %d %d\n">(HpManaMove[0], HpManaMove[1], HpManaMove[2],
                                                  HpManaMove[3], HpManaMove[4], HpManaMove[5]);
    out.Print<"Gold         %d\n">(Gold);
    out.Print<"Exp          %d\n">(Exp);
    out.Print<"Height       %d\n">(Height);
    out.Print<"Weight       %d\n">(Weight);
    // Each of these sets is compared with a newly made one, so a set without bits gives no line.
    if (Act != CBitVector()) out.Print<"Act          %s\n">(Act.ToString());
    if (AffectedBy != CBitVector()) out.Print<"AffectedBy   %s\n">(AffectedBy.ToString());
    if (NoAffectedBy != CBitVector()) out.Print<"NoAffectedBy   %s\n">(NoAffectedBy.ToString());
    out.Print<"Position     %d\n">(Position);
    out.Print<"Style        %d\n">(Style);
    out.Print<"Practice     %d\n">(Practice);
    out.Print<"SavingThrows %d %d %d %d %d\n">(SavingThrows[0], SavingThrows[1], SavingThrows[2],
                                               SavingThrows[3], SavingThrows[4]);
    out.Print<"Alignment    %d\n">(Alignment);
    out.Print<"Hitroll      %d\n">(Hitroll);
    out.Print<"Damroll      %d\n">(Damroll);
    out.Print<"Armor        %d\n">(Armor);
    if (Wimpy != 0) out.Print<"Wimpy        %d\n">(Wimpy);
    if (Deaf != 0) out.Print<"Deaf         %d\n">(Deaf);
    if (Resistant != 0) out.Print<"Resistant    %d\n">(Resistant);
    if (NoResistant != 0) out.Print<"NoResistant  %d\n">(NoResistant);
    if (Immune != 0) out.Print<"Immune       %d\n">(Immune);
    if (NoImmune != 0) out.Print<"NoImmune     %d\n">(NoImmune);
    if (Susceptible != 0) out.Print<"Susceptible  %d\n">(Susceptible);
    if (NoSusceptible != 0) out.Print<"NoSusceptible %d\n">(NoSusceptible);
    if (Mentalstate != 0) out.Print<"Mentalstate  %d\n">(Mentalstate);
    out.Print<"Password     %s~\n">(pd.Password);
    if (!pd.Rank.empty()) out.Print<"Rank         %s~\n">(pd.Rank);
    if (!pd.Bestowments.empty()) out.Print<"Bestowments  %s~\n">(pd.Bestowments);
    out.Print<"Title        %s~\n">(pd.Title);
    out.Print<"Favor\t       %d\n">(pd.Favor);
    if (pd.Glory != 0) out.Print<"Glory        %d\n">(pd.Glory);
    if (pd.MGlory != 0) out.Print<"MGlory       %d\n">(pd.MGlory);
    if (!pd.Homepage.empty()) out.Print<"Homepage     %s~\n">(pd.Homepage);
    // %ld expects a long, which need not be as wide as int32_t, so the cast has to stay with this
    // format. The same holds for the other Printf lines.
    if (pd.IMC != 0) out.Printf("IMC          %ld\n", static_cast<long>(pd.IMC));
    if (pd.IMCAllow != 0) out.Printf("IMCAllow     %ld\n", static_cast<long>(pd.IMCAllow));
    if (pd.IMCDeny != 0) out.Printf("IMCDeny      %ld\n", static_cast<long>(pd.IMCDeny));
    out.Print<"ICEListen %s~\n">(pd.ICEListen);
    if (!pd.Bio.empty()) out.Print<"Bio          %s~\n">(pd.Bio);
    if (!pd.AuthedBy.empty()) out.Print<"AuthedBy     %s~\n">(pd.AuthedBy);
    if (pd.Minsnoop != 0) out.Print<"Minsnoop     %d\n">(pd.Minsnoop);
    if (!pd.Prompt.empty()) out.Print<"Prompt       %s~\n">(pd.Prompt);
    if (!pd.FPrompt.empty()) out.Print<"FPrompt\t   %s~\n">(pd.FPrompt);
    if (pd.Pagerlen != 0) out.Print<"Pagerlen     %d\n">(pd.Pagerlen);
    // For a mortal all of these are dropped, even when set: a character of level 50 with a Trust
    // of 51 gets no Trust line.
    if (immortal) {
        if (!pd.Bamfin.empty()) out.Print<"Bamfin       %s~\n">(pd.Bamfin);
        if (!pd.Bamfout.empty()) out.Print<"Bamfout      %s~\n">(pd.Bamfout);
        if (Trust != 0) out.Print<"Trust        %d\n">(Trust);
        if (pd.Restore_time.IsSet()) out.Print<"Restore_time %d\n">(Seconds(pd.Restore_time));
        out.Print<"WizInvis     %d\n">(pd.WizInvis);
        // A range counts only when both ends are set; 0 and 100 together give no line. The object
        // and mobile ranges follow the same rule.
        if (pd.RoomRange[0] != 0 && pd.RoomRange[1] != 0)
            out.Print<"RoomRange    %d %d\n">(pd.RoomRange[0], pd.RoomRange[1]);
        if (pd.ObjRange[0] != 0 && pd.ObjRange[1] != 0)
            out.Print<"ObjRange     %d %d\n">(pd.ObjRange[0], pd.ObjRange[1]);
        if (pd.MobRange[0] != 0 && pd.MobRange[1] != 0)
            out.Print<"MobRange     %d %d\n">(pd.MobRange[0], pd.MobRange[1]);
    }
    if (!pd.Council.empty()) out.Print<"Council      %s~\n">(pd.Council);
    if (!pd.Deity.empty()) out.Print<"Deity\t     %s~\n">(pd.Deity);
    if (!pd.Clan.empty()) out.Print<"Clan         %s~\n">(pd.Clan);
    out.Print<"Flags        %d\n">(pd.Flags);
    // HelledBy has no line of its own: it goes out only behind a time that is set, and an empty
    // name leaves a bare "~" there.
    if (pd.Helled.IsSet()) out.Print<"Helled       %d %s~\n">(Seconds(pd.Helled), pd.HelledBy);
    if (pd.PKills != 0) out.Print<"PKills       %d\n">(pd.PKills);
    if (pd.PDeaths != 0) out.Print<"PDeaths      %d\n">(pd.PDeaths);
    // The type, not the count, says that a timer exists, so a timer that stands at 0 is still
    // written.
    if (PkTimer.Type == kPkTimerSet) out.Print<"PTimer       %d\n">(PkTimer.Count);
    out.Print<"MKills       %d\n">(pd.MKills);
    out.Print<"MDeaths      %d\n">(pd.MDeaths);
    if (pd.IllegalPK != 0) out.Print<"IllegalPK    %d\n">(pd.IllegalPK);
    out.Print<"AttrPerm     %d %d %d %d %d %d %d\n">(
        AttrPerm[0], AttrPerm[1], AttrPerm[2], AttrPerm[3], AttrPerm[4], AttrPerm[5], AttrPerm[6]);
    out.Print<"AttrMod      %d %d %d %d %d %d %d\n">(AttrMod[0], AttrMod[1], AttrMod[2], AttrMod[3],
                                                     AttrMod[4], AttrMod[5], AttrMod[6]);
    if (pd.Outcast_time != 0) out.Printf("Outcast_time %ld\n", static_cast<long>(pd.Outcast_time));
    out.Print<"Condition    %d %d %d %d\n">(pd.Condition[0], pd.Condition[1], pd.Condition[2],
                                            pd.Condition[3]);
    // Site is the one text of the section written with neither "~" nor quotes, so it runs to the
    // end of its line. An empty one is replaced by the fixed text below.
    if (!Site.empty())
        out.Print<"Site         %s\n">(Site);
    else
        out.Print<"Site         (Link-Dead)\n">();
    for (const CPlayerSkill& skill : SkillList)
        out.Print<"Skill        %d '%s'\n">(skill.Value, skill.Name);
    for (const CPlayerSkill& spell : SpellList)
        out.Print<"Spell        %d '%s'\n">(spell.Value, spell.Name);
    for (const CPlayerSkill& weapon : WeaponList)
        out.Print<"Weapon       %d '%s'\n">(weapon.Value, weapon.Name);
    // An immortal's tongues stay in the record and are merely not written.
    if (!immortal) {
        for (const CPlayerSkill& tongue : TongueList)
            out.Print<"Tongue       %d '%s'\n">(tongue.Value, tongue.Name);
    }
    // The same two forms as for an object's affects, except that the numbers are padded to three
    // places: 5 is written as two spaces and a 5.
    for (const CAffectData& affect : AffectList) {
        if (affect.Name.empty())
            out.Print<"Affect       %3d %3d %3d %3d '%s'\n">(affect.Type, affect.Duration,
                                                             affect.Modifier, affect.Location,
                                                             GetAffectName(affect.BitVector));
        else
            out.Print<"AffectData   '%s' %3d %3d %3d '%s'\n">(affect.Name, affect.Duration,
                                                              affect.Modifier, affect.Location,
                                                              GetAffectName(affect.BitVector));
    }
    // Entries must be packed from the front: with vnums 3001, 0, 3005 only 3001 is written. A full
    // array ends the loop after kMaxKilled entries.
    for (const CKilledEntry& killed : pd.Killed) {
        if (killed.Vnum == 0) break;  // the list ends at its first free entry
        out.Print<"Killed       %d %d\n">(killed.Vnum, killed.Count);
    }
    // Closes the character section before the objects start, as each object brings its own
    // "#OBJECT" and "End".
    out.Print<"End\n\n">();

    // The order of the list must be kept: nesting is expressed only by each object's Nest and its
    // place among the others, so sorting would move contents into other containers.
    for (const CObjData& obj : ObjectList) obj.Write(out);
    out.Print<"#End\n">();
}

// The character is taken over and released on return, whether or not the write succeeded, so a
// caller that needs anything from it must take it beforehand.
std::optional<std::string> WriteV2PlayerFile(const OutputFolder& folder,
                                             std::unique_ptr<CCharacterV2> character) {
    if (!character) return std::nullopt;
    OutputFile out;
    // The name lives in the arena as a std::pmr string, a type of its own, hence the explicit copy
    // into an ordinary string.
    if (!out.Open(folder, std::string(character->Name), ".dat")) return std::nullopt;
    character->Write(out);
    // Nothing is announced before the commit succeeds, so the "Created" message and the returned
    // path both stand for a complete file.
    if (!out.Commit()) return std::nullopt;
    theMessages.PushFormat("Player File for %s Created:", character->Name.c_str());
    theMessages.Push(out.Path());
    return out.Path();
}
