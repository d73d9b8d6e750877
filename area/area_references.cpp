#include "area/area_references.h"

#include <algorithm>
#include <iterator>

#include "core/text_format.h"

namespace {

using Kind = AreaReference::Kind;

// What each reset letter names, as the resets are placed and carried out: the mobile and the
// room of "M"; the object and the room of "O"; the object of "G", "E" and "H" and the object
// and its container of "P"; the room of "D", "R", of a room trap ("T" without the value 2 bit)
// and of the door and room forms of "B", and the object of its object form. "H" and "P" with
// a vnum of 0 or below take the last object instead. An object trap, the mobile form of "B"
// and its forms above 3 name nothing by vnum.
// refer(kind, vnum, line, text) takes each reference, its text made only when it is kept.
template <typename Refer>
void AddResetReferences(const CResetData& reset, Refer&& refer) {
    auto add = [&](Kind kind, const char* format, int32_t vnum) {
        refer(kind, vnum, reset.LineNumber,
              [&] { return FormatText(format, reset.Command, static_cast<int>(vnum)); });
    };
    const char* mobile = "reset '%c' names mobile %d";
    const char* object = "reset '%c' names object %d";
    const char* room = "reset '%c' names room %d";
    switch (reset.Command) {
        case 'M':
            add(Kind::Mobile, mobile, reset.Argument1);
            add(Kind::Room, room, reset.Argument3);
            break;
        case 'O':
            add(Kind::Object, object, reset.Argument1);
            add(Kind::Room, room, reset.Argument3);
            break;
        case 'G':
        case 'E':
            add(Kind::Object, object, reset.Argument1);
            break;
        case 'H':
            if (reset.Argument1 > 0) add(Kind::Object, object, reset.Argument1);
            break;
        case 'P':
            add(Kind::Object, object, reset.Argument1);
            if (reset.Argument3 > 0)
                add(Kind::Object, "reset '%c' names container object %d", reset.Argument3);
            break;
        case 'D':
        case 'R':
            add(Kind::Room, room, reset.Argument1);
            break;
        case 'T':
            if ((reset.Extra & 2) == 0) add(Kind::Room, room, reset.Argument3);
            break;
        case 'B':
            switch (reset.Argument2 & 255) {
                case 0:
                case 3:
                    add(Kind::Room, room, reset.Argument1);
                    break;
                case 1:
                    add(Kind::Object, object, reset.Argument1);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void AreaReferenceIndex::Add(const std::string& path, const CAreaDataV2& area) {
    for (const CMobileData& mobile : area.Mobiles) m_mobiles.insert(mobile.Vnum);
    for (const CAreaObjData& object : area.Objects) m_objects.insert(object.Vnum);
    for (const CRoomData& room : area.Rooms) m_rooms.insert(room.Vnum);

    // A reference the areas taken in already define can never dangle: only the others are
    // kept, with their texts (most references of an area name its own records).
    auto refer = [&](Kind kind, int32_t vnum, uint32_t line, auto&& makeText) {
        if (!Defines(kind, vnum)) m_references.push_back({kind, vnum, path, line, makeText()});
    };
    auto formatted = [&](const char* format, auto... values) {
        return [format, values...] { return FormatText(format, static_cast<int>(values)...); };
    };
    for (const CResetData& reset : area.Resets) AddResetReferences(reset, refer);
    // An exit to vnum 0 or below leads nowhere by design (a blocked or one-way passage).
    for (const CRoomData& room : area.Rooms) {
        for (const CExitData& exit : room.Exits) {
            if (exit.DestinationVnum <= 0) continue;
            refer(Kind::Room, exit.DestinationVnum, exit.LineNumber,
                  formatted("exit %d of room %d leads to room %d", exit.Direction, room.Vnum,
                            exit.DestinationVnum));
        }
    }
    for (const CShopData& shop : area.Shops)
        refer(Kind::Mobile, shop.KeeperVnum, shop.LineNumber,
              formatted("shop names keeper mobile %d", shop.KeeperVnum));
    for (const CRepairData& repair : area.Repairs)
        refer(Kind::Mobile, repair.KeeperVnum, repair.LineNumber,
              formatted("repair shop names keeper mobile %d", repair.KeeperVnum));
    for (const CSpecialData& special : area.Specials) {
        refer(Kind::Mobile, special.MobileVnum, special.LineNumber, [&] {
            return "special " + std::string(special.FunctionName) + " names mobile " +
                   std::to_string(special.MobileVnum);
        });
    }
}

bool AreaReferenceIndex::Defines(Kind kind, int32_t vnum) const {
    switch (kind) {
        case Kind::Mobile:
            return m_mobiles.count(vnum) != 0;
        case Kind::Object:
            return m_objects.count(vnum) != 0;
        case Kind::Room:
            return m_rooms.count(vnum) != 0;
    }
    return false;
}

void AreaReferenceIndex::Merge(AreaReferenceIndex&& other) {
    m_mobiles.merge(other.m_mobiles);
    m_objects.merge(other.m_objects);
    m_rooms.merge(other.m_rooms);
    m_references.insert(m_references.end(), std::make_move_iterator(other.m_references.begin()),
                        std::make_move_iterator(other.m_references.end()));
}

std::vector<RunFinding> AreaReferenceIndex::FindDangling() const {
    std::vector<const AreaReference*> found;
    for (const AreaReference& reference : m_references)
        if (!Defines(reference.kind, reference.vnum)) found.push_back(&reference);
    // The references of one file were added section by section; its listing goes by line.
    auto byLine = [](const AreaReference* a, const AreaReference* b) { return a->line < b->line; };
    for (std::size_t start = 0; start < found.size();) {
        std::size_t end = start + 1;
        while (end < found.size() && found[end]->file == found[start]->file) ++end;
        std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(start),
                         found.begin() + static_cast<std::ptrdiff_t>(end), byLine);
        start = end;
    }

    std::vector<RunFinding> dangling;
    dangling.reserve(found.size());
    for (const AreaReference* reference : found) {
        dangling.push_back({reference->file, reference->line,
                            reference->file + ":" + std::to_string(reference->line) + ": " +
                                reference->what + ", which no area of this run defines"});
    }
    return dangling;
}
