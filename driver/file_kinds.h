#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "core/file_types.h"
#include "driver/file_chain.h"

// The loader of one input version of a kind, and the converter of what it loads.
struct Reader {
    Loader load = nullptr;
    Converter convert = nullptr;
};

// What reads each input version of a kind, by FormatVersion (no loader: not read), and what
// writes each output version (nullptr: not written).
using Readers = std::array<Reader, kVersionCount>;
using Writers = std::array<Writer, kVersionCount>;

struct ReaderRow {
    FormatVersion version;
    Loader load;
    Converter convert;
};

struct WriterRow {
    FormatVersion version;
    Writer write;
};

// The readers of a row, named by the versions they read: ReadBy({{kGralm14, Load, Convert}}).
constexpr Readers ReadBy(std::initializer_list<ReaderRow> rows) {
    Readers readers{};
    for (const ReaderRow& row : rows) readers[row.version] = {row.load, row.convert};
    return readers;
}

// The writers of a row, named by the versions they write: WriteBy({{kKestrune2, Write}}).
constexpr Writers WriteBy(std::initializer_list<WriterRow> rows) {
    Writers writers{};
    for (const WriterRow& row : rows) writers[row.version] = row.write;
    return writers;
}

// The settings of a run that a kind's own stages read and no other kind's do: what a front end
// offers for that kind alone.
struct KindOptions {
    bool skipUnknownSections;  // ConversionSettings::skipUnknownSections, read by the loader
    bool skillsPath;           // ConversionSettings::skillsPath, the table usesSkillTable loads
};

// One row per kind of data file: everything the driver, the command line, the dialog and the
// reports know about the kind. Adding a kind is adding a row here and a folder for its records,
// reader, conversion and writer.
struct FileKind {
    FileType type;
    const char* name;        // as the dialog lists it: "Area Files"
    const char* word;        // as the command line names it: "area"
    const char* filterName;  // as a file chooser's filter names them: "Area files"
    // The usual extension of such files in each format version ("" for none); a folder run takes
    // the input version's unless told otherwise.
    std::array<const char*, kVersionCount> extensions;
    // The versions the kind reads, each with its loader: the files of any other version are
    // passed over and do not count, and never reach a loader or a converter.
    Readers readers;
    // The versions the kind writes, each with its writer. A file read for another one is still
    // loaded, so that what its loader says is said, but it is neither converted nor written,
    // and counts as passed over.
    Writers writers;
    // The check across the files of a check run (and of a run told to check), for a kind that
    // has one: nullptr for none.
    CrossFileCheckMaker crossFileCheck;
    // Whether the messages of a file that went through without error are written to the log;
    // a skill or herb table shows them in a box only, its loader having logged what it read.
    bool logAfterGoodFile;
    bool usesNameLists;   // the run builds the race and class lists first
    bool usesSkillTable;  // the run loads the skill slot table first
    KindOptions options;

    // Where a game installation keeps the kind's files, read by the migration that moves a whole
    // installation.
    const char* folder;  // the installation's folder of the kind: "area", "classes", "player"
    // The list in the folder that names the kind's files in the order the server loads them
    // ("area.lst"); nullptr when the kind has none.
    const char* listFile;
    // The one file of the kind in the folder ("skills.dat"); nullptr when the kind has many.
    const char* fileName;
    // The kind's files lie in folders below the folder too (players, one folder per letter).
    bool descends;
    // The list may name files of help texts rather than of the kind (their first section is
    // "#HELPS"): they are carried over and keep their place in the list.
    bool listNamesHelpFiles;

    bool Reads(int version) const { return ReaderFor(version) != nullptr; }
    bool Writes(int version) const { return WriterFor(version) != nullptr; }
    // The reader of the version; nullptr when the kind does not read it.
    const Reader* ReaderFor(int version) const {
        if (version < 0 || version >= kVersionCount) return nullptr;
        const Reader& reader = readers[static_cast<std::size_t>(version)];
        return reader.load ? &reader : nullptr;
    }
    // The writer of the version; nullptr when the kind does not write it.
    Writer WriterFor(int version) const {
        return version >= 0 && version < kVersionCount ? writers[static_cast<std::size_t>(version)]
                                                       : nullptr;
    }
};

// Every kind, in the order of FileType: also every part of a game installation.
std::span<const FileKind> FileKinds();
// The row of a file type; the type must be one of FileType.
const FileKind& KindOf(int fileType);

// Whether some kind reads files of the version: an installation to migrate is of such a version.
bool SomeKindReads(int version);

// Why a file read for an output version its kind does not write was not written: "Only
// Kestrune 2.xx files are written", naming the versions its rows write.
std::string NotWrittenReason(const FileKind& kind);

// A format version as the dialog and the command line name it.
struct FormatVersionName {
    FormatVersion version;
    const char* name;  // "Gralm 1.02a"
    const char* word;  // "1.02a"
    // Its games number their races by a race list ("race.lst"); older ones by the built-in names.
    bool numbersRacesByList;
};

// Every version, in the order of FormatVersion.
std::span<const FormatVersionName> FormatVersions();

// The usual extension of a file type in a format version (".are", ".class", ".dat", "").
std::string GetExtension(int fileType, int version);
