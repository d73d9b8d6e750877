#include "area/area_split_reader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>
#include <thread>

#include "area/area_reader_sections.h"
#include "core/messages.h"
#include "core/text_reader.h"

namespace {

// Whether a line (its leading blanks passed over) opens a section that only adds records to
// the area's lists.
bool OpensListSection(const char* line) {
    static constexpr std::string_view kSections[] = {"#MOBILES", "#OBJECTS", "#ROOMS",   "#RESETS",
                                                     "#SHOPS",   "#REPAIRS", "#SPECIALS"};
    for (std::string_view section : kSections) {
        const std::size_t length = section.size();
        if (std::strncmp(line, section.data(), length) == 0 &&
            (line[length] == '\0' || IsBlank(line[length])))
            return true;
    }
    return false;
}

// What the second half read, and from where.
struct SecondHalf {
    SecondHalf(const std::string& name, int32_t version) : area(name, version) {}

    TextReader file;
    CAreaDataV2 area;
    CMessageStack messages;
    bool began = false;           // found where to begin, and read from there
    uint32_t startLineCount = 0;  // the line count it began with
    uint32_t lineCount = 0;       // and the one it ended with
    bool loaded = false;
    bool setAreaFields = false;
    bool faulted = false;  // something other than a section gave up (out of memory, say)
};

// Announces where the second half begins, or that it does not: the first half may be waiting
// for it. Without an announcement by the end of the search, that there is no second half.
class StopAnnouncement {
  public:
    explicit StopAnnouncement(std::atomic<uint64_t>& stopAt) : m_stopAt(stopAt) {}
    ~StopAnnouncement() {
        if (!m_made) Make(SectionWalk::kNoStop);
    }
    void Make(uint64_t stopAt) {
        m_made = true;
        m_stopAt.store(stopAt);
        m_stopAt.notify_all();
    }

  private:
    std::atomic<uint64_t>& m_stopAt;
    bool m_made = false;
};

// Finds where the second half begins, announces it, and reads the second half, its messages
// kept apart. `middle` is where the search begins.
void ReadSecondHalf(SecondHalf& half, const std::string& path, uint64_t middle,
                    std::atomic<uint64_t>& stopAt) {
    MessageDiversion diversion(half.messages);
    StopAnnouncement announcement(stopAt);
    TextReader& file = half.file;
    if (!file.Open(path) || middle >= file.FileSize()) return;
    file.Seek(middle);

    // The line the middle falls into is passed over, then lines are read until one opens a list
    // section. The place before it, before any empty lines too, is where a reader stands after
    // reading the section before.
    uint32_t ignored = 0;
    if (!file.ReadLineOrEnd(ignored, false)) return;
    uint64_t begin = 0;
    for (;;) {
        begin = file.Tell();
        const char* line = file.ReadLineOrEnd(ignored, true);
        if (!line) return;
        if (OpensListSection(line)) break;
    }
    // The first half's count there, unless a line before it was longer than one line piece;
    // then the counts differ and the second half is not taken.
    const std::optional<uint64_t> lines = file.CountLineFeeds(begin);
    if (!lines || *lines > UINT32_MAX) return;

    file.Seek(begin);
    half.startLineCount = half.lineCount = static_cast<uint32_t>(*lines);
    half.began = true;
    announcement.Make(begin);
    SectionWalk walk;  // never stops; notes the sections met
    half.loaded = ReadSections(half.area, file, half.lineCount, &walk);
    half.setAreaFields = walk.setAreaFields;
}

// Puts the records of the second half after those of the first, as one reading would have
// added them. Every list of the area and every field the section readers keep up to date is
// here.
void Append(CAreaDataV2& area, CAreaDataV2& rest) {
    area.Mobiles.splice(area.Mobiles.end(), rest.Mobiles);
    area.Objects.splice(area.Objects.end(), rest.Objects);
    area.Rooms.splice(area.Rooms.end(), rest.Rooms);
    area.Shops.splice(area.Shops.end(), rest.Shops);
    area.Repairs.splice(area.Repairs.end(), rest.Repairs);
    area.Specials.splice(area.Specials.end(), rest.Specials);
    if (area.Resets.empty())
        area.Resets.swap(rest.Resets);
    else
        area.Resets.insert(area.Resets.end(), rest.Resets.begin(), rest.Resets.end());

    // The first vnum is the first one that is not 0; the highest starts from 0.
    auto first = [](int32_t& vnum, int32_t later) {
        if (vnum == 0) vnum = later;
    };
    first(area.FirstMobileVnum, rest.FirstMobileVnum);
    first(area.FirstObjectVnum, rest.FirstObjectVnum);
    first(area.FirstRoomVnum, rest.FirstRoomVnum);
    area.HighestMobileVnum = std::max(area.HighestMobileVnum, rest.HighestMobileVnum);
    area.HighestObjectVnum = std::max(area.HighestObjectVnum, rest.HighestObjectVnum);
    area.HighestRoomVnum = std::max(area.HighestRoomVnum, rest.HighestRoomVnum);
}

}  // namespace

bool ReadAreaSections(CAreaDataV2& area, TextReader& file, uint32_t& lineCount,
                      const std::string& path, uint64_t readInHalvesFrom, bool* tookSecondHalf) {
    if (tookSecondHalf) *tookSecondHalf = false;
    const uint64_t size = file.FileSize();
    const uint64_t from = file.Tell();
    if (size < readInHalvesFrom || size <= from)
        return ReadSections(area, file, lineCount, nullptr);

    // The first half is read on a second thread and the second half on this one. The second
    // half holds the rooms and resets of most areas, and the conversion, on this thread, moves
    // every reset into its room's list: the queue the resets were read into is then released
    // into this thread's heap, where the rooms' lists find it again instead of fresh memory.
    SecondHalf half(area.Name, area.Version);
    SectionWalk walk;
    walk.decidedBefore = from + (size - from) / 2;
    walk.stopAt = SectionWalk::kUndecided;
    bool loaded = false;
    std::exception_ptr firstHalfFault;
    CMessageStack& messages = MessageDiversion::Target();  // the first half's, as on this thread
    {
        std::jthread first;  // joined on every way out of this block
        try {
            first = std::jthread([&] {
                MessageDiversion sameAsCaller(messages);
                try {
                    loaded = ReadSections(area, file, lineCount, &walk);
                } catch (...) {
                    firstHalfFault = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had (a process limit): one reading, as for a small file.
            return ReadSections(area, file, lineCount, nullptr);
        }
        try {
            ReadSecondHalf(half, path, walk.decidedBefore, walk.stopAt);
        } catch (...) {
            half.faulted = true;
        }
    }
    if (firstHalfFault) std::rethrow_exception(firstHalfFault);
    if (!walk.stopped) return loaded;  // read to the end, or given up: no second half

    const bool take = half.began && !half.faulted && !half.setAreaFields &&
                      half.startLineCount == lineCount && half.file.SameFileAs(file);
    if (!take) return ReadSections(area, file, lineCount, nullptr);  // on from where it stopped
    for (const std::string& text : half.messages.Texts()) theMessages.Push(text);
    Append(area, half.area);
    if (tookSecondHalf) *tookSecondHalf = true;
    lineCount = half.lineCount;
    return half.loaded;
}
