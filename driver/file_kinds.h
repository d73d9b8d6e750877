#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "core/file_types.h"
#include "driver/file_chain.h"

// The chain that reads each input version of a kind, by FormatVersion; nullptr for a version the
// kind does not read.
using VersionChains = std::array<FileChain, kVersionCount>;

struct VersionChain {
    FormatVersion version;
    FileChain chain;
};

template <typename... Versions>
constexpr uint32_t VersionBits(Versions... versions) {
    return ((1u << versions) | ... | 0u);
}

// The chains of a row, named by the versions they read: ReadBy({{kGralm14, ConvertAreaFile}}).
constexpr VersionChains ReadBy(std::initializer_list<VersionChain> readers) {
    VersionChains chains{};
    for (const VersionChain& reader : readers) chains[reader.version] = reader.chain;
    return chains;
}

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
    // The versions the kind reads, each with its chain: the files of any other version are passed
    // over and do not count, and never reach a chain.
    VersionChains chains;
    // One bit per output version the kind writes, see VersionBits. A file read for another one is
    // still loaded, so that what its loader says is said, but it is neither converted nor
    // written, and counts as passed over.
    uint32_t versionsWritten;
    // Whether the messages of a file that went through without error are written to the log;
    // a skill or herb table shows them in a box only, its loader having logged what it read.
    bool logAfterGoodFile;
    bool usesNameLists;   // the run builds the race and class lists first
    bool usesSkillTable;  // the run loads the skill slot table first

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

    bool Reads(int version) const { return ChainFor(version) != nullptr; }
    bool Writes(int version) const {
        return version >= 0 && version < kVersionCount && (versionsWritten >> version) & 1u;
    }
    // The chain that reads the version; nullptr when the kind does not read it.
    FileChain ChainFor(int version) const {
        return version >= 0 && version < kVersionCount ? chains[static_cast<std::size_t>(version)]
                                                       : nullptr;
    }
};

// Every kind, in the order of FileType: also every part of a game installation.
std::span<const FileKind> FileKinds();
// The row of a file type; the type must be one of FileType.
const FileKind& KindOf(int fileType);

// Whether some kind reads files of the version: an installation to migrate is of such a version.
bool SomeKindReads(int version);

// A format version as the dialog and the command line name it.
struct FormatVersionName {
    FormatVersion version;
    const char* name;  // "Gralm 1.02a"
    const char* word;  // "1.02a"
};

// Every version, in the order of FormatVersion.
std::span<const FormatVersionName> FormatVersions();

// The usual extension of a file type in a format version (".are", ".class", ".dat", "").
std::string GetExtension(int fileType, int version);
